// The tree generation's copies of the sine and cosine tables.
#include "TreeTrig.h"

STreeTrigTables::STreeTrigTables()
{
    // Angle i at one step per unit is entry i exactly.
    for (int i = 0; i < 4096; ++i) {
        sine[i] = FastSin(float(i), 1.0);
        cosine[i] = FastCos(float(i), 1.0);
    }
}
