// The planted leak: one block per call, made only when the environment asks.
#include "TestLeakPlant.h"

#include <cstdlib>
#include <cstring>

namespace {

// Out of line and written through, so the compiler keeps the allocation and
// the report names this frame.
__attribute__((noinline)) void PlantLeakedBlock()
{
    char* volatile block = new char[64];
    block[0] = 1;
}

} // namespace

void QorTestPlantLeakIfAsked()
{
    const char* asked = std::getenv("QOR_TEST_PLANT_LEAK");
    if (asked && *asked && std::strcmp(asked, "0") != 0)
        PlantLeakedBlock();
}
