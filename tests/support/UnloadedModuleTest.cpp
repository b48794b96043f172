// A module that keeps a block in its own data and is closed before the process
// ends must not fail the leak check at exit: the block was never ours to free.
// The leak checker's verdict is this process's exit status.
#include <gtest/gtest.h>

#include <dlfcn.h>

TEST(UnloadedModule, ItsBlocksAreNoLeakOfOurs)
{
    void* module = dlopen(QOR_UNLOADING_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto keepBlock = reinterpret_cast<void (*)()>(dlsym(module, "QorUnloadingModuleKeepBlock"));
    ASSERT_NE(keepBlock, nullptr) << dlerror();
    keepBlock();
    EXPECT_EQ(dlclose(module), 0) << dlerror();
    // Still mapped, so the leak check at exit sees its data and its name.
    void* again = dlopen(QOR_UNLOADING_MODULE, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    EXPECT_NE(again, nullptr) << "the module was unloaded";
    if (again)
        dlclose(again);
}
