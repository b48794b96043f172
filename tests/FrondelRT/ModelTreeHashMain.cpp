// Prints the hashes of the test trees computed in a fresh process, so a test
// can compare two processes with each other and with its own computation.
// Usage: ModelTreeHash <seed>
#include <cstdio>
#include <cstdlib>

#include "ModelTestTrees.h"

int main(int argc, char** argv)
{
    const int seed = argc > 1 ? std::atoi(argv[1]) : 1200;
    std::fputs(TestTreeHashes(seed).c_str(), stdout);
    return 0;
}
