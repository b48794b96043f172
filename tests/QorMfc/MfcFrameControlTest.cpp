// Frame controls drawn without a display: scroll arrows keep a visible,
// pointed shape in every direction down to the small buttons of up-down
// controls in dialogs; a combo box's arrow points down.
#include "QorMfc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The raised edge of a button takes two pixels on each side.
const int g_nEdge = 2;

// A memory DC to draw one frame control in.
class CArrowCanvas {
public:
    CArrowCanvas(int width, int height) : m_nWidth(width), m_nHeight(height)
    {
        m_hDC = CreateCompatibleDC(nullptr);
        m_hBitmap = CreateBitmap(width, height, 1, 32, nullptr);
        m_hOld = SelectObject(m_hDC, m_hBitmap);
    }
    ~CArrowCanvas()
    {
        SelectObject(m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
        DeleteDC(m_hDC);
    }
    HDC DC() const { return m_hDC; }
    // Inside the edge, the arrow's pixels (button text colour) of each row,
    // or of each column for a horizontal arrow, along the arrow's way.
    std::vector<int> Extents(bool vertical) const
    {
        std::vector<int> extents;
        COLORREF arrow = GetSysColor(COLOR_BTNTEXT);
        int lines = vertical ? m_nHeight : m_nWidth, across = vertical ? m_nWidth : m_nHeight;
        for (int line = g_nEdge; line < lines - g_nEdge; ++line) {
            int count = 0;
            for (int i = g_nEdge; i < across - g_nEdge; ++i)
                count += GetPixel(m_hDC, vertical ? i : line, vertical ? line : i) == arrow;
            if (count > 0)
                extents.push_back(count);
        }
        return extents;
    }

private:
    int m_nWidth, m_nHeight;
    HDC m_hDC;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOld;
};

struct SArrowCase {
    int m_nWidth, m_nHeight;
    UINT m_nDirection;
};

TEST(FrameControlTest, ScrollArrowsStayPointedDownToSmallButtons)
{
    // Sizes of up-down halves in dialogs (8 to 12 pixels high) and larger buttons.
    const SArrowCase cases[] = {
        {16, 8, DFCS_SCROLLUP},    {16, 8, DFCS_SCROLLDOWN},   {11, 9, DFCS_SCROLLUP},   {11, 9, DFCS_SCROLLDOWN},
        {17, 11, DFCS_SCROLLUP},   {17, 12, DFCS_SCROLLDOWN},  {8, 16, DFCS_SCROLLLEFT}, {8, 16, DFCS_SCROLLRIGHT},
        {30, 30, DFCS_SCROLLLEFT}, {30, 30, DFCS_SCROLLRIGHT}, {40, 24, DFCS_SCROLLUP},  {40, 24, DFCS_SCROLLDOWN},
        // A combo box's button points down, where its list opens.
        {16, 20, DFCS_SCROLLCOMBOBOX}, {16, 9, DFCS_SCROLLCOMBOBOX},
    };
    for (const SArrowCase& test : cases) {
        for (UINT pushed : {0u, static_cast<UINT>(DFCS_PUSHED)}) {
            CArrowCanvas canvas(test.m_nWidth, test.m_nHeight);
            RECT box{0, 0, test.m_nWidth, test.m_nHeight};
            ASSERT_TRUE(DrawFrameControl(canvas.DC(), &box, DFC_SCROLL, test.m_nDirection | pushed));
            bool vertical = test.m_nDirection == DFCS_SCROLLUP || test.m_nDirection == DFCS_SCROLLDOWN ||
                            test.m_nDirection == DFCS_SCROLLCOMBOBOX;
            std::vector<int> extents = canvas.Extents(vertical);
            std::string name = std::to_string(test.m_nWidth) + "x" + std::to_string(test.m_nHeight) + " direction " +
                               std::to_string(test.m_nDirection) + (pushed ? " pushed" : "");
            ASSERT_GE(extents.size(), 2u) << name << ": at least two rows of arrow";
            // The tip is one pixel; each row away from it is two wider.
            bool tipFirst = test.m_nDirection == DFCS_SCROLLUP || test.m_nDirection == DFCS_SCROLLLEFT;
            for (size_t i = 0; i < extents.size(); ++i) {
                size_t fromTip = tipFirst ? i : extents.size() - 1 - i;
                EXPECT_EQ(extents[i], static_cast<int>(2 * fromTip + 1)) << name << " row " << i;
            }
        }
    }
}

TEST(FrameControlTest, NoRoomDrawsOnlyTheEdge)
{
    CArrowCanvas canvas(4, 4);
    RECT box{0, 0, 4, 4};
    EXPECT_TRUE(DrawFrameControl(canvas.DC(), &box, DFC_SCROLL, DFCS_SCROLLUP));
    EXPECT_TRUE(canvas.Extents(true).empty());
}

} // namespace
