// The editor's resources: template 1001 as the dialog expects it, the tool
// icons, and preset pictures drawn from the preset curves themselves.
#include <gtest/gtest.h>

#include "SplineEditorResources.h"
#include "SplinePresets.h"

#include <cmath>
#include <set>

namespace {

// Pixel values counted as background or frame, never as curve ink.
const uint32_t kWhite = 0xFFFFFFu;
const uint32_t kFrameGrey = 0xC0C0C0u;

TEST(EditorResources, TheTemplateIsTheCurveEditorsOwn)
{
    // Looks up the template by IDD_SPLINE_EDIT in the editor's resource module; every later check
    // needs it found.
    const SQorDialogTemplate* found = QorFindDialogTemplate(QorSplineEditorResourceModule(), IDD_SPLINE_EDIT);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->m_pszCaption, "Curve Editor");
    EXPECT_EQ(found->m_nWidth, 246);
    EXPECT_EQ(found->m_nHeight, 156);
    EXPECT_STREQ(found->m_pszFont, "MS Sans Serif");
    EXPECT_TRUE(found->m_dwStyle & WS_THICKFRAME);
    // Each listed control must exist with the given position, size and hidden flag; if an id
    // occurred twice, the last entry would be the one compared.
    struct SItem {
        UINT id;
        int x, y, w, h;
        bool hidden;
    } items[] = {
        {1007, 221, 1, 21, 12, false}, {1005, 221, 17, 21, 12, false}, {1006, 221, 70, 21, 12, false},
        {1004, 221, 124, 21, 12, false}, {IDOK, 110, 138, 50, 14, false}, {IDCANCEL, 166, 138, 50, 14, false},
        {1008, 95, 0, 84, 207, false},  {1009, 235, 10, 11, 12, true},   {1002, 3, 18, 214, 118, true},
        {1020, 3, 0, 16, 14, false},    {1014, 75, 0, 16, 14, false},
    };
    for (const SItem& item : items) {
        const SQorDialogItem* match = nullptr;
        for (size_t i = 0; i < found->m_nItems; ++i)
            if (found->m_pItems[i].m_nId == item.id)
                match = &found->m_pItems[i];
        ASSERT_NE(match, nullptr) << item.id;
        EXPECT_EQ(match->m_nX, item.x) << item.id;
        EXPECT_EQ(match->m_nY, item.y) << item.id;
        EXPECT_EQ(match->m_nWidth, item.w) << item.id;
        EXPECT_EQ(match->m_nHeight, item.h) << item.id;
        EXPECT_EQ(match->m_bHidden, item.hidden) << item.id;
    }
}

TEST(EditorResources, EveryToolIconIsThere)
{
    // Each icon is 16 pixels wide and read as 16 × 16; a pixel counts as opaque when its alpha,
    // the top byte, is at least 128.
    for (UINT id : {1002u, 1003u, 1004u, 1005u, 1006u, 1010u, 1011u}) {
        const SQorPictureResource* icon = QorFindIcon(QorSplineEditorResourceModule(), id);
        ASSERT_NE(icon, nullptr) << id;
        EXPECT_EQ(icon->m_nWidth, 16);
        int opaque = 0;
        for (int i = 0; i < 16 * 16; ++i)
            opaque += (icon->m_pPixels[i] >> 24) >= 128;
        // An icon must be neither nearly empty (more than 10 opaque pixels) nor a fully opaque
        // square.
        EXPECT_GT(opaque, 10) << id;
        EXPECT_LT(opaque, 16 * 16) << id;
    }
}

TEST(EditorResources, PresetPicturesFollowTheirCurves)
{
    std::set<std::vector<uint32_t>> distinct;
    // Eight 48 × 16 pictures: each must equal the picture drawn now from its preset, and all eight
    // must differ.
    for (int item = 0; item < 8; ++item) {
        const SQorPictureResource* bitmap =
            QorFindBitmap(QorSplineEditorResourceModule(), g_SplinePresetBitmapIds[item]);
        ASSERT_NE(bitmap, nullptr) << item;
        ASSERT_EQ(bitmap->m_nWidth, 48);
        ASSERT_EQ(bitmap->m_nHeight, 16);
        std::vector<uint32_t> pixels(bitmap->m_pPixels, bitmap->m_pPixels + 48 * 16);
        EXPECT_EQ(pixels, QorDrawSplinePresetPicture(item));
        distinct.insert(pixels);
        // The last picture is only compared with the drawing, not traced along a curve.
        if (item == 7)
            continue;
        // Each inked column lies where the curve is: rows measured from the
        // top, with the picture's 2-pixel margin; a row of tolerance for the
        // line's width.
        const CBezierSpline& curve = CSplinePresets::GetCurve(item);
        for (int column = 4; column < 44; column += 4) {
            // Maps the column's centre into 0..1 across the 44-pixel drawing width after the
            // 2-pixel margin: column 4 gives (4.5 − 2) / 44 ≈ 0.0568.
            float x = (column + 0.5f - 2.0f) / 44.0f;
            // The curve read as y(x), as the picture draws it.
            std::vector<CVec> samples = curve.ComputeEvenlySpaced2DPoints(441);
            // Takes the nearest of 441 even samples: 0.0568 × 440 + 0.5 = 25.5, truncated to index
            // 25.
            float y = samples[static_cast<size_t>(x * 440.0f + 0.5f)].y;
            // Turns height into a row counted from the top: y = 1 lands on row 1.5 and y = 0 on
            // row 13.5.
            float expectedRow = 2.0f + (1.0f - y) * 12.0f - 0.5f;
            bool inked = false;
            for (int row = 0; row < 16; ++row) {
                uint32_t p = pixels[static_cast<size_t>(row * 48 + column)];
                // Ink is any pixel that is neither white nor frame grey; it counts when it lies
                // within 1.5 rows of the expected row.
                if (p != kWhite && p != kFrameGrey && std::fabs(row - expectedRow) <= 1.5f)
                    inked = true;
            }
            EXPECT_TRUE(inked) << "preset " << item << " column " << column << " row near " << expectedRow;
        }
    }
    EXPECT_EQ(distinct.size(), 8u);
}

} // namespace
