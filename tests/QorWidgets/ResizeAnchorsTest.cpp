// Anchored control rectangles of resizable dialogs.
#include "ResizeAnchors.h"

#include <gtest/gtest.h>

namespace {

TEST(ResizeAnchors, FlagsMoveAndStretch)
{
    const CRect created(10, 20, 60, 40);
    struct SCase {
        int m_iFlags;
        CRect m_Want;
    };
    // The dialog grew by 30 across and 11 down.
    const SCase cases[] = {
        {0, {10, 20, 60, 40}},
        {1, {40, 20, 90, 40}},
        {0x20, {25, 20, 75, 40}},
        {4, {10, 20, 90, 40}},
        {2, {10, 31, 60, 51}},
        {0x10, {10, 25, 60, 45}},
        {8, {10, 20, 60, 51}},
        {3, {40, 31, 90, 51}},
        {12, {10, 20, 90, 51}},
        {6, {10, 31, 90, 51}},
        {1 | 4, {40, 20, 120, 40}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QorAnchoredRect(created, c.m_iFlags, 30, 11), c.m_Want) << "flags " << c.m_iFlags;
    // Shrinking back moves the other way; halves of odd changes round towards zero.
    EXPECT_EQ(QorAnchoredRect(created, 0x20 | 0x10, -5, -5), CRect(8, 18, 58, 38));
}

} // namespace
