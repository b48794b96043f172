// The preset grid without a window: which cell a bottom-up pointer lies in,
// hover by motion with a button held, picks by left release (name
// included), Enter and Escape, and a group the library lacks.
#include <gtest/gtest.h>

#include "GLPopupWnd.h"
#include "QorMaterial.h"

#include <string>
#include <vector>

namespace {

// A material that tells its name.
class CNamedMaterial : public CQorMaterial {
public:
    explicit CNamedMaterial(const CQorMaterial& material) : CQorMaterial(material) {}
    using CQorMaterial::GetName;
};

class CTestGrid : public CGLPopupWnd {
public:
    std::vector<unsigned int> m_Codes;
    using CGLPopupWnd::OnKeyDown;
    using CGLPopupWnd::OnKeyUp;
    using CGLPopupWnd::OnLButtonDown;
    using CGLPopupWnd::OnLButtonUp;
    using CGLPopupWnd::OnMouseMove;
    using CGLPopupWnd::OnRButtonDown;
    using CGLPopupWnd::OnRButtonUp;
    using CGLPopupWnd::OnSize;

    // Moves the pointer with the left button held to a bottom-up point.
    void DragTo(int x, int y) { OnMouseMove(MK_LBUTTON, CPoint(x, GRID_HEIGHT - y)); }
    void Key(UINT key)
    {
        OnKeyDown(key, 1, 0);
        OnKeyUp(key, 1, 0);
    }

protected:
    void Notify(unsigned int code) override { m_Codes.push_back(code); }
};

class CGLPopupWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CQorMaterial built; // builds the preset library
        m_Grid.OnSize(0, CGLPopupWnd::GRID_WIDTH, CGLPopupWnd::GRID_HEIGHT);
        m_Grid.SetGroup(3);
        m_Start.SetShininess(7.0f);
        m_Grid.SetMaterial(m_Start);
    }
    CTestGrid m_Grid;
    CQorMaterial m_Start;
};

TEST(CGLPopupWndCells, BottomUpPointsMapToCellsRowZeroOnTop)
{
    const struct {
        int m_nX, m_nY, m_nCell;
    } cases[] = {
        {0, 1, 27},     // bottom-left
        {314, 139, 8},  // top-right
        {0, 139, 0},    // top-left
        {35, 105, 10},  // y 105 already lies in the second row
        {34, 106, 0},
        {314, 1, 35},   // bottom-right
        {0, 0, 36},     // the bottom edge: past the last cell
        {315, 10, -1},  // outside
        {10, 140, -1},
        {-1, 10, -1},
        {10, -1, -1},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CGLPopupWnd::CellAt(row.m_nX, row.m_nY), row.m_nCell) << row.m_nX << ", " << row.m_nY;
}

TEST_F(CGLPopupWndTest, AReleaseOnAHoveredSpherePicksThatPresetWithItsName)
{
    m_Grid.OnLButtonDown(MK_LBUTTON, CPoint(1, 1));
    EXPECT_EQ(m_Grid.GetHoveredIndex(), -1);
    m_Grid.DragTo(2 * 35 + 10, 140 - 35 - 10); // column 2, row 1
    EXPECT_EQ(m_Grid.GetHoveredIndex(), 11);
    m_Grid.OnLButtonUp(0, CPoint(2 * 35 + 10, 35 + 10));
    EXPECT_EQ(m_Grid.m_Codes, (std::vector<unsigned int>{CGLPopupWnd::CODE_PICKED}));
    const CQorMaterial picked = m_Grid.GetMaterial();
    EXPECT_TRUE(picked == CQorMaterial::GetPresetMaterial(3, 11));
    EXPECT_EQ(CNamedMaterial(picked).GetName(), "Metal_12");
}

TEST_F(CGLPopupWndTest, AReleaseOutsideOrOverNoCellKeepsTheMaterialYetReports)
{
    const struct {
        int m_nX, m_nY; // bottom-up, where the last motion went
    } cases[] = {{400, 50}, {-5, 50}, {10, 0}};
    for (const auto& row : cases) {
        m_Grid.m_Codes.clear();
        m_Grid.DragTo(100, 100);
        m_Grid.DragTo(row.m_nX, row.m_nY);
        EXPECT_EQ(m_Grid.GetHoveredIndex(), -1) << row.m_nX << ", " << row.m_nY;
        m_Grid.OnLButtonUp(0, CPoint(row.m_nX, 140 - row.m_nY));
        EXPECT_EQ(m_Grid.m_Codes, (std::vector<unsigned int>{CGLPopupWnd::CODE_PICKED}));
        EXPECT_TRUE(m_Grid.GetMaterial() == m_Start) << row.m_nX << ", " << row.m_nY;
    }
}

TEST_F(CGLPopupWndTest, OnlyTheLeftReleasePicks)
{
    m_Grid.DragTo(10, 130);
    m_Grid.OnRButtonDown(MK_RBUTTON, CPoint(10, 10));
    m_Grid.OnRButtonUp(0, CPoint(10, 10));
    EXPECT_TRUE(m_Grid.m_Codes.empty());
    EXPECT_TRUE(m_Grid.GetMaterial() == m_Start);
}

TEST_F(CGLPopupWndTest, EnterReportsAPickEscapeACancelOtherKeysNothing)
{
    m_Grid.DragTo(10, 130);
    m_Grid.Key('X');
    EXPECT_TRUE(m_Grid.m_Codes.empty());
    m_Grid.Key(VK_ESCAPE);
    m_Grid.Key(VK_RETURN);
    EXPECT_EQ(m_Grid.m_Codes,
              (std::vector<unsigned int>{CGLPopupWnd::CODE_CANCELLED, CGLPopupWnd::CODE_PICKED}));
    // Enter does not pick the hovered sphere: only a release does.
    EXPECT_TRUE(m_Grid.GetMaterial() == m_Start);
}

TEST_F(CGLPopupWndTest, AGroupTheLibraryLacksHasNoCells)
{
    for (int group : {-1, 13, 1000}) {
        m_Grid.SetGroup(group);
        EXPECT_EQ(m_Grid.GetGroupSize(), 0);
        m_Grid.DragTo(10, 130);
        EXPECT_EQ(m_Grid.GetHoveredIndex(), -1);
        m_Grid.OnLButtonUp(0, CPoint(10, 10));
        EXPECT_TRUE(m_Grid.GetMaterial() == m_Start);
    }
}

} // namespace
