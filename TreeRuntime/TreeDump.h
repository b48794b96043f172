// A text dump of a computed tree for tests and people: seed and size, bounds,
// vertex and strip counts, per-level figures and leaf counts per level of detail.
#ifndef FRONDEL_TREE_DUMP_H
#define FRONDEL_TREE_DUMP_H

#include <string>

class CQorTree;

std::string QorDumpTree(const CQorTree& tree);

#endif
