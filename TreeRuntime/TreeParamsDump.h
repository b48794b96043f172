// A readable text dump of the parameter records read from a tree file, one
// field a line under the same names as the records, for tests and people.
#ifndef FRONDEL_TREE_PARAMS_DUMP_H
#define FRONDEL_TREE_PARAMS_DUMP_H

#include <string>
#include <vector>

#include "LeafSet.h"
#include "TreeParams.h"

std::string QorDumpTreeParams(const SGeneralParams& general, const std::vector<SBranchLevel>& levels,
                              const CLeafSet& leafSet, const SWindParams& wind);

#endif
