// A module that behaves as the GL driver does: it keeps a block that only its
// own data points to, and the process closes it before ending.
#include <cstdlib>

namespace {
void* g_pBlock = nullptr;
}

extern "C" __attribute__((visibility("default"))) void QorUnloadingModuleKeepBlock()
{
    if (!g_pBlock)
        g_pBlock = std::malloc(128);
}
