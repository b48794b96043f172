// The texture selector control's box for a file it cannot read, in a
// program's window as the gallery makes one: titled with the program's name,
// owned by and centred on the program's main window, the image library's
// text, and its OK button clear of the box's edges; with and without a
// window manager.
#include "../QorMfc/MfcBoxWatch.h"
#include "QorFileDialogs.h"
#include "TestTempDir.h"
#include "TextureSelectorControl.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

std::string g_sFileAnswer;

bool AnswerFileDialog(const OPENFILENAMEA&, bool, SQorFileDialogAnswer& answer)
{
    answer.m_Paths.push_back(g_sFileAnswer);
    return true;
}

TEST(TextureControlBoxTest, TheBoxOfAnUnreadableFileBelongsToTheProgramsWindow)
{
    ASSERT_TRUE(QorStartToolkit()) << "gui tests run under Xvfb";
    CTestTempDir dir;
    g_sFileAnswer = dir / "x.png";
    std::ofstream(g_sFileAnswer, std::ios::binary) << "not a picture at all";
    const char* title = "Texture control frame";
    CWnd frame;
    ASSERT_TRUE(
        frame.CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 420, 360, 160, 120, nullptr, nullptr));
    const HWND main = QorGetMainWindow();
    QorSetMainWindow(frame.m_hWnd);
    CTextureSelectorControl control;
    control.EnableOriginPos(true);
    RECT area{0, 0, 160, 120};
    ASSERT_TRUE(control.Create("OpenGL", "texture", WS_CHILD | WS_VISIBLE, area, &frame, 1));
    const unsigned long frameWindow = ServerWindowTitled(title);
    ASSERT_NE(frameWindow, 0ul) << "the frame is shown";
    RECT owner{};
    frame.GetWindowRect(&owner);
    const std::string program = BoxProgramName();
    const char* text = "File could not be opened []";
    const QorFileDialogHook previous = QorSetFileDialogHook(&AnswerFileDialog);
    const SBoxShown seen = CBoxWatch::Watch([&] { EXPECT_TRUE(control.BrowseDialog()); }, [&](const SBoxShown& box) {
        return box.m_sTitle == program && box.m_uOwner == frameWindow && BoxCentredOn(box, owner) &&
               box.m_sText == text && ButtonsOutOfPlace(box, 1).empty();
    });
    QorSetFileDialogHook(previous);
    ASSERT_TRUE(seen.m_bShown);
    EXPECT_TRUE(seen.m_bSettled) << "as expected in two looks in a row; " << seen.Describe();
    EXPECT_EQ(seen.m_sTitle, program);
    EXPECT_EQ(seen.m_uOwner, frameWindow) << seen.Describe();
    EXPECT_TRUE(BoxCentredOn(seen, owner)) << "centred on (" << (owner.left + owner.right) / 2 << ", "
                                           << (owner.top + owner.bottom) / 2 << "); " << seen.Describe();
    EXPECT_EQ(seen.m_sText, text);
    EXPECT_EQ(ButtonsOutOfPlace(seen, 1), "") << seen.Describe();
    EXPECT_EQ(control.GetImageFilename(), "") << "the description keeps its former file";
    control.DestroyWindow();
    QorSetMainWindow(main);
    frame.DestroyWindow();
}

} // namespace
