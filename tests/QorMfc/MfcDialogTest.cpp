// Dialogs from templates under the virtual X server: dialog units to pixels,
// modal loops ended by the dialog keys, data exchange both ways with its
// refusals, reflected owner drawing, and the resource chain.
#include "MfcToolkitWindows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

enum { IDD_LOG = 26000, IDC_REMOVE = 26000, IDC_LIST = 26001, IDC_ERRORS = 26002, IDC_WARNINGS = 26003,
       IDC_NOTES = 26004, IDC_DESCRIPTION = 26005, IDC_GROUP = 26010, IDC_COUNT = 100, IDC_CHOICE = 101,
       IDC_FIRST = 102, IDC_SECOND = 103, IDC_THIRD = 104, IDC_DRAWN = 105, IDC_NOTE = 106, IDC_OPEN = 107, IDD_FORM = 700,
       IDD_MISSING = 701, IDD_NOTE = 702, IDD_AHEAD = 703 };

const SQorDialogItem g_LogItems[] = {
    {IDOK, "BUTTON", "Done", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 25, 50, 14},
    {IDC_REMOVE, "BUTTON", "Remove", BS_PUSHBUTTON | WS_TABSTOP, 7, 7, 50, 14},
    {IDC_GROUP, "BUTTON", "Clear when closed", BS_GROUPBOX, 7, 47, 69, 58},
    {IDC_ERRORS, "BUTTON", "Error", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 61, 43, 9},
    {IDC_WARNINGS, "BUTTON", "Warning", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 74, 43, 9},
    {IDC_NOTES, "BUTTON", "Note", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 87, 43, 9},
    {IDC_DESCRIPTION, "EDIT", "", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL, 7, 106, 330,
     160, WS_EX_CLIENTEDGE},
};
const SQorDialogTemplate g_Log = {IDD_LOG, "Error Log", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME, 0, 0, 344,
                                  273, "MS Sans Serif", 8, g_LogItems, sizeof(g_LogItems) / sizeof(g_LogItems[0])};

const SQorDialogItem g_FormItems[] = {
    {IDC_COUNT, "EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 10, 10, 60, 14},
    {IDC_CHOICE, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 10, 30, 60, 60},
    {IDC_FIRST, "BUTTON", "First", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 50, 60, 10},
    {IDC_SECOND, "BUTTON", "Second", BS_AUTORADIOBUTTON, 10, 62, 60, 10},
    {IDC_THIRD, "BUTTON", "Third", BS_AUTORADIOBUTTON, 10, 74, 60, 10},
    {IDC_DRAWN, "BUTTON", "Drawn", BS_OWNERDRAW | WS_GROUP, 80, 50, 40, 20},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 80, 10, 40, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 80, 28, 40, 14},
};
const SQorDialogTemplate g_Form = {IDD_FORM, "Form", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 140, 100,
                                   "MS Sans Serif", 8, g_FormItems, sizeof(g_FormItems) / sizeof(g_FormItems[0])};

// A note box that keeps Enter for new lines.
const SQorDialogItem g_NoteItems[] = {
    {IDC_NOTE, "EDIT", "", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_TABSTOP | WS_BORDER, 10, 10, 120, 40},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 60, 40, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 60, 60, 40, 14},
};
const SQorDialogTemplate g_Note = {IDD_NOTE, "Note", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 140, 80,
                                   "MS Sans Serif", 8, g_NoteItems, sizeof(g_NoteItems) / sizeof(g_NoteItems[0])};

// A button of ours first (drawn by the program), then native ones.
const SQorDialogItem g_AheadItems[] = {
    {IDC_OPEN, "BUTTON", "Open", BS_OWNERDRAW | WS_TABSTOP, 10, 10, 40, 14},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 60, 10, 40, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 110, 10, 40, 14},
};
const SQorDialogTemplate g_Ahead = {IDD_AHEAD, "Keys ahead", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 160, 34,
                                    "MS Sans Serif", 8, g_AheadItems, sizeof(g_AheadItems) / sizeof(g_AheadItems[0])};

const SQorDialogTemplate* const g_Dialogs[] = {&g_Log, &g_Form, &g_Note, &g_Ahead};
const SQorStringResource g_Strings[] = {{5000, "from the test module"}};

HINSTANCE Module()
{
    static HINSTANCE s_Module = [] {
        SQorResourceModule module;
        module.m_pszName = "dialog-test";
        module.m_ppDialogs = g_Dialogs;
        module.m_nDialogs = sizeof(g_Dialogs) / sizeof(g_Dialogs[0]);
        module.m_pStrings = g_Strings;
        module.m_nStrings = 1;
        return QorRegisterResources(module);
    }();
    return s_Module;
}

// Posts a key as the queue would hold it, for the control with the focus.
void PostKey(HWND to, UINT key)
{
    PostMessageA(to, WM_KEYDOWN, key, 1);
}

class CLogDialog : public CDialog {
public:
    CLogDialog() : CDialog(IDD_LOG) {}
    std::vector<CRect> m_Rects;
    UINT m_nKeyToPress = VK_RETURN;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        for (int id : {static_cast<int>(IDC_REMOVE), IDOK}) {
            CRect rect;
            GetDlgItem(id)->GetWindowRect(&rect);
            ScreenToClient(&rect);
            m_Rects.push_back(rect);
        }
        // The dialog's keys end it: Enter runs the default button, Escape cancels.
        PostKey(GetDlgItem(IDC_ERRORS)->m_hWnd, m_nKeyToPress);
        return TRUE;
    }
};

class CFormDialog : public CDialog {
public:
    CFormDialog() : CDialog(IDD_FORM) {}
    int m_nCount = 5;
    int m_nChoice = 1;
    int m_nRadio = 2;
    int m_nDraws = 0;
    UINT m_nDrawnState = 0;
    COLORREF m_DrawnPixel = CLR_INVALID;
    std::string m_sTypeIntoCount;

    class CDrawnButton : public CButton {
    public:
        CFormDialog* m_pOwner = nullptr;
        void DrawItem(LPDRAWITEMSTRUCT item) override
        {
            ++m_pOwner->m_nDraws;
            m_pOwner->m_nDrawnState = item->itemState;
            CDC* dc = CDC::FromHandle(item->hDC);
            dc->FillSolidRect(&item->rcItem, RGB(0, 128, 0));
        }
    } m_Drawn;

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Control(exchange, IDC_DRAWN, m_Drawn);
        DDX_Text(exchange, IDC_COUNT, m_nCount);
        DDV_MinMaxInt(exchange, m_nCount, 1, 10);
        DDX_CBIndex(exchange, IDC_CHOICE, m_nChoice);
        DDX_Radio(exchange, IDC_FIRST, m_nRadio);
    }
    BOOL OnInitDialog() override
    {
        m_Drawn.m_pOwner = this;
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CHOICE));
        for (const char* text : {"zero", "one", "two"})
            combo->AddString(text);
        CDialog::OnInitDialog();
        if (!m_sTypeIntoCount.empty())
            SetDlgItemText(IDC_COUNT, m_sTypeIntoCount.c_str());
        // Painting now runs WM_DRAWITEM at the parent, which hands it to the button.
        m_Drawn.UpdateWindow();
        CClientDC dc(&m_Drawn);
        m_DrawnPixel = dc.GetPixel(3, 3);
        PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
};

// Presses keys in the note box: posted ones at once, typed ones once the
// box shows with the focus. A dialog still open after two seconds (posted
// keys, which go before any timer) or after the keys' deadline (typed ones)
// ends with code 99, so a swallowed key fails the test instead of hanging it.
class CNoteDialog : public CDialog {
public:
    CNoteDialog() : CDialog(IDD_NOTE) {}
    std::vector<UINT> m_PostedKeys;
    std::string m_sXdoKeys;
    std::string m_sTextAtEnd;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        CWnd* note = GetDlgItem(IDC_NOTE);
        note->SetFocus();
        for (UINT key : m_PostedKeys)
            PostKey(note->m_hWnd, key);
        if (!m_sXdoKeys.empty())
            SetTimer(1, 50, nullptr);
        SetTimer(2, m_sXdoKeys.empty() ? 2000u : static_cast<UINT>(QorTestWaitMilliseconds()), nullptr);
        return FALSE;
    }
    afx_msg void OnTimer(UINT_PTR id)
    {
        if (id == 1 && !ToolkitWindowShown("Note", true))
            return;
        KillTimer(id);
        if (id == 1)
            XdoTool("type --delay 20 a && xdotool " + m_sXdoKeys);
        else
            EndDialog(99);
    }
    void OnOK() override
    {
        Keep();
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        Keep();
        CDialog::OnCancel();
    }
    void Keep()
    {
        CString text;
        GetDlgItemText(IDC_NOTE, text);
        m_sTextAtEnd = static_cast<const char*>(text);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNoteDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

// Keys typed while the program is busy, read once it is free: the focus
// starts on the drawn "Open" button, so the keys come in for it; a Tab then
// moves the focus to the native OK, and the Return typed after it is OK's.
// "Open" ends the dialog with its own id; a dialog still open when the keys
// have long been typed ends with 99.
class CAheadDialog : public CDialog {
public:
    CAheadDialog() : CDialog(IDD_AHEAD) {}
    std::string m_sKeys;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        GetDlgItem(IDC_OPEN)->SetFocus();
        SetTimer(1, 50, nullptr);
        SetTimer(2, static_cast<UINT>(QorTestWaitMilliseconds()), nullptr);
        return FALSE;
    }
    afx_msg void OnTimer(UINT_PTR id)
    {
        if (id == 1 && !ToolkitWindowShown("Keys ahead", true))
            return;
        KillTimer(id);
        if (id == 1)
            XdoTool("key --delay 50 " + m_sKeys); // returns once all are typed; none is read before
        else
            EndDialog(99);
    }
    afx_msg void OnOpen() { EndDialog(IDC_OPEN); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAheadDialog, CDialog)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_OPEN, OnOpen)
END_MESSAGE_MAP()

// The form as a user leaves it after choosing from its drop-down list: the
// list is clicked open and closed again, and keeps the focus. Each step
// runs once the step before has shown; the key under test then goes to the
// focused form. Ended only by the dialog's keys; a dialog still open when
// the keys have long given up ends with 99.
class CChoicePopupDialog : public CDialog {
public:
    CChoicePopupDialog() : CDialog(IDD_FORM) {}
    std::string m_sCloseKeys;
    std::string m_sKey;
    int m_nClickX = 20; // where the list is clicked open, across its field
    std::unique_ptr<CWindowKeys> m_pKeys;
    const char* WaitingFor() const
    {
        static const char* const s_Steps[] = {"the form to show and take the focus",
                                              "the list's popup to show after the click",
                                              "the list's popup to close", "the dialog to take the key"};
        return s_Steps[m_eStep];
    }

protected:
    enum { kStep = 1, kGiveUp = 2 };
    enum EStep { eShow, eOpen, eClose, eKey } m_eStep = eShow;
    BOOL OnInitDialog() override
    {
        Fill(1);
        CDialog::OnInitDialog();
        SetTimer(kStep, 50, nullptr);
        SetTimer(kGiveUp, static_cast<UINT>(QorTestWaitMilliseconds()), nullptr);
        return TRUE;
    }
    // Refilled on every choice, as forms do whose choices hang together.
    void Fill(int selected)
    {
        auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_CHOICE));
        combo->ResetContent();
        for (const char* text : {"zero", "one", "two"})
            combo->AddString(text);
        combo->SetCurSel(selected);
    }
    afx_msg void OnChoiceChanged() { Fill(static_cast<CComboBox*>(GetDlgItem(IDC_CHOICE))->GetCurSel()); }
    afx_msg void OnTimer(UINT_PTR id)
    {
        if (id == kGiveUp) {
            KillTimer(kStep);
            KillTimer(kGiveUp);
            EndDialog(99);
            return;
        }
        if (m_eStep == eShow && ToolkitWindowShown("Form", true)) {
            ClickAt(GetDlgItem(IDC_CHOICE)->m_hWnd, m_nClickX, 8);
            m_eStep = eOpen;
        } else if (m_eStep == eOpen && ToolkitPopupShown()) {
            XdoTool("key " + m_sCloseKeys);
            m_eStep = eClose;
        } else if (m_eStep == eClose && !ToolkitPopupShown()) {
            KillTimer(kStep);
            m_pKeys = std::make_unique<CWindowKeys>("^Form$", m_sKey, "", "", 0, true);
            m_eStep = eKey;
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CChoicePopupDialog, CDialog)
    ON_CBN_SELCHANGE(IDC_CHOICE, OnChoiceChanged)
    ON_WM_TIMER()
END_MESSAGE_MAP()

class CDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Module();
        AfxSetResourceHandle(nullptr);
    }
};

// The log dialog's corners in pixels: each corner maps through MulDiv with
// base units 6 x 13 (x * 6 / 4, y * 13 / 8, rounded).
TEST_F(CDialogTest, TemplateUnitsMapToPixelsCornerByCorner)
{
    CLogDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(dialog.m_Rects.size(), 2u);
    EXPECT_EQ(dialog.m_Rects[0], CRect(11, 11, 86, 34)) << "Remove at (7, 7) 50 x 14";
    EXPECT_EQ(dialog.m_Rects[1], CRect(11, 41, 86, 63)) << "Done at (7, 25) 50 x 14";
    RECT units{7, 7, 57, 21};
    QorMapTemplateRect(g_Log, &units);
    EXPECT_EQ(CRect(units), CRect(11, 11, 86, 34));
}

TEST_F(CDialogTest, EscapeCancelsAModalDialog)
{
    CLogDialog dialog;
    dialog.m_nKeyToPress = VK_ESCAPE;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_hWnd, nullptr) << "the window is gone after DoModal";
}

// Enter stays in an edit with ES_WANTRETURN; Escape still cancels the dialog.
TEST_F(CDialogTest, WantReturnEditKeepsEnterButNotEscape)
{
    struct SCase {
        std::vector<UINT> m_PostedKeys;
        int m_nResult;
    } cases[] = {
        {{VK_RETURN, VK_ESCAPE}, IDCANCEL},
        {{VK_ESCAPE}, IDCANCEL},
        {{VK_RETURN}, 99}, // Enter alone never reaches OK
    };
    for (const SCase& test : cases) {
        CNoteDialog dialog;
        dialog.m_PostedKeys = test.m_PostedKeys;
        EXPECT_EQ(dialog.DoModal(), test.m_nResult) << test.m_PostedKeys.size() << " keys";
    }
    // Real keys through the native control: Enter makes a new line, Escape cancels.
    CNoteDialog typed;
    typed.m_sXdoKeys = "key Return && xdotool type b && xdotool key Escape";
    EXPECT_EQ(typed.DoModal(), IDCANCEL);
    EXPECT_EQ(typed.m_sTextAtEnd, "a\r\nb");
}

// Keys at a drop-down list that has shown its popup: Enter runs the default
// button and Escape cancels, as from any control that does not want them.
TEST_F(CDialogTest, DialogKeysReachTheDialogFromADropDownListAfterItsPopup)
{
    struct SCase {
        const char* m_pszCloseKeys;
        const char* m_pszKey;
        int m_nResult;
    } cases[] = {{"Escape", "Return", IDOK}, {"Escape", "Escape", IDCANCEL}, {"Down Return", "Return", IDOK}};
    int clickX = 12;
    for (const SCase& test : cases) {
        CChoicePopupDialog dialog;
        dialog.m_sCloseKeys = test.m_pszCloseKeys;
        dialog.m_sKey = test.m_pszKey;
        // Each case's form opens where the last one was and can come within
        // the double-click time of its click: its own point keeps this click
        // a single one.
        dialog.m_nClickX = clickX;
        clickX += 12;
        const int result = static_cast<int>(dialog.DoModal());
        ASSERT_NE(dialog.m_pKeys, nullptr) << test.m_pszCloseKeys << ", then " << test.m_pszKey << ": waited for " << dialog.WaitingFor();
        EXPECT_TRUE(dialog.m_pKeys->Wait()) << test.m_pszCloseKeys << ", then " << test.m_pszKey << ": " << dialog.m_pKeys->Report();
        EXPECT_EQ(result, test.m_nResult) << test.m_pszCloseKeys << ", then " << test.m_pszKey << " (99: the dialog never took the key)";
    }
}

// Keys typed ahead go to the control that has the focus when the program
// reads them, as the keys before them left it.
TEST_F(CDialogTest, KeysTypedAheadGoWhereTheKeysBeforeThemMovedTheFocus)
{
    struct SCase {
        const char* m_pszKeys;
        int m_nResult;
    } cases[] = {
        {"Tab Return", IDOK},        // the Return is OK's, not "Open"'s
        {"Tab Tab Return", IDCANCEL}, // on to the native Cancel
        {"Return", IDC_OPEN},        // no Tab: "Open" keeps it
    };
    for (const SCase& test : cases) {
        CAheadDialog dialog;
        dialog.m_sKeys = test.m_pszKeys;
        EXPECT_EQ(dialog.DoModal(), test.m_nResult) << test.m_pszKeys << " (99: the dialog took no key)";
    }
}

TEST_F(CDialogTest, DataExchangeFillsTheControlsAndReadsThemBack)
{
    CFormDialog dialog;
    dialog.m_nCount = 7;
    dialog.m_nChoice = 2;
    dialog.m_nRadio = 1;
    // The dialog saves on OK without changes: the values come back the same.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nCount, 7);
    EXPECT_EQ(dialog.m_nChoice, 2);
    EXPECT_EQ(dialog.m_nRadio, 1);
    EXPECT_GT(dialog.m_nDraws, 0) << "the owner-drawn button drew through reflection";
    EXPECT_EQ(dialog.m_DrawnPixel, RGB(0, 128, 0)) << "into the button's own pixels";
}

TEST_F(CDialogTest, ValidationRefusesAndKeepsTheDialogOpen)
{
    CRecordedBoxes boxes;
    CFormDialog dialog;
    dialog.m_sTypeIntoCount = "11";
    // OK is refused (11 is outside 1 .. 10); the second post of the test cancels.
    bool cancelled = false;
    UINT_PTR timer = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR, DWORD) {
        if (HWND dialogWindow = FindWindowA(nullptr, "Form"))
            PostMessageA(dialogWindow, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    cancelled = true;
    KillTimer(nullptr, timer);
    ASSERT_EQ(CRecordedBoxes::Shown().size(), 1u);
    EXPECT_NE(CRecordedBoxes::Shown()[0].find("1 to 10"), std::string::npos) << CRecordedBoxes::Shown()[0];
    EXPECT_EQ(dialog.m_nCount, 11) << "the value read is kept, as MFC keeps it";
    EXPECT_TRUE(cancelled);
}

// A dialog inside a dialog, made from a child template as the file dialogs
// make theirs, is part of the outer one: the control focused last, in either,
// takes the keys back when the outer dialog is given the focus itself (as
// the toolkit's focus event on its frame gives it) or is activated again.
TEST_F(CDialogTest, TheOuterDialogGivesTheFocusBackIntoItsInnerDialog)
{
    static const SQorDialogItem s_OuterItems[] = {
        {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 80, 40, 14},
    };
    static const SQorDialogItem s_InnerItems[] = {
        {IDC_NOTE, "EDIT", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER, 10, 10, 60, 14},
    };
    const SQorDialogTemplate outerTemplate = {0, "Outer", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 140, 100,
                                              "MS Sans Serif", 8, s_OuterItems, 1};
    const SQorDialogTemplate innerTemplate = {0, "", WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, 0, 100, 40,
                                              "MS Sans Serif", 8, s_InnerItems, 1};
    const DLGPROC procedure = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return FALSE; };
    struct SCase {
        const char* m_pszName;
        bool m_bInnerLast; // the inner dialog's edit was focused last, else the outer's OK
        bool m_bActivate;  // the outer dialog is activated again, else focused itself
    } cases[] = {
        {"inner edit last, the outer dialog focused", true, false},
        {"inner edit last, the outer dialog activated again", true, true},
        {"outer OK last, the outer dialog focused", false, false},
        {"outer OK last, the outer dialog activated again", false, true},
    };
    for (const SCase& test : cases) {
        HWND outer = CreateDialogIndirectParamA(nullptr, &outerTemplate, nullptr, procedure, 0);
        ASSERT_NE(outer, nullptr) << "a display is needed";
        HWND inner = CreateDialogIndirectParamA(nullptr, &innerTemplate, outer, procedure, 0);
        ASSERT_NE(inner, nullptr);
        HWND other = CreateDialogIndirectParamA(nullptr, &outerTemplate, nullptr, procedure, 0);
        ASSERT_NE(other, nullptr);
        ShowWindow(other, SW_SHOW);
        ShowWindow(outer, SW_SHOW);
        SetActiveWindow(outer);
        HWND edit = GetDlgItem(inner, IDC_NOTE);
        HWND ok = GetDlgItem(outer, IDOK);
        SetFocus(test.m_bInnerLast ? ok : edit);
        SetFocus(test.m_bInnerLast ? edit : ok);
        if (test.m_bActivate) {
            // The keys go to another window, and the user comes back.
            SetActiveWindow(other);
            ASSERT_TRUE(IsChild(other, GetFocus())) << test.m_pszName;
            SetActiveWindow(outer);
        } else {
            SetFocus(outer);
        }
        EXPECT_EQ(GetFocus(), test.m_bInnerLast ? edit : ok) << test.m_pszName;
        DestroyWindow(other);
        DestroyWindow(outer);
    }
}

TEST_F(CDialogTest, UnknownTemplatesFailWithoutAWindow)
{
    CDialog dialog(IDD_MISSING);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create(IDD_MISSING));
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

TEST_F(CDialogTest, DefaultButtonIdAndModelessEndHidesTheWindow)
{
    CDialog dialog(IDD_LOG);
    ASSERT_TRUE(dialog.Create(IDD_LOG));
    EXPECT_EQ(dialog.GetDefID(), MAKELONG(IDOK, DC_HASDEFID));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.EndDialog(IDOK);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_TRUE(IsWindow(dialog.m_hWnd)) << "a modeless dialog stays until destroyed";
    CString text;
    dialog.GetDlgItemText(IDC_REMOVE, text);
    EXPECT_STREQ(text, "Remove");
    dialog.DestroyWindow();
}

TEST_F(CDialogTest, ResourceChainSearchesTheCurrentModuleFirst)
{
    EXPECT_STREQ(QorFindString(nullptr, 5000), "from the test module");
    char text[8];
    EXPECT_EQ(LoadStringA(Module(), 5000, text, sizeof(text)), 7) << "cut to the buffer";
    EXPECT_STREQ(text, "from th");
    EXPECT_EQ(LoadStringA(Module(), 5001, text, sizeof(text)), 0);
    EXPECT_EQ(QorFindDialogTemplate(Module(), IDD_FORM), &g_Form);
    EXPECT_EQ(QorFindDialogTemplate(QorProgramModule(), IDD_FORM), nullptr);
    CString loaded;
    EXPECT_TRUE(loaded.LoadString(5000));
    EXPECT_STREQ(loaded, "from the test module");
}

} // namespace
