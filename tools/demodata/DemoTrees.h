// Tree-definition files of the ten species, one per folder (green and winter).
#ifndef QOR_DEMO_TREES_H
#define QOR_DEMO_TREES_H

#include <string>
#include <vector>

#include "DemoSpecies.h"

// The text description of a species' file (the tree-definition writer's syntax).
std::string DemoTreeDescription(const SDemoSpecies& species, bool winter);
// The file bytes.
std::vector<uint8_t> DemoTreeFile(const SDemoSpecies& species, bool winter);

#endif
