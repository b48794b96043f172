// The tree generation's copies of the sine and cosine tables.
#include "TreeTrig.h"

STreeTrigTables::STreeTrigTables()
{
    // Angle i at one step per unit is entry i exactly.
    for (int i = 0; i < 4096; ++i) {
        pairs[i][0] = FastSin(float(i), 1.0);
        pairs[i][1] = FastCos(float(i), 1.0);
    }
}
