// Prints the hashes of the test trees computed in a fresh process, so a test
// can compare two processes with each other and with its own computation.
// Usage: ModelTreeHash <seed>
#include <cstdio>
#include <cstdlib>

#include "ModelTestTrees.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"

int main(int argc, char** argv)
{
    const int seed = argc > 1 ? std::atoi(argv[1]) : 1200;
    QorResetTreeRuntime();
    for (ETestTree kind : {ETestTree::Small, ETestTree::Medium}) {
        CQorTree tree;
        SetupTestTree(tree, kind, seed);
        ComputeTree(tree);
        tree.BuildSortedLeafLists();
        std::printf("%016llx %016llx\n", (unsigned long long)HashTree(tree),
                    (unsigned long long)HashSeedBound(tree));
    }
    return 0;
}
