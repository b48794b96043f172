// Where each leaf texture of the trees lies in a season's composite leaf
// image: the green table (spring, fall, night) and the winter table.
#ifndef QOR_LEAF_TEXTURE_MAP_H
#define QOR_LEAF_TEXTURE_MAP_H

#include <string>

// The rectangle (s0, t0, s1, t1) of the first row whose name equals this one
// exactly (case-sensitive), or null.
const float* LookupLeafRect(const std::string& name, bool winter);

// The four corners in the runtime's corner order: (s0, t1), (s1, t1),
// (s1, t0), (s0, t0).
void QorLeafCorners(const float rect[4], float corners[8]);

#endif
