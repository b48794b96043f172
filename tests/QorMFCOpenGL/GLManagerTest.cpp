// The manager's registry and swap queue without contexts: records by
// window type, sharing rules, deletion of each context once, controls that
// are gone, and the queue of sixteen swaps.
#include <gtest/gtest.h>

#include "GLControl.h"
#include "GLManager.h"

#include <cstdio>
#include <string>

namespace {

HGLRC Fake(uintptr_t n)
{
    return reinterpret_cast<HGLRC>(n);
}

HDC FakeDC(uintptr_t n)
{
    return reinterpret_cast<HDC>(n);
}

// Counts the lines a call writes to standard error.
template <class F>
int ErrorLines(F call)
{
    testing::internal::CaptureStderr();
    call();
    std::string text = testing::internal::GetCapturedStderr();
    int lines = 0;
    for (char c : text)
        lines += c == '\n';
    return lines;
}

TEST(GLManager, TypedControlsShareTheFirstContextOfTheirType)
{
    CGLManager manager;
    CGLControl first, second, third;
    EXPECT_EQ(manager.AddContext(Fake(0x100), &first, 5, 7), Fake(0x100));
    EXPECT_TRUE(manager.DoesWindowExistOfType(5));
    EXPECT_EQ(manager.GetPixelFormat(5), 7);
    EXPECT_EQ(manager.GetPixelFormat(6), 0);
    // A later control of the type comes without a context and gets the first one's.
    EXPECT_EQ(manager.AddContext(nullptr, &second, 5, 7), Fake(0x100));
    // Untyped: the first becomes the share root.
    EXPECT_EQ(manager.AddContext(Fake(0x200), &third, -1, 3), Fake(0x200));
    EXPECT_EQ(manager.GetFirstContext(), Fake(0x200));
    // Closing the first typed control keeps the record for later windows.
    manager.DeleteContext(Fake(0x100), &first);
    EXPECT_EQ(manager.GetNumContexts(), 3);
    EXPECT_TRUE(manager.DoesWindowExistOfType(5));
    // Each distinct context is deleted once: the typed one and the first one.
    EXPECT_EQ(ErrorLines([&] { manager.Reset(); }), 2);
    EXPECT_EQ(manager.GetNumContexts(), 0);
    EXPECT_EQ(manager.GetFirstContext(), nullptr);
    first.SetParent(nullptr, 1);
}

TEST(GLManager, AFirstContextThatIsAlsoARecordIsDeletedOnce)
{
    CGLManager manager;
    CGLControl a, b;
    manager.AddContext(Fake(0x300), &a, -1, 1);
    manager.AddContext(Fake(0x400), &b, -1, 1);
    // Fake handles fail to delete, so each deletion tried shows as one line.
    EXPECT_EQ(ErrorLines([&] { manager.Reset(); }), 2);
}

TEST(GLManager, UnknownControlsChangeNothing)
{
    CGLManager manager;
    CGLControl known, stranger;
    manager.AddContext(Fake(0x500), &known, -1, 1);
    manager.DeleteContext(Fake(0x600), &stranger);
    EXPECT_EQ(manager.GetNumContexts(), 1);
    manager.DeleteContext(Fake(0x500), &known);
    EXPECT_EQ(manager.GetNumContexts(), 0);
}

TEST(GLManager, NullContextsAreReported)
{
    CGLManager manager;
    CGLControl control;
    testing::internal::CaptureStdout();
    EXPECT_EQ(manager.AddContext(nullptr, &control, 9, 1), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error int AddContext() : Null RC\n");
    manager.Reset();
}

TEST(GLManager, IdleProcessingSkipsControlsThatAreGone)
{
    CGLManager manager;
    EXPECT_FALSE(manager.IdleProcess());
    manager.UseIdleProcessing();
    {
        CGLControl control;
        manager.AddContext(Fake(0x700), &control, 4, 1);
        manager.ForgetControl(&control);
    }
    EXPECT_FALSE(manager.IdleProcess());
    manager.Reset();
}

TEST(GLManager, TheSixteenthSwapWaitsForTheSeventeenth)
{
    CGLManager manager;
    manager.SetSwapMultiple(true);
    for (uintptr_t i = 1; i <= 16; ++i)
        manager.AddToSwapQueue(FakeDC(i));
    EXPECT_EQ(manager.GetQueuedSwaps(), 16);
    // The seventeenth swaps the sixteen (one by one without the driver's
    // call) and waits alone: nothing is written past the queue.
    manager.AddToSwapQueue(FakeDC(17));
    EXPECT_EQ(manager.GetQueuedSwaps(), 1);
    manager.Swap();
    EXPECT_EQ(manager.GetQueuedSwaps(), 0);
    manager.SetSwapMultiple(false);
    testing::internal::CaptureStdout();
    manager.AddToSwapQueue(FakeDC(18));
    std::string text = testing::internal::GetCapturedStdout();
    EXPECT_EQ(text.rfind("SwapBuffers failed:  ", 0), 0u) << text;
    EXPECT_EQ(manager.GetQueuedSwaps(), 0);
}

} // namespace
