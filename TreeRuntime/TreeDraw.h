// Draws of the generation with bounds fixed in the code: the same value as
// GetUniform, whose finiteness check such bounds never need. Bounds that come
// from a file still go through GetUniform, which rejects NaN and infinity.
#ifndef FRONDEL_TREE_DRAW_H
#define FRONDEL_TREE_DRAW_H

#include "QorRandom.h"

inline double QorDrawBetween(CQorRandom& random, double minimum, double maximum)
{
    return CQorRandom::MapUniform(random.GetNext(), minimum, maximum);
}

#endif
