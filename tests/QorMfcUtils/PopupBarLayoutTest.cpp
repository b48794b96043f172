// Placement of the popup menu's OpenGL strip.
#include "PopupBarLayout.h"

#include <gtest/gtest.h>

namespace {

// A vertical strip lies left of the menu from y + 1, 24 wide and 18 pixels per entry plus 5 high
// (4 entries give 77). A horizontal strip lies above the menu, 23 high, with a width equal to the
// sum of the widths plus 5 (155). Zero entries or non-positive widths give the sizes listed.
TEST(PopupBarLayout, VerticalAndHorizontalStrips)
{
    struct SCase {
        bool m_bHorizontal;
        int m_iEntries;
        std::vector<int> m_vWidths;
        CRect m_Want;
    };
    // Menu at (200, 300), strip 24 pixels thick.
    const SCase cases[] = {
        {false, 4, {}, CRect(176, 301, 200, 301 + 77)},
        {false, 0, {}, CRect(176, 301, 200, 301 + 105)},
        {true, 3, {40, 50, 60}, CRect(200, 276, 200 + 155, 276 + 23)},
        {true, 0, {}, CRect(200, 276, 305, 299)},
        {true, 2, {0, -3}, CRect(200, 276, 305, 299)},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QorPopupBarRect(c.m_bHorizontal, 24, 200, 300, c.m_iEntries, c.m_vWidths), c.m_Want);
}

} // namespace
