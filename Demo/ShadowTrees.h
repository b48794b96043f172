// The trees that take part in the shadow maps, picked by fixed ground points:
// receivers are drawn with the shadow map on them, casters are drawn into
// the church's map.
#ifndef QOR_SHADOW_TREES_H
#define QOR_SHADOW_TREES_H

#include <vector>

class CTreeInstance;

enum EQorTreeSet { QorGreenSet = 0, QorWinterSet = 1, QorNightSet = 2 };

// Marks the set's receivers and appends its casters to the list, in set
// order then point order (a tree near two caster points goes in twice).
// Only x and y are compared, within 1 unit.
void QorMarkShadowTrees(EQorTreeSet set, const std::vector<CTreeInstance*>& trees,
                        std::vector<CTreeInstance*>& casters);

#endif
