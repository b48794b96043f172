// Draws of the generation: the same value as GetUniform, with its call and
// finiteness check left out when the bounds are finite (bounds fixed in the
// code fold away). Bounds that are not finite still go through GetUniform,
// which rejects them with its own error.
#ifndef FRONDEL_TREE_DRAW_H
#define FRONDEL_TREE_DRAW_H

#include <cmath>

#include "QorRandom.h"

inline double QorDrawBetween(CQorRandom& random, double minimum, double maximum)
{
    if (std::isfinite(minimum) && std::isfinite(maximum))
        return CQorRandom::MapUniform(random.GetNext(), minimum, maximum);
    return random.GetUniform(minimum, maximum);
}

#endif
