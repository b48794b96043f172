// The page set-up and print dialogs the user answers, under the virtual X
// server: their controls read back into the records, refusals of bad
// entries, the DEVMODE and DEVNAMES blocks they keep, and the printer DC
// on the chosen paper writing a PDF page.
#include "MfcTestSupport.h"
#include "TestTempDir.h"
#include "WindowKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Looks a top-level window up by its exact title; null when none is open, as after the dialog has
// closed.
HWND Dialog(const char* title)
{
    return FindWindowA(nullptr, title);
}

// Steps run from a thread timer while a dialog is open, each once its
// condition holds (the step before has taken effect: timers here may run
// before messages the step before posted). A step that never becomes ready
// fails the test and cancels the dialog instead of leaving it open.
struct SStep {
    std::function<bool()> m_Ready;
    std::function<void()> m_Do;
};
std::vector<SStep> g_Steps;
std::chrono::steady_clock::time_point g_Deadline;
// Thread timer callback that runs at most one step per tick, always the front one and only once
// its readiness check holds. An unready step waits for later ticks until the shared deadline, and
// an empty queue kills the timer.
void RunStep(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (g_Steps.empty()) {
        KillTimer(nullptr, timer);
        return;
    }
    if (!g_Steps.front().m_Ready()) {
        if (std::chrono::steady_clock::now() < g_Deadline)
            return;
        ADD_FAILURE() << "a step of the dialog never became ready; " << g_Steps.size() << " steps left";
        // Dropping the rest of the queue keeps later ticks from acting, and cancelling whichever
        // dialog is open lets the modal call return so the test can end.
        g_Steps.clear();
        KillTimer(nullptr, timer);
        for (const char* title : {"Print", "Page Setup"})
            if (HWND dialog = Dialog(title))
                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // The step is copied out before erasing because erasing destroys the front element the
    // reference would point to.
    SStep step = g_Steps.front();
    g_Steps.erase(g_Steps.begin());
    step.m_Do();
}
// Replaces any earlier queue and sets one deadline for all the steps together, not one per step.
// With no window the timer belongs to this thread, so it fires while the dialog's modal loop pumps
// this thread's messages.
void StartSteps(std::vector<SStep> steps)
{
    g_Steps = std::move(steps);
    g_Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds());
    SetTimer(nullptr, 0, 100, RunStep);
}
// The dialog is up, its controls filled.
std::function<bool()> Shown(const char* title)
{
    return [title] {
        HWND dialog = Dialog(title);
        return dialog != nullptr && IsWindowVisible(dialog);
    };
}
// The refusal's box has been shown (and answered).
bool Refused()
{
    // Exactly one recorded box, since each test expects a single refusal.
    return CRecordedBoxes::Shown().size() == 1;
}

class CPrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 30, 30, 300, 200, nullptr,
                                     nullptr))
            << "a display is needed";
        // Lets the owner be shown before a dialog is opened over it.
        PumpFor(30);
    }
    void TearDown() override
    {
        if (m_Owner.m_hWnd)
            m_Owner.DestroyWindow();
        // Steps left over by a failed test are cleared so the next test's timer never runs them.
        g_Steps.clear();
    }
    CWnd m_Owner;
};

TEST_F(CPrintDialogTest, PageSetupReadsPaperOrientationAndMarginsAndRefusesBadOnes)
{
    CRecordedBoxes boxes;
    PAGESETUPDLGA record{};
    record.lStructSize = sizeof(record);
    record.hwndOwner = m_Owner.m_hWnd;
    // Sizes come back in thousandths of an inch, so landscape letter, 11 by 8.5 inches, reads back
    // as 11000 by 8500.
    record.Flags = PSD_INTHOUSANDTHSOFINCHES;
    StartSteps({
        {Shown("Page Setup"),
         [] {
             HWND dialog = Dialog("Page Setup");
             char left[16] = {};
             GetDlgItemTextA(dialog, 0x0483, left, sizeof(left));
             EXPECT_STREQ(left, "1.00") << "one inch by default";
             // The expectations below find landscape after this radio choice, with the paper's
             // width and height swapped.
             CheckRadioButton(dialog, 0x0420, 0x0421, 0x0421);
             // An entry that is no number, so OK must be refused with a box while the dialog stays
             // open; the next step waits for that box.
             SetDlgItemTextA(dialog, 0x0483, "half");
             PostMessageA(dialog, WM_COMMAND, IDOK, 0);
         }},
        {Refused,
         [] {
             HWND dialog = Dialog("Page Setup");
             ASSERT_NE(dialog, nullptr) << "a margin that is no number keeps the dialog open";
             // Traced into the record: 0.5 becomes rtMargin.left 500, 0.25 becomes rtMargin.bottom
             // 250, and the untouched top stays 1000.
             SetDlgItemTextA(dialog, 0x0483, "0.5");
             SetDlgItemTextA(dialog, 0x0486, "0.25");
             PostMessageA(dialog, WM_COMMAND, IDOK, 0);
         }},
    });
    // Returns only after the last step's OK is accepted, the steps having run from the timer
    // inside this call's modal loop.
    ASSERT_TRUE(PageSetupDlgA(&record));
    ASSERT_EQ(CRecordedBoxes::Shown().size(), 1u);
    EXPECT_NE(CRecordedBoxes::Shown().front().find("not a number"), std::string::npos);
    EXPECT_EQ(record.ptPaperSize.x, 11000) << "landscape letter";
    EXPECT_EQ(record.ptPaperSize.y, 8500);
    EXPECT_EQ(record.rtMargin.left, 500);
    EXPECT_EQ(record.rtMargin.top, 1000);
    EXPECT_EQ(record.rtMargin.bottom, 250);
    ASSERT_NE(record.hDevMode, nullptr);
    EXPECT_GE(GlobalSize(record.hDevMode), static_cast<size_t>(QOR_DEVMODE_BYTES)) << "callers copy that many bytes";
    EXPECT_TRUE(QorPrinterModeOf(record.hDevMode).m_bLandscape);
    GlobalFree(record.hDevMode);
    GlobalFree(record.hDevNames);
}

TEST_F(CPrintDialogTest, PrintWritesThePageToTheTypedFileOnTheChosenPaper)
{
    CTestTempDir dir;
    const std::string file = dir / "page.pdf";
    CRecordedBoxes boxes;
    SQorPrinterMode landscape;
    landscape.m_bLandscape = true;
    PRINTDLGA record{};
    record.lStructSize = sizeof(record);
    record.hwndOwner = m_Owner.m_hWnd;
    // Seeds the dialog with a landscape mode, so the returned DC is 11 inches wide.
    record.hDevMode = QorMakeDevMode(landscape);
    record.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION;
    record.nCopies = 1;
    std::unique_ptr<CWindowKeys> enter;
    StartSteps({
        {Shown("Print"),
         [] {
             HWND dialog = Dialog("Print");
             // Zero copies, which OK must refuse with a box.
             SetDlgItemTextA(dialog, 0x0482, "0");
             PostMessageA(dialog, WM_COMMAND, IDOK, 0);
         }},
        {Refused,
         [file] {
             HWND dialog = Dialog("Print");
             ASSERT_NE(dialog, nullptr) << "no copies is refused";
             SetDlgItemTextA(dialog, 0x0482, "2");
             SetDlgItemTextA(dialog, 0x04B0, file.c_str());
             // Enter is sent as a real key, so the next step first waits until the file field
             // actually holds the focus.
             SetFocus(GetDlgItem(dialog, 0x04B0));
         }},
        // Enter in the file field is the default button's.
        {[] { return GetFocus() == GetDlgItem(Dialog("Print"), 0x04B0); },
         [&enter] { enter = std::make_unique<CWindowKeys>("^Print$", "Return", "", "", 0, true); }},
    });
    const BOOL printed = PrintDlgA(&record);
    // The key sender is made by the last step, so it exists only if every step ran.
    ASSERT_NE(enter, nullptr);
    EXPECT_TRUE(enter->Wait()) << enter->Report();
    ASSERT_TRUE(printed);
    EXPECT_EQ(CRecordedBoxes::Shown().size(), 1u);
    EXPECT_EQ(record.nCopies, 2);
    ASSERT_NE(record.hDC, nullptr);
    EXPECT_TRUE(QorIsPrinterDC(record.hDC));
    // Traced: 11 inches times 300 dots is 3300 across, and 8.5 times 300 is 2550 down.
    EXPECT_EQ(GetDeviceCaps(record.hDC, HORZRES), 3300) << "11 inches across at 300 dots per inch";
    EXPECT_EQ(GetDeviceCaps(record.hDC, VERTRES), 2550);
    std::string device, output;
    ASSERT_TRUE(QorReadDevNames(record.hDevNames, device, output));
    EXPECT_EQ(device, "PDF");
    EXPECT_EQ(output, file);
    DOCINFOA document{sizeof(DOCINFOA), "test page", nullptr, nullptr, 0};
    // The document goes to the output typed into the file field, which DEVNAMES reported above.
    ASSERT_GT(StartDocA(record.hDC, &document), 0);
    ASSERT_GT(StartPage(record.hDC), 0);
    Rectangle(record.hDC, 300, 300, 900, 900);
    ASSERT_GT(EndPage(record.hDC), 0);
    ASSERT_GT(EndDoc(record.hDC), 0);
    DeleteDC(record.hDC);
    std::ifstream written(file, std::ios::binary);
    std::string head(5, '\0');
    written.read(&head[0], 5);
    // Only the first five bytes are checked: a PDF starts with this header.
    EXPECT_EQ(head, "%PDF-");
    GlobalFree(record.hDevMode);
    GlobalFree(record.hDevNames);
}

TEST_F(CPrintDialogTest, EscapeCancelsAndMfcWrappersKeepTheirBlocks)
{
    std::unique_ptr<CWindowKeys> escape;
    StartSteps({
        {Shown("Print"), [] { SetFocus(GetDlgItem(Dialog("Print"), 0x04B0)); }},
        {[] { return GetFocus() == GetDlgItem(Dialog("Print"), 0x04B0); },
         [&escape] { escape = std::make_unique<CWindowKeys>("^Print$", "Escape", "", "", 0, true); }},
    });
    CPrintDialog print(FALSE);
    // Escape in the file field cancels the dialog, so no printer DC is kept.
    EXPECT_EQ(print.DoModal(), IDCANCEL);
    ASSERT_NE(escape, nullptr);
    EXPECT_TRUE(escape->Wait()) << escape->Report();
    EXPECT_EQ(print.GetPrinterDC(), nullptr);

    CPrintDialog defaults(FALSE);
    // Fills the records from the default printer without showing a dialog.
    ASSERT_TRUE(defaults.GetDefaults());
    EXPECT_STREQ(defaults.GetDeviceName(), "PDF");
    EXPECT_NE(std::string(defaults.GetPortName()).find("print.pdf"), std::string::npos);
    HDC dc = defaults.CreatePrinterDC();
    ASSERT_NE(dc, nullptr);
    // Default letter portrait is 8.5 inches times 300 dots, 2550 across.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2550) << "letter portrait by default";
    DeleteDC(dc);
}

} // namespace
