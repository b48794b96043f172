// The statistics bar drawn with the data set's bar image at the window sizes
// whose first row sits closest to the window's top: the first row's values
// stand whole inside the bar, and nothing of the bar's own picture crosses
// them.
#include "DemoGLFixture.h"
#include "FramePixels.h"

#include "TestGLContext.h"

#include <DemoWindow.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct SScreen {
    int m_nWidth, m_nHeight;
};

class CBarPixels : public CFramePixels {
public:
    using CFramePixels::CFramePixels;
    // The statistics text is drawn in (0.8, 0.8, 0).
    bool IsText(int x, int y) const
    {
        const unsigned char* p = At(x, y);
        return p[0] > 150 && p[1] > 150 && p[2] < 60;
    }
    // The bar's own background over the black frame.
    bool IsDark(int x, int y) const
    {
        const unsigned char* p = At(x, y);
        return p[0] < 100 && p[1] < 100 && p[2] < 100;
    }
    // Rows from y0 up to y1 (exclusive) holding text between columns x0 and x1.
    int TextRows(int x0, int x1, int y0, int y1) const
    {
        int rows = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (IsText(x, y)) {
                    ++rows;
                    break;
                }
        return rows;
    }
};

TEST(StatsBarGLTest, FirstRowValuesStandWholeWithNothingAcrossThem)
{
    char* folder = getcwd(nullptr, 0);
    const std::string previous = folder != nullptr ? folder : "";
    std::free(folder);
    ASSERT_EQ(0, chdir((DemoDataFolder() + "/Exe").c_str()));
    for (const SScreen screen : {SScreen{640, 480}, SScreen{1024, 768}}) {
        const int w = screen.m_nWidth, h = screen.m_nHeight;
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        CTestGLContext context(w, h);
        QOR_REQUIRE_GL_CONTEXT(context);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        {
            CDemoWindow window;
            window.m_dFrameTime = 0.05;
            window.m_bShadows = true;
            window.m_bOcclusionCulling = true;
            window.m_Overlay.Init(w, h, 1.33f);
            window.m_Overlay.Draw(&window, false);
        }
        const CBarPixels bar(w, h);

        // Rows of the first line of values: from its text's bottom to the top.
        const int firstRow = static_cast<int>(std::ceil(0.97833335 * h));
        const int secondRow = static_cast<int>(std::ceil(0.954375 * h));
        // "On" in both rows of the right column: the first is as tall as the second.
        const int right0 = static_cast<int>(0.969375 * w);
        const int onTop = bar.TextRows(right0, w, firstRow, h);
        const int onBelow = bar.TextRows(right0, w, secondRow, firstRow);
        EXPECT_GT(onBelow, 3);
        EXPECT_EQ(onBelow, onTop) << "the first row's \"On\" is cut";

        // Over the first row's values, up to the window's top, only their
        // text and the bar's dark ground: no line of the bar's picture.
        const int columns[2][2] = {{static_cast<int>(0.75125 * w), static_cast<int>(0.86 * w)}, {right0, w}};
        int foreign = 0;
        std::string first;
        for (const auto& range : columns)
            for (int y = firstRow; y < h; ++y)
                for (int x = range[0]; x < range[1]; ++x)
                    if (!bar.IsText(x, y) && !bar.IsDark(x, y)) {
                        if (foreign++ == 0) {
                            const unsigned char* p = bar.At(x, y);
                            first = "(" + std::to_string(x) + ", " + std::to_string(h - 1 - y) + " from the top): " +
                                    std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
                        }
                    }
        EXPECT_EQ(0, foreign) << "pixels of the bar's picture over the first row's values, first at " << first;
    }
    DemoContext();
    EXPECT_EQ(0, chdir(previous.c_str()));
}

} // namespace
