// The effect and water code give CQorRandom::GetNormal two bounds, as the
// outside random library read them: a normal draw whose mean is the middle
// of the range and whose deviation is a sixth of its span (so nearly every
// draw falls inside), clamped to the range.
#ifndef QOR_RANGE_NORMAL_H
#define QOR_RANGE_NORMAL_H

class CQorRandom;

// Bounds may come in either order; equal bounds give that value.
double GetNormalInRange(CQorRandom& random, double first, double second);

#endif
