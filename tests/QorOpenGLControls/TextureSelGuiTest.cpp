// The texture selector and the thumb wheel under the virtual X server: the
// dialog's caption, visible buttons, zoom by button and mouse wheel, option
// menus, key colours, alpha text and Enter through their command messages,
// origin picking, opening files (answered through the file dialog's hook)
// and resizing; QorChooseTexture's OK and Cancel; texture work in the
// preview's and the control's own contexts with the caller's context kept;
// the control's presses, menus and codes; the wheel dragged and reset with
// the real pointer.
#include "../QorMfc/MfcServerWindow.h"
#include "ButtonST.h"
#include "QorFileDialogs.h"
#include "QorImage.h"
#include "TestTempDir.h"
#include "TextureSelDlg.h"
#include "TextureSelResources.h"
#include "TextureSelectorControl.h"
#include "ThumbWheel.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace {

// Channels as bytes; a depth-1 picture uses only r.
struct SRGB {
    unsigned char r, g, b;
};

// At depth 1 each pixel is the single byte r, so SRGB{40, 0, 0} and SRGB{200, 0, 0} give greys 40
// and 200; at depth 3 all three channels are written.
std::string WriteImage(const CTestTempDir& dir, const std::string& name, int width, int height, SRGB left,
                       SRGB right, int split, int depth = 3)
{
    auto* pixels = new unsigned char[static_cast<size_t>(width) * height * depth];
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const SRGB& c = x < split ? left : right;
            unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * depth;
            p[0] = c.r;
            if (depth == 3) {
                p[1] = c.g;
                p[2] = c.b;
            }
        }
    CQorImage image(width, height, depth, pixels);
    const std::string path = dir / name;
    image.SaveFile(path);
    return path;
}

std::string Caption(HWND window)
{
    char text[512] = {};
    ::GetWindowTextA(window, text, sizeof(text));
    return text;
}

std::string ItemText(HWND dialog, int id)
{
    char text[256] = {};
    ::GetDlgItemTextA(dialog, id, text, sizeof(text));
    return text;
}

// Sends WM_COMMAND synchronously with the item's id, a notification code and the item's window, as
// a click on it would, so the handler has run when the call returns.
void Command(HWND dialog, int id, UINT code = BN_CLICKED)
{
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, id)));
}

// True only for a CButtonST that reports itself pressed; any other window, or none, counts as not
// pressed.
bool Pressed(HWND dialog, int id)
{
    auto* button = dynamic_cast<CButtonST*>(CWnd::FromHandle(::GetDlgItem(dialog, id)));
    return button && button->GetPressed();
}

// The menu shown last (texts and checked marks) and the command to answer.
struct SMenuRecord {
    std::vector<std::string> m_Texts;
    std::vector<bool> m_Checked;
    // How many menus were shown since the record was last reset.
    int m_nShown = 0;
};
SMenuRecord g_Menu;
UINT g_nMenuAnswer = 0;

// Stands in for the popup menu: records each item's text with leading spaces removed and whether
// it is checked, a separator giving an empty text, then returns g_nMenuAnswer as the chosen
// command, 0 meaning dismissed.
UINT ChooseFromMenu(HMENU menu, int, int)
{
    g_Menu.m_Texts.clear();
    g_Menu.m_Checked.clear();
    ++g_Menu.m_nShown;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        char text[128] = {};
        ::GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
        std::string item = text;
        while (!item.empty() && item[0] == ' ')
            item.erase(0, 1);
        g_Menu.m_Texts.push_back(item);
        g_Menu.m_Checked.push_back((::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0);
    }
    return g_nMenuAnswer;
}

class CMenuAnswer {
public:
    // Installs ChooseFromMenu with the command to answer and a cleared record; the destructor
    // restores the chooser that was installed before.
    explicit CMenuAnswer(UINT command)
    {
        g_nMenuAnswer = command;
        g_Menu = SMenuRecord();
        m_Previous = QorSetMenuChooser(&ChooseFromMenu);
    }
    ~CMenuAnswer() { QorSetMenuChooser(m_Previous); }

private:
    QorMenuChooser m_Previous;
};

// The file dialog answered in place of the user; the requests are kept.
struct SFileRequest {
    std::string m_sInitialName, m_sInitialDir, m_sDefExt;
    DWORD m_nFlags = 0;
};
std::vector<SFileRequest> g_FileRequests;
std::string g_sFileAnswer;

// Records the request's initial name, folder, default extension and flags, then answers with
// g_sFileAnswer as the single chosen path, or with no path when it is empty; it always returns
// true.
bool AnswerFileDialog(const OPENFILENAMEA& request, bool, SQorFileDialogAnswer& answer)
{
    SFileRequest made;
    made.m_sInitialName = request.lpstrFile ? request.lpstrFile : "";
    made.m_sInitialDir = request.lpstrInitialDir ? request.lpstrInitialDir : "";
    made.m_sDefExt = request.lpstrDefExt ? request.lpstrDefExt : "";
    made.m_nFlags = request.Flags;
    g_FileRequests.push_back(made);
    if (!g_sFileAnswer.empty())
        answer.m_Paths.push_back(g_sFileAnswer);
    return true;
}

class CFileAnswer {
public:
    explicit CFileAnswer(const std::string& path)
    {
        g_sFileAnswer = path;
        g_FileRequests.clear();
        m_Previous = QorSetFileDialogHook(&AnswerFileDialog);
    }
    ~CFileAnswer() { QorSetFileDialogHook(m_Previous); }

private:
    QorFileDialogHook m_Previous;
};

// Steps run one after another from a windowless timer inside a modal loop;
// each returns true when it is done. A run that does not finish in time
// cancels every texture selector that is open.
class CModalSteps {
public:
    // The timer fires every 20 ms, so the tick budget is the wait in milliseconds divided by 20.
    explicit CModalSteps(std::vector<std::function<bool()>> steps, int milliseconds = 1000 * QorTestWaitSeconds())
        : m_Steps(std::move(steps)), m_nTicksLeft(milliseconds / 20)
    {
        // The timer callback reaches the steps only through this static pointer, so one
        // CModalSteps is active at a time.
        s_pSteps = this;
        m_nTimer = ::SetTimer(nullptr, 0, 20, &CModalSteps::OnTimer);
    }
    ~CModalSteps()
    {
        ::KillTimer(nullptr, m_nTimer);
        s_pSteps = nullptr;
    }
    bool Finished() const { return m_nNext == m_Steps.size(); }

private:
    // Skipped while a step is running and once all are done, so a tick arriving during a step's
    // own message handling does not start a step twice.
    static void OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        CModalSteps* steps = s_pSteps;
        if (!steps || steps->m_bRunning || steps->Finished())
            return;
        steps->m_bRunning = true;
        // Out of ticks: every visible selector is sent IDCANCEL so the modal loop under test ends;
        // a step that returns false is retried on the next tick.
        if (--steps->m_nTicksLeft < 0) {
            for (HWND dialog = FindSelector(); dialog; dialog = FindSelector())
                ::SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        } else if (steps->m_Steps[steps->m_nNext]()) {
            ++steps->m_nNext;
        }
        steps->m_bRunning = false;
    }

public:
    // The visible texture selector, if any.
    static HWND FindSelector()
    {
        // Walks the top-level windows and returns the first visible one holding both the
        // placeholder and the zoom-out items.
        for (HWND window = ::FindWindowExA(nullptr, nullptr, nullptr, nullptr); window;
             window = ::FindWindowExA(nullptr, window, nullptr, nullptr))
            if (::IsWindowVisible(window) && ::GetDlgItem(window, IDC_QOR_TEXSEL_PLACEHOLDER) &&
                ::GetDlgItem(window, IDC_QOR_TEXSEL_ZOOMOUT))
                return window;
        return nullptr;
    }

private:
    std::vector<std::function<bool()>> m_Steps;
    size_t m_nNext = 0;
    int m_nTicksLeft;
    bool m_bRunning = false;
    UINT_PTR m_nTimer = 0;
    static inline CModalSteps* s_pSteps = nullptr;
};

class CModelessSelector : public CTextureSelDlg {
public:
    // Creates the dialog from its template without a modal loop and shows it, so the test thread
    // drives it directly.
    BOOL Make()
    {
        if (!Create(IDD))
            return FALSE;
        ShowWindow(SW_SHOW);
        return TRUE;
    }
};

class CTextureSelDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A 64 x 32 picture, left half red and right half black, set as the texture before the
        // dialog is created.
        m_sRed = WriteImage(m_Dir, "red.tga", 64, 32, SRGB{255, 0, 0}, SRGB{0, 0, 0}, 32);
        CQorTextureInfo info;
        info.SetFilename(m_sRed);
        m_Dialog.SetTexture(info);
        ASSERT_TRUE(m_Dialog.Make()) << "a display is needed";
        m_hDialog = m_Dialog.GetSafeHwnd();
    }
    void TearDown() override
    {
        if (m_Dialog.GetSafeHwnd())
            m_Dialog.DestroyWindow();
        // Lets the destruction messages run before the next test starts.
        PumpFor(20);
    }
    bool WaitForCaption(const std::string& start)
    {
        return PumpUntil([&] { return Caption(m_hDialog).compare(0, start.size(), start) == 0; });
    }
    std::string Expected(const std::string& name, double percent)
    {
        char text[256];
        std::snprintf(text, sizeof(text), "%s - (%g MB) (%g %%)", name.c_str(),
                      static_cast<double>(m_Dialog.GetPreview().GetTextureMemory()), percent);
        return text;
    }
    CTestTempDir m_Dir;
    std::string m_sRed;
    CModelessSelector m_Dialog;
    HWND m_hDialog = nullptr;
};

} // namespace

TEST_F(CTextureSelDialogTest, CaptionShowsNameMemoryAndZoomAfterTheFirstExposure)
{
    // Until the preview's first paint the template's caption, or the path
    // SetTexture gave it, stands.
    const std::string first = Caption(m_hDialog);
    EXPECT_TRUE(first == "Texture Selector" || first == m_sRed || first.rfind("red.tga - (", 0) == 0) << first;
    ASSERT_TRUE(WaitForCaption("red.tga - ("));
    EXPECT_EQ(Caption(m_hDialog), Expected("red.tga", 100));
    EXPECT_GT(m_Dialog.GetPreview().GetTextureMemory(), 0.0f);

    // 100% to 200%, then two zoom-outs to 50%; Command waits for each handler, so the caption can
    // be read at once.
    Command(m_hDialog, IDC_QOR_TEXSEL_ZOOMIN);
    EXPECT_EQ(Caption(m_hDialog), Expected("red.tga", 200));
    Command(m_hDialog, IDC_QOR_TEXSEL_ZOOMOUT);
    Command(m_hDialog, IDC_QOR_TEXSEL_ZOOMOUT);
    EXPECT_EQ(Caption(m_hDialog), Expected("red.tga", 50));
    // The mouse wheel forward over the preview halves the picture again.
    CWnd* preview = m_Dialog.GetDlgItem(IDC_QOR_TEXSEL_PREVIEW);
    ASSERT_NE(preview, nullptr);
    HWND previewWindow = m_Dialog.GetPreview().GetSafeHwnd();
    // X pointer buttons 4 and 5 are the scroll wheel: 4 takes 50% to 25%, 5 takes it back to 50%.
    ASSERT_TRUE(MoveMouseTo(previewWindow, 40, 40));
    ASSERT_TRUE(XdoTool("click 4"));
    EXPECT_TRUE(PumpUntil([&] { return Caption(m_hDialog) == Expected("red.tga", 25); })) << Caption(m_hDialog);
    ASSERT_TRUE(XdoTool("click 5"));
    EXPECT_TRUE(PumpUntil([&] { return Caption(m_hDialog) == Expected("red.tga", 50); })) << Caption(m_hDialog);
}

TEST_F(CTextureSelDialogTest, OnlyTheOpenOriginViewAndClosingButtonsShow)
{
    const int shown[] = {IDC_QOR_TEXSEL_OPEN, IDC_QOR_TEXSEL_ORIGIN, IDC_QOR_TEXSEL_TILE, IDC_QOR_TEXSEL_ZOOMIN,
                         IDC_QOR_TEXSEL_ZOOMOUT, IDOK, IDCANCEL};
    const int hidden[] = {IDC_QOR_TEXSEL_WHITE, IDC_QOR_TEXSEL_BLACK, IDC_QOR_TEXSEL_COMPRESSION,
                          IDC_QOR_TEXSEL_SCALE, IDC_QOR_TEXSEL_MAXSIZE, IDC_QOR_TEXSEL_DEPTH,
                          IDC_QOR_TEXSEL_ALPHA, IDC_QOR_TEXSEL_ALPHA_SPIN, IDC_QOR_TEXSEL_PLACEHOLDER};
    for (int id : shown)
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(m_hDialog, id))) << id;
    for (int id : hidden) {
        ASSERT_NE(::GetDlgItem(m_hDialog, id), nullptr) << id;
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_hDialog, id))) << id;
    }
    EXPECT_TRUE(::IsWindowVisible(m_Dialog.GetPreview().GetSafeHwnd()));
    // No origin offered: its button is off; the view buttons work.
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_hDialog, IDC_QOR_TEXSEL_ORIGIN)));
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_hDialog, IDC_QOR_TEXSEL_ZOOMIN)));
    // A tool-window extended style and a resizable frame are expected.
    const DWORD exStyle = static_cast<DWORD>(::GetWindowLongA(m_hDialog, GWL_EXSTYLE));
    EXPECT_NE(exStyle & WS_EX_TOOLWINDOW, 0u);
    EXPECT_NE(static_cast<DWORD>(::GetWindowLongA(m_hDialog, GWL_STYLE)) & WS_THICKFRAME, 0u);
}

TEST_F(CTextureSelDialogTest, OptionMenusStarTheFlagsAndReloadWithTheChoice)
{
    ASSERT_TRUE(WaitForCaption("red.tga - ("));
    // The default option flags the later expectations start from.
    ASSERT_EQ(CQorImage::GetDefaultImageOptFlags(), 0x00410003u);
    struct SMenu {
        int m_nButton;
        std::vector<std::string> m_Texts;
        std::string m_sStarred;
    };
    const SMenu menus[] = {
        {IDC_QOR_TEXSEL_COMPRESSION, {"Default", "No Compression", "High Compression", "Low Compression"}, "Default"},
        {IDC_QOR_TEXSEL_SCALE,
         {"Default", "Bicubic", "Bilinear", "Box", "Linear", "Nearest", "Point", "GLU"},
         "Box"},
        {IDC_QOR_TEXSEL_MAXSIZE, {"Default", "No limit", "1024", "512", "256", "128"}, "Default"},
        {IDC_QOR_TEXSEL_DEPTH, {"Default", "32-bit color", "16-bit color", "8-bit color"}, "Default"},
    };
    for (const SMenu& menu : menus) {
        // Answer 0 dismisses each menu, so only its texts and checks are read and nothing reloads.
        CMenuAnswer dismiss(0);
        const float memory = m_Dialog.GetPreview().GetTextureMemory();
        Command(m_hDialog, menu.m_nButton);
        ASSERT_EQ(g_Menu.m_nShown, 1) << menu.m_nButton;
        std::vector<std::string> texts;
        std::string starred;
        for (size_t i = 0; i < g_Menu.m_Texts.size(); ++i) {
            if (g_Menu.m_Texts[i].empty())
                continue; // the separator
            texts.push_back(g_Menu.m_Texts[i]);
            if (g_Menu.m_Checked[i])
                starred += (starred.empty() ? "" : ",") + g_Menu.m_Texts[i];
        }
        EXPECT_EQ(texts, menu.m_Texts) << menu.m_nButton;
        EXPECT_EQ(starred, menu.m_sStarred) << menu.m_nButton;
        EXPECT_EQ(m_Dialog.GetWorkingOptFlags(), 0x00410003u) << "a dismissed menu changes nothing";
        EXPECT_EQ(m_Dialog.GetPreview().GetTextureMemory(), memory);
    }
    {
        // Commands count the items from 1 without the separator.
        CMenuAnswer low(4);
        // The compression menu's raw items are Default, separator, No, High, Low, so answer 4 is
        // Low Compression, expected as 0x20 in the 0xF0 bits.
        Command(m_hDialog, IDC_QOR_TEXSEL_COMPRESSION);
    }
    EXPECT_EQ(m_Dialog.GetWorkingOptFlags() & 0xF0u, 0x20u);
    EXPECT_EQ(m_Dialog.GetPreview().GetImage().GetOptFlags(), m_Dialog.GetWorkingOptFlags()) << "reloaded";
    {
        // Answer 3 is High Compression; the menu, recorded before the answer, still stars Low at
        // raw index 4.
        CMenuAnswer high(3);
        Command(m_hDialog, IDC_QOR_TEXSEL_COMPRESSION);
        EXPECT_TRUE(g_Menu.m_Checked[4]) << "Low Compression is starred now";
    }
    // High shows as 0x10 in those bits on top of the defaults.
    EXPECT_EQ(m_Dialog.GetWorkingOptFlags(), 0x00410013u);
    {
        // Answer 6 is Nearest in the scale menu, taking the expected value from 0x00410013 to
        // 0x00810013.
        CMenuAnswer nearest(6);
        Command(m_hDialog, IDC_QOR_TEXSEL_SCALE);
    }
    EXPECT_EQ(m_Dialog.GetWorkingOptFlags(), 0x00810013u);
    {
        // Default compression clears those bits again and keeps the scale choice; the image
        // reloads with the new flags and the caption's memory matches it.
        CMenuAnswer byDefault(1);
        Command(m_hDialog, IDC_QOR_TEXSEL_COMPRESSION);
    }
    EXPECT_EQ(m_Dialog.GetWorkingOptFlags(), 0x00810003u);
    EXPECT_EQ(m_Dialog.GetPreview().GetImage().GetOptFlags(), 0x00810003u);
    EXPECT_EQ(Caption(m_hDialog), Expected("red.tga", 100));
}

TEST_F(CTextureSelDialogTest, KeyColoursToggleEachOtherAndReload)
{
    ASSERT_TRUE(WaitForCaption("red.tga - ("));
    CTextureSelPreview& preview = m_Dialog.GetPreview();
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_hDialog, IDC_QOR_TEXSEL_WHITE))) << "3 bytes a pixel";
    struct SStep {
        int m_nButton;
        bool m_bWhite, m_bBlack, m_bTransparent, m_bConverted;
    };
    // Clicking one key colour while the other is active swaps the key and converts again; clicking
    // the active one turns transparency off with no conversion and depth 3.
    const SStep steps[] = {
        {IDC_QOR_TEXSEL_BLACK, false, true, true, true},
        {IDC_QOR_TEXSEL_WHITE, true, false, true, true},
        {IDC_QOR_TEXSEL_WHITE, false, false, false, false},
        {IDC_QOR_TEXSEL_BLACK, false, true, true, true},
        {IDC_QOR_TEXSEL_BLACK, false, false, false, false},
    };
    for (const SStep& step : steps) {
        // The conversion's log line on stderr shows whether this click reloaded with an alpha
        // channel.
        testing::internal::CaptureStderr();
        Command(m_hDialog, step.m_nButton);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Pressed(m_hDialog, IDC_QOR_TEXSEL_WHITE), step.m_bWhite);
        EXPECT_EQ(Pressed(m_hDialog, IDC_QOR_TEXSEL_BLACK), step.m_bBlack);
        EXPECT_EQ(preview.IsTransparent(), step.m_bTransparent);
        EXPECT_EQ(err.find("ConvertRGBtoRGBA took") != std::string::npos, step.m_bConverted) << err;
        EXPECT_EQ(preview.GetImage().GetDepth(), step.m_bConverted ? 4 : 3);
    }
}

TEST_F(CTextureSelDialogTest, GreyImagesDisableTheKeyButtons)
{
    // An 8 x 8 one-byte picture opened through the Open button, answered by the file hook.
    const std::string grey = WriteImage(m_Dir, "grey.tga", 8, 8, SRGB{40, 0, 0}, SRGB{200, 0, 0}, 4, 1);
    CFileAnswer answer(grey);
    Command(m_hDialog, IDC_QOR_TEXSEL_OPEN);
    EXPECT_EQ(m_Dialog.GetPreview().GetImage().GetDepth(), 1);
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_hDialog, IDC_QOR_TEXSEL_WHITE)));
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_hDialog, IDC_QOR_TEXSEL_BLACK)));
}

TEST_F(CTextureSelDialogTest, AlphaTextClampsAtOnceAndIsRewrittenOnLeavingOrEnter)
{
    CTextureSelPreview& preview = m_Dialog.GetPreview();
    struct SCase {
        const char* m_pszTyped;
        int m_nTolerance;
        const char* m_pszRewritten;
    };
    // Typed text, the tolerance taken at once, and the text after leaving: over 100 clamps to 100,
    // below 0 and non-numbers give 0, an overlong number gives 100.
    const SCase cases[] = {{"250", 100, "100"}, {"42", 42, "42"}, {"-7", 0, "0"}, {"abc", 0, "0"},
                           {"99999999999999999999", 100, "100"}};
    for (const SCase& c : cases) {
        ::SetDlgItemTextA(m_hDialog, IDC_QOR_TEXSEL_ALPHA, c.m_pszTyped);
        EXPECT_EQ(preview.GetTolerance(), c.m_nTolerance) << c.m_pszTyped;
        EXPECT_EQ(ItemText(m_hDialog, IDC_QOR_TEXSEL_ALPHA), c.m_pszTyped) << "left as typed";
        // A simulated loss of focus rewrites the text from the clamped value.
        Command(m_hDialog, IDC_QOR_TEXSEL_ALPHA, EN_KILLFOCUS);
        EXPECT_EQ(ItemText(m_hDialog, IDC_QOR_TEXSEL_ALPHA), c.m_pszRewritten);
        EXPECT_EQ(preview.GetTolerance(), c.m_nTolerance);
    }
    // Enter in the edit rewrites it and leaves the dialog open.
    ::SetDlgItemTextA(m_hDialog, IDC_QOR_TEXSEL_ALPHA, "300");
    HWND edit = ::GetDlgItem(m_hDialog, IDC_QOR_TEXSEL_ALPHA);
    ::PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(PumpUntil([&] { return ItemText(m_hDialog, IDC_QOR_TEXSEL_ALPHA) == "100"; }));
    PumpFor(50);
    EXPECT_TRUE(::IsWindow(m_hDialog) && ::IsWindowVisible(m_hDialog));
}

TEST_F(CTextureSelDialogTest, TileAndOriginPickingTakeTurns)
{
    ASSERT_TRUE(WaitForCaption("red.tga - ("));
    CTextureSelPreview& preview = m_Dialog.GetPreview();
    // Tiling on, then zoom in to factor 0.5.
    Command(m_hDialog, IDC_QOR_TEXSEL_TILE);
    EXPECT_TRUE(preview.IsTiled());
    EXPECT_TRUE(Pressed(m_hDialog, IDC_QOR_TEXSEL_TILE));
    Command(m_hDialog, IDC_QOR_TEXSEL_ZOOMIN);
    EXPECT_EQ(preview.GetZoomFactor(), 0.5f);

    // Offering the origin turns picking on, which resets the zoom to 1, turns tiling off and
    // rewrites the caption at 100%.
    m_Dialog.EnableOrigin(true);
    EXPECT_TRUE(preview.IsOriginPicking());
    EXPECT_EQ(preview.GetZoomFactor(), 1.0f);
    EXPECT_FALSE(preview.IsTiled());
    EXPECT_EQ(Caption(m_hDialog), Expected("red.tga", 100)) << "picking sends code 1";
    // UpdateData(FALSE) carries the dialog's state into its controls, which enables Select Origin.
    m_Dialog.UpdateData(FALSE);
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_hDialog, IDC_QOR_TEXSEL_ORIGIN)));
    // Select Origin turns picking off: the view buttons work again.
    Command(m_hDialog, IDC_QOR_TEXSEL_ORIGIN);
    EXPECT_FALSE(preview.IsOriginPicking());
    EXPECT_FALSE(Pressed(m_hDialog, IDC_QOR_TEXSEL_ORIGIN));
    for (int id : {IDC_QOR_TEXSEL_TILE, IDC_QOR_TEXSEL_ZOOMIN, IDC_QOR_TEXSEL_ZOOMOUT})
        EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(m_hDialog, id))) << id;
    // And on again: unpressed and disabled view buttons; zooms only reset.
    Command(m_hDialog, IDC_QOR_TEXSEL_TILE);
    Command(m_hDialog, IDC_QOR_TEXSEL_ORIGIN);
    EXPECT_TRUE(preview.IsOriginPicking());
    EXPECT_TRUE(Pressed(m_hDialog, IDC_QOR_TEXSEL_ORIGIN));
    for (int id : {IDC_QOR_TEXSEL_TILE, IDC_QOR_TEXSEL_ZOOMIN, IDC_QOR_TEXSEL_ZOOMOUT}) {
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(m_hDialog, id))) << id;
        EXPECT_FALSE(Pressed(m_hDialog, id)) << id;
    }
    // ZoomOut called directly while picking still only resets to 1.
    preview.ZoomOut();
    EXPECT_EQ(preview.GetZoomFactor(), 1.0f);
    // A press on the preview picks the origin.
    HWND previewWindow = preview.GetSafeHwnd();
    RECT client{};
    ::GetClientRect(previewWindow, &client);
    // Real pointer clicks: the middle gives about (0.5, 0.5), x = 1 gives u near 0.
    ASSERT_TRUE(ClickAt(previewWindow, client.right / 2, client.bottom / 2));
    EXPECT_TRUE(PumpUntil([&] { return std::fabs(preview.GetOrigin().x - 0.5f) < 0.02f; }));
    EXPECT_NEAR(preview.GetOrigin().y, 0.5f, 0.02f);
    ASSERT_TRUE(ClickAt(previewWindow, 1, client.bottom / 2));
    EXPECT_TRUE(PumpUntil([&] { return preview.GetOrigin().x < 0.02f; })) << preview.GetOrigin().x;
}

// While the origin is picked the Tile button is disabled and shows its
// icon greyed: the four tiles' outlines in the shadow colour, their middles
// in the button's face, not one grey square.
TEST_F(CTextureSelDialogTest, TheDisabledTileButtonShowsItsTilesGreyed)
{
    ASSERT_TRUE(WaitForCaption("red.tga - ("));
    // Picking turned off and on again with Select Origin disables the view buttons.
    m_Dialog.EnableOrigin(true);
    m_Dialog.UpdateData(FALSE);
    Command(m_hDialog, IDC_QOR_TEXSEL_ORIGIN);
    Command(m_hDialog, IDC_QOR_TEXSEL_ORIGIN);
    HWND tile = ::GetDlgItem(m_hDialog, IDC_QOR_TEXSEL_TILE);
    ASSERT_FALSE(::IsWindowEnabled(tile));
    RECT client{};
    ::GetClientRect(tile, &client);
    // The 16 x 16 icon stands in the middle of the button.
    POINT icon{(client.right - 16) / 2, (client.bottom - 16) / 2};
    ::ClientToScreen(tile, &icon);
    // The system colours the greyed icon is compared against.
    const uint32_t face = GetSysColor(COLOR_BTNFACE), shadow = GetSysColor(COLOR_3DSHADOW);
    // Packs a COLORREF as 0xRRGGBB, the layout compared with the values ScreenPixels returns.
    auto rgb = [](uint32_t colour) {
        return static_cast<uint32_t>(GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour));
    };
    std::vector<uint32_t> shown;
    // Row-major lookup into the 16 x 16 screen capture.
    auto at = [&](int x, int y) { return shown[static_cast<size_t>(y * 16 + x)]; };
    const POINT middles[] = {{4, 4}, {12, 4}, {4, 12}, {12, 12}};
    // Polled until the server shows the icon greyed: pixel (1, 4) on the first tile's outline in
    // the shadow colour and each tile's middle in the face colour.
    const bool greyed = PumpUntil([&] {
        shown = ScreenPixels(icon.x, icon.y, 16, 16);
        if (shown.size() != 256u || at(1, 4) != rgb(shadow))
            return false;
        for (const POINT& middle : middles)
            if (at(middle.x, middle.y) != rgb(face))
                return false;
        return true;
    });
    ASSERT_EQ(shown.size(), 256u);
    EXPECT_TRUE(greyed) << std::hex << "an outline shows " << at(1, 4) << ", the first tile's middle " << at(4, 4)
                        << "; the face is " << rgb(face) << ", the shadow " << rgb(shadow);
}

TEST_F(CTextureSelDialogTest, OpenTextureLoadsOrRefusesWithAMessage)
{
    ASSERT_TRUE(WaitForCaption("red.tga - ("));
    const std::string before = Caption(m_hDialog);
    struct SCase {
        std::string m_sFile;
        std::string m_sBoxHas;
    };
    // Bad pictures of every kind are the preview's own tests; here the
    // box shows the image library's text, or names a file whose name the
    // description cannot keep.
    const std::string quoted = WriteImage(m_Dir, "say \"cheese\".tga", 8, 8, SRGB{0, 0, 255}, SRGB{0, 0, 255}, 8);
    const std::string garbage = m_Dir / "garbage.tga";
    // Plain text written under a .tga name.
    if (FILE* file = std::fopen(garbage.c_str(), "wb")) {
        std::fputs("not a picture at all", file);
        std::fclose(file);
    }
    const SCase cases[] = {
        {m_Dir / "missing.tga", "File could not be opened"},
        {garbage, "File could not be opened"},
        {quoted, "say \"cheese\".tga"},
    };
    // Each case: one file request with default extension ".tga" and the expected flag bits, one
    // box with the expected text, and after 30 ms the caption and filename unchanged.
    for (const SCase& c : cases) {
        CRecordedBoxes boxes;
        CFileAnswer answer(c.m_sFile);
        Command(m_hDialog, IDC_QOR_TEXSEL_OPEN);
        ASSERT_EQ(g_FileRequests.size(), 1u) << c.m_sFile;
        EXPECT_EQ(g_FileRequests[0].m_sDefExt, ".tga");
        EXPECT_EQ(g_FileRequests[0].m_nFlags & 0x80006u, 0x80006u);
        ASSERT_EQ(CRecordedBoxes::Shown().size(), 1u) << c.m_sFile;
        EXPECT_NE(CRecordedBoxes::Shown()[0].find(c.m_sBoxHas), std::string::npos) << CRecordedBoxes::Shown()[0];
        PumpFor(30);
        EXPECT_EQ(Caption(m_hDialog), before) << c.m_sFile;
        EXPECT_EQ(m_Dialog.GetTexture().GetFilename(), m_sRed);
    }
    // A good 16 x 16 blue picture then loads, updating the caption and the texture's filename.
    const std::string blue = WriteImage(m_Dir, "blue.tga", 16, 16, SRGB{0, 0, 255}, SRGB{0, 0, 255}, 16);
    {
        CFileAnswer answer(blue);
        Command(m_hDialog, IDC_QOR_TEXSEL_OPEN);
    }
    EXPECT_EQ(Caption(m_hDialog), Expected("blue.tga", 100));
    EXPECT_EQ(m_Dialog.GetTexture().GetFilename(), blue);
}

TEST_F(CTextureSelDialogTest, ThePreviewFollowsTheDialogsSize)
{
    RECT before{};
    ::GetWindowRect(m_Dialog.GetPreview().GetSafeHwnd(), &before);
    RECT dialog{};
    ::GetWindowRect(m_hDialog, &dialog);
    ::SetWindowPos(m_hDialog, nullptr, 0, 0, dialog.right - dialog.left + 100, dialog.bottom - dialog.top + 60,
                   SWP_NOMOVE | SWP_NOZORDER);
    // Polled until the preview's width changes; width and height must then have grown by the same
    // 100 and 60 as the dialog.
    RECT after{};
    PumpUntil([&] {
        ::GetWindowRect(m_Dialog.GetPreview().GetSafeHwnd(), &after);
        return after.right - after.left != before.right - before.left;
    });
    EXPECT_EQ((after.right - after.left) - (before.right - before.left), 100);
    EXPECT_EQ((after.bottom - after.top) - (before.bottom - before.top), 60);
}

TEST(QorChooseTextureTest, CancelLeavesTheDescriptionAndOkReturnsTheDialogs)
{
    CTestTempDir dir;
    const std::string red = WriteImage(dir, "red.tga", 32, 32, SRGB{255, 0, 0}, SRGB{255, 0, 0}, 32);
    CQorTextureInfo info;
    info.SetFilename(red);
    info.SetOptFlags(0);
    // A texture name Cancel must leave alone; Save() captures the whole description for
    // comparison.
    info.SetTexture(77);
    const std::string saved = info.Save();
    {
        // The single step waits for the modal selector to show the loaded caption, then cancels
        // it.
        CModalSteps steps({[] {
            HWND dialog = CModalSteps::FindSelector();
            if (!dialog || Caption(dialog).rfind("red.tga - (", 0) != 0)
                return false;
            Command(dialog, IDCANCEL);
            return true;
        }});
        EXPECT_FALSE(QorChooseTexture(info));
        EXPECT_TRUE(steps.Finished());
    }
    EXPECT_EQ(info.Save(), saved);
    EXPECT_EQ(info.GetTexture(), 77u);
    {
        // Answer 3 picks High Compression in the modal dialog before OK.
        CMenuAnswer high(3);
        CModalSteps steps({[] {
            HWND dialog = CModalSteps::FindSelector();
            if (!dialog || Caption(dialog).rfind("red.tga - (", 0) != 0)
                return false;
            Command(dialog, IDC_QOR_TEXSEL_COMPRESSION);
            Command(dialog, IDOK);
            return true;
        }});
        EXPECT_TRUE(QorChooseTexture(info));
        EXPECT_TRUE(steps.Finished());
    }
    EXPECT_EQ(info.GetFilename(), red);
    // The same value the menu test reaches with answer 3 from the defaults, though info started
    // with flags 0.
    EXPECT_EQ(info.GetOptFlags(), 0x00410013u);
    EXPECT_EQ(info.GetWidth(), 32);
    EXPECT_EQ(info.GetTexture(), 0u) << "the preview's texture went with its context";
}

namespace {

// A frame holding windows, recording the codes of their notifications.
class CFrame : public CWnd {
public:
    std::vector<UINT> m_Codes;

protected:
    // Records each notification code, 0 for a null header, then passes the notification on.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        m_Codes.push_back(header ? header->code : 0u);
        return CWnd::OnNotify(wParam, lParam, result);
    }
};

class CCallerWnd : public CQorOpenGLWnd {
};

class CTextureWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A visible popup frame to parent the child GL windows, and the two pictures the tests
        // load.
        ASSERT_TRUE(m_Frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 30, 30, 420, 260, nullptr, nullptr))
            << "a display is needed";
        m_sRed = WriteImage(m_Dir, "red.tga", 64, 32, SRGB{255, 0, 0}, SRGB{255, 0, 0}, 64);
        m_sBlue = WriteImage(m_Dir, "blue.tga", 16, 16, SRGB{0, 0, 255}, SRGB{0, 0, 255}, 16);
        PumpFor(30);
    }
    void TearDown() override
    {
        m_Frame.DestroyWindow();
        PumpFor(20);
    }
    CTestTempDir m_Dir;
    std::string m_sRed, m_sBlue;
    CFrame m_Frame;
};

// A click where the pointer enters the window first, as a user's would;
// only once the server shows the window there: a dialog the last click
// opened leaves the screen at the toolkit's next idle time, and a click on
// it until then is lost.
::testing::AssertionResult ClickInside(HWND window, int x, int y, int button = 1)
{
    if (!PumpUntil([&] { return ServerShowsAt(window, x, y); })) {
        POINT point{x, y};
        ::ClientToScreen(window, &point);
        return ::testing::AssertionFailure() << "the server shows '" << ServerTopAt(point).m_sName
                                             << "' at the click's point, not the window";
    }
    if (!MoveMouseTo(window, x, y) || !XdoTool("click " + std::to_string(button)))
        return ::testing::AssertionFailure() << "xdotool failed";
    return ::testing::AssertionSuccess();
}

// Names 1 to 8 made in the current context: a texture work in the wrong
// context would delete or replace one of them.
std::vector<GLuint> MakeCallerTextures()
{
    std::vector<GLuint> names(8);
    glGenTextures(8, names.data());
    const unsigned char texel[3] = {0, 255, 0};
    for (GLuint name : names) {
        glBindTexture(GL_TEXTURE_2D, name);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    }
    return names;
}

// True only if each name is still a texture and still 1 pixel wide, so a name deleted or reloaded
// with another picture fails.
bool AllStillThere(const std::vector<GLuint>& names)
{
    for (GLuint name : names) {
        if (!glIsTexture(name))
            return false;
        GLint width = 0;
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        if (width != 1)
            return false;
    }
    return true;
}

} // namespace

TEST_F(CTextureWindowsTest, TextureWorkRunsInTheWindowsOwnContextAndGivesTheCallersBack)
{
    CCallerWnd caller;
    CTextureSelPreview preview;
    CTextureSelectorControl control;
    // Side by side in the frame, 100 x 100 each, with ids 3, 1 and 2.
    RECT a{0, 0, 100, 100}, b{110, 0, 210, 100}, c{220, 0, 320, 100};
    ASSERT_TRUE(caller.Create("OpenGL", "caller", WS_CHILD | WS_VISIBLE, a, &m_Frame, 3));
    ASSERT_TRUE(preview.Create("OpenGL", "OpenGL", WS_CHILD | WS_VISIBLE, b, &m_Frame, 1));
    ASSERT_TRUE(control.Create("OpenGL", "control", WS_CHILD | WS_VISIBLE, c, &m_Frame, 2));
    // Both windows must finish GL initialisation before their contexts exist; the preview's must
    // differ from the caller's.
    ASSERT_TRUE(PumpUntil([&] { return preview.IsInitialised() && control.IsInitialised(); }));
    ASSERT_NE(preview.GetRenderingContext(), caller.GetRenderingContext());

    // The caller's context is current and holds the eight textures a load in the wrong context
    // could touch.
    caller.BeginGL();
    const HGLRC callers = wglGetCurrentContext();
    ASSERT_EQ(callers, caller.GetRenderingContext());
    const std::vector<GLuint> names = MakeCallerTextures();

    CRecordedBoxes boxes;
    ASSERT_TRUE(preview.LoadImage(m_sRed));
    EXPECT_EQ(wglGetCurrentContext(), callers);
    ASSERT_TRUE(preview.LoadImage(m_sBlue)); // deletes the first, in the preview's context
    EXPECT_EQ(wglGetCurrentContext(), callers);
    EXPECT_FALSE(preview.LoadImage(m_Dir / "missing.tga"));
    EXPECT_EQ(wglGetCurrentContext(), callers) << "also after a failure";
    preview.SetTransparentColor(0, 0, 0);
    preview.LoadWithTransparency();
    EXPECT_EQ(wglGetCurrentContext(), callers);
    // Changing the option flags reloads as well and must also leave the caller's context current.
    preview.SetImageOptFlags(0x00800000u);
    EXPECT_EQ(wglGetCurrentContext(), callers);

    control.SetImageFilename(m_sRed);
    // Forces a redraw so the control reads red into its own texture before blue replaces it.
    control.WindowForceUpdate(true);
    // The caller's context is made current again so the checked calls start from it.
    caller.BeginGL();
    control.SetImageFilename(m_sBlue); // drops the red texture in the control's context
    EXPECT_EQ(wglGetCurrentContext(), callers);
    CQorTextureInfo info = control.GetImage();
    // A description naming the caller's first texture: the control must neither adopt nor delete
    // it.
    info.SetTexture(names[0]);
    control.SetImage(info);
    EXPECT_EQ(wglGetCurrentContext(), callers);
    EXPECT_TRUE(AllStillThere(names));
    caller.EndGL();
    caller.DestroyWindow();
    preview.DestroyWindow();
    control.DestroyWindow();
}

TEST_F(CTextureWindowsTest, ControlPressesOpenTheirDialogsAndSendTheirCodes)
{
    CTextureSelectorControl control;
    RECT area{10, 10, 130, 100};
    ASSERT_TRUE(control.Create("OpenGL", "control", WS_CHILD | WS_VISIBLE, area, &m_Frame, 7));
    ASSERT_TRUE(PumpUntil([&] { return control.IsInitialised(); }));
    HWND window = control.GetSafeHwnd();

    // Empty: any press browses; the file dialog starts on no name.
    {
        CFileAnswer answer(m_sRed);
        // Button 3 is the right button; with no file, the control browses on it too.
        ASSERT_TRUE(ClickInside(window, 40, 40, 3));
        // A wide bound: the file dialog and its picture pane show first.
        ASSERT_TRUE(PumpUntil([&] { return !m_Frame.m_Codes.empty(); }));
        ASSERT_EQ(g_FileRequests.size(), 1u);
        EXPECT_EQ(g_FileRequests[0].m_sInitialName, "");
        EXPECT_EQ(g_FileRequests[0].m_sDefExt, ".tga");
    }
    // Exactly one notification, code 1, once the file is chosen.
    EXPECT_EQ(m_Frame.m_Codes, std::vector<UINT>{1});
    EXPECT_EQ(control.GetImageFilename(), m_sRed);
    // It draws the picture from its own context: red where the 2:1 picture
    // fills the middle of the 120 x 90 swatch.
    control.WindowForceUpdate(true);
    POINT middle{60, 45};
    ::ClientToScreen(window, &middle);
    // 0xFF0000 is pure red in ScreenPixel's layout.
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(middle.x, middle.y) == 0xFF0000ul; }))
        << std::hex << ScreenPixel(middle.x, middle.y);

    // With a file, a left click browses again, in the file's folder.
    m_Frame.m_Codes.clear();
    {
        CFileAnswer answer(m_sBlue);
        ASSERT_TRUE(ClickInside(window, 40, 40));
        ASSERT_TRUE(PumpUntil([&] { return !m_Frame.m_Codes.empty(); }));
        ASSERT_EQ(g_FileRequests.size(), 1u);
        // The second file dialog starts on the current file's name, in its folder with a trailing
        // slash.
        EXPECT_EQ(g_FileRequests[0].m_sInitialName, "red.tga");
        EXPECT_EQ(g_FileRequests[0].m_sInitialDir, m_Dir.Path() + "/");
    }
    EXPECT_EQ(control.GetImageFilename(), m_sBlue);

    // A file that cannot be read (one that is gone, a picture cut short): a
    // message, and the file dialog still ended with a file, so the parent
    // hears code 1, and with the origin enabled then code 2 (Browse from the
    // right button's menu); the picture and its name stay. A quick second
    // press on the same spot is a double click, which the control ignores;
    // 4 pixels away it is a press of its own, though the toolkit may report
    // it as a double click.
    const std::string cut = m_Dir / "cut.png";
    {
        // The first half of a PNG fixture longer than 100 bytes, written as cut.png.
        std::ifstream whole(QOR_PNG_FIXTURE, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
        ASSERT_GT(bytes.size(), 100u);
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    const struct {
        std::string m_sFile;
        bool m_bOrigin;
        std::vector<UINT> m_Codes;
    } unreadable[] = {
        {m_Dir / "missing.tga", false, {1}},
        {cut, false, {1}},
        {cut, true, {1, 2}},
    };
    // Each press lands 4 pixels right of the last: 44, 48, then 52.
    int x = 40;
    for (const auto& c : unreadable) {
        x += 4;
        m_Frame.m_Codes.clear();
        control.EnableOriginPos(c.m_bOrigin);
        CRecordedBoxes boxes;
        CFileAnswer answer(c.m_sFile);
        CMenuAnswer browse(1);
        // With the origin enabled the right button opens the menu, answered 1 for Browse.
        ASSERT_TRUE(ClickInside(window, x, 40, c.m_bOrigin ? 3 : 1));
        // Waits for the expected number of codes, then 50 ms more so an extra code would show.
        ASSERT_TRUE(PumpUntil([&] { return m_Frame.m_Codes.size() >= c.m_Codes.size(); })) << c.m_sFile;
        PumpFor(50);
        EXPECT_EQ(m_Frame.m_Codes, c.m_Codes) << c.m_sFile;
        EXPECT_EQ(CRecordedBoxes::Shown().size(), 1u) << c.m_sFile << ": the message";
        EXPECT_EQ(control.GetImageFilename(), m_sBlue) << c.m_sFile;
    }
    control.EnableOriginPos(false);

    // Right click: the two-item menu; dismissed, nothing is sent.
    m_Frame.m_Codes.clear();
    {
        // A dismissed menu: shown once with its two items, and no code sent.
        CMenuAnswer dismiss(0);
        control.EnableOriginPos(true);
        ASSERT_TRUE(ClickInside(window, 40, 40, 3));
        ASSERT_TRUE(PumpUntil([&] { return g_Menu.m_nShown == 1; }));
        PumpFor(50);
        EXPECT_EQ(g_Menu.m_Texts, (std::vector<std::string>{"Browse...", "Options..."}));
        EXPECT_TRUE(m_Frame.m_Codes.empty());
    }
}

TEST_F(CTextureWindowsTest, WithTheOriginEnabledOkSendsOneThenTwoAndCancelTwo)
{
    CTextureSelectorControl control;
    // Origin enabled and set before the window exists; the red file is set right after Create.
    control.EnableOriginPos(true);
    control.SetOrigin(CVec(0.25f, 0.75f, 0.0f));
    RECT area{10, 10, 130, 100};
    ASSERT_TRUE(control.Create("OpenGL", "control", WS_CHILD | WS_VISIBLE, area, &m_Frame, 7));
    control.SetImageFilename(m_sRed);
    ASSERT_TRUE(PumpUntil([&] { return control.IsInitialised(); }));
    HWND window = control.GetSafeHwnd();
    struct SCase {
        int m_nAnswer;
        std::vector<UINT> m_Codes;
    };
    // Cancel sends only code 2; OK sends 1, then 2.
    const SCase cases[] = {{IDCANCEL, {2}}, {IDOK, {1, 2}}};
    int clickX = 30; // each press on a new spot, so none is a double click
    for (const SCase& c : cases) {
        clickX += 20;
        m_Frame.m_Codes.clear();
        bool picking = false;
        float shownU = -1.0f;
        const int answer = c.m_nAnswer;
        CMenuAnswer nearest(6);
        // Inside the modal dialog: records whether picking is on and the origin it shows, moves
        // the origin to (0.5, 0.5), answers the scale menu with 6 for Nearest and closes with the
        // case's button.
        CModalSteps steps({[&] {
            HWND dialog = CModalSteps::FindSelector();
            if (!dialog || Caption(dialog).rfind("red.tga - (", 0) != 0)
                return false;
            auto* selector = dynamic_cast<CTextureSelDlg*>(CWnd::FromHandle(dialog));
            if (selector) {
                picking = selector->GetPreview().IsOriginPicking();
                shownU = selector->GetOrigin().x;
                selector->SetOrigin(CVec(0.5f, 0.5f));
            }
            Command(dialog, IDC_QOR_TEXSEL_SCALE);
            Command(dialog, answer);
            return true;
        }});
        // Presses at x = 50, then 70.
        ASSERT_TRUE(ClickInside(window, clickX, 40));
        ASSERT_TRUE(PumpUntil([&] { return steps.Finished() && m_Frame.m_Codes.size() >= c.m_Codes.size(); }));
        PumpFor(50);
        EXPECT_EQ(m_Frame.m_Codes, c.m_Codes) << c.m_nAnswer;
        EXPECT_TRUE(picking) << "the dialog opens with origin picking on";
        EXPECT_FLOAT_EQ(shownU, 0.25f) << "the control's origin reaches the dialog";
        // OK brings back the new origin and flags 0x00810003; Cancel keeps 0.25 and flags 0.
        if (c.m_nAnswer == IDOK) {
            EXPECT_FLOAT_EQ(control.GetOrigin().x, 0.5f);
            EXPECT_EQ(control.GetImage().GetOptFlags(), 0x00810003u);
        } else {
            EXPECT_FLOAT_EQ(control.GetOrigin().x, 0.25f);
            EXPECT_EQ(control.GetImage().GetOptFlags(), 0u);
        }
    }
    // After OK the control reads the file again into its own context (the
    // origin's cross stands in the middle, so look beside it).
    control.WindowForceUpdate(true);
    // The cross at (0.5, 0.5) stands at (60, 45) of the 120 x 90 control, so x = 30 is read
    // instead.
    POINT middle{30, 45};
    ::ClientToScreen(window, &middle);
    EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(middle.x, middle.y) == 0xFF0000ul; }))
        << std::hex << ScreenPixel(middle.x, middle.y);
    // The control's context is made current so glIsTexture asks it about the name.
    control.BeginGL();
    EXPECT_TRUE(glIsTexture(control.GetImage().GetTexture())) << "a texture of the control's own context";
    control.EndGL();
}

namespace {

class CWheelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Frame.CreateEx(0, nullptr, "frame", WS_POPUP | WS_VISIBLE, 40, 40, 300, 100, nullptr, nullptr))
            << "a display is needed";
        PumpFor(30);
    }
    void TearDown() override
    {
        // Releases the button in case a drag test stopped before its mouseup.
        XdoTool("mouseup 1");
        m_Wheel.DestroyWindow();
        m_Frame.DestroyWindow();
        PumpFor(20);
    }
    void Make(bool reset)
    {
        // Reset options are set before Create; the reset value is 10.
        m_Wheel.SetDrawReset(reset);
        m_Wheel.SetResetValue(10.0f);
        RECT area{0, 0, 200, 40};
        ASSERT_TRUE(m_Wheel.Create("OpenGL", "wheel", WS_CHILD | WS_VISIBLE, area, &m_Frame, 4));
        ASSERT_TRUE(PumpUntil([&] { return m_Wheel.IsInitialised(); }));
        PumpFor(50);
    }
    CFrame m_Frame;
    CQorThumbWheel m_Wheel;
};

} // namespace

TEST_F(CWheelTest, ADragAcrossTheWholeWidthTurns55Degrees)
{
    Make(false);
    HWND window = m_Wheel.GetSafeHwnd();
    ASSERT_TRUE(MoveMouseTo(window, 20, 20));
    ASSERT_TRUE(XdoTool("mousedown 1"));
    // The press captures the mouse; each move then turns the wheel and
    // notifies, so every step waits for its own notification.
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() == window; }));
    // Four moves of 50 pixels, from x = 20 to 220, the whole 200-pixel width.
    for (size_t step = 1; step <= 4; ++step) {
        POINT at{20 + 50 * static_cast<int>(step), 20};
        ::ClientToScreen(window, &at);
        ASSERT_TRUE(XdoTool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y)));
        ASSERT_TRUE(PumpUntil([&] { return m_Frame.m_Codes.size() >= step; })) << step;
    }
    ASSERT_TRUE(XdoTool("mouseup 1"));
    ASSERT_TRUE(PumpUntil([&] { return ::GetCapture() != window; }));
    // 55 degrees of a 360-degree turn over 0.1 .. 99.9.
    EXPECT_NEAR(m_Wheel.GetValue(), 75.0f + 55.0f / 360.0f * 99.8f, 0.05f);
    EXPECT_GE(m_Frame.m_Codes.size(), 4u);
}

TEST_F(CWheelTest, APressOnTheResetButtonResetsAndNotifies)
{
    Make(true);
    // x = 195 lies in the reset button at the wheel's right end; one press resets to 10 and sends
    // one code.
    ASSERT_TRUE(ClickAt(m_Wheel.GetSafeHwnd(), 195, 20));
    ASSERT_TRUE(PumpUntil([&] { return !m_Frame.m_Codes.empty(); }));
    EXPECT_EQ(m_Wheel.GetValue(), 10.0f);
    EXPECT_EQ(m_Frame.m_Codes.size(), 1u);
    // The strip's inner pixels start a drag instead: judged once the press
    // and then the release have been handled (the press holds the button,
    // the release lets it go), each of which could reset the wheel.
    m_Frame.m_Codes.clear();
    m_Wheel.SetValue(50.0f);
    POINT inner{188, 20};
    ::ClientToScreen(m_Wheel.GetSafeHwnd(), &inner);
    // One xdotool call moves and then presses, so the press lands at that point.
    ASSERT_TRUE(XdoTool("mousemove " + std::to_string(inner.x) + " " + std::to_string(inner.y) + " mousedown 1"));
    ASSERT_TRUE(PumpUntil([&] { return m_Wheel.IsButtonHeld(); })) << "the press reaches the wheel";
    EXPECT_EQ(m_Wheel.GetValue(), 50.0f);
    EXPECT_TRUE(m_Frame.m_Codes.empty());
    ASSERT_TRUE(XdoTool("mouseup 1"));
    ASSERT_TRUE(PumpUntil([&] { return !m_Wheel.IsButtonHeld(); })) << "the release reaches the wheel";
    EXPECT_EQ(m_Wheel.GetValue(), 50.0f);
    EXPECT_TRUE(m_Frame.m_Codes.empty());
}
