// The font dialog from a template of its own, and its installation at the
// toolkit's start.
#include "QorFontChooser.h"

#include "QorFontChooserModel.h"
#include "QorMfc.h"
#include "QorWgl.h"

#include <wx/fontenum.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The order is the style index OnInitDialog and OnOK compute: bit 2 means bold and bit 1 means
// italic, so index 3 is "Bold Italic".
const char* const kStyles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
// The listed sizes are only suggestions. The size box is a CBS_DROPDOWN with an edit field, so any
// text can be typed and OnOK parses it.
const char* const kSizes[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
const UINT kNoId = 0xFFFF;
// lfWeight at or above this counts as bold when the initial style is picked, so 600 and 700 both
// open as bold.
const LONG kBoldFrom = 600;

const SQorDialogItem g_Items[] = {
    {kNoId, "STATIC", "&Font:", SS_LEFT, 7, 7, 98, 9},
    {IDC_QOR_FONT_FACE, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 7, 17, 98, 120},
    {kNoId, "STATIC", "Font st&yle:", SS_LEFT, 110, 7, 74, 9},
    {IDC_QOR_FONT_STYLE, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 110, 17, 74, 70},
    {kNoId, "STATIC", "&Size:", SS_LEFT, 189, 7, 40, 9},
    {IDC_QOR_FONT_SIZE, "COMBOBOX", "", CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 189, 17, 40, 120},
    {kNoId, "BUTTON", "Effects", BS_GROUPBOX | WS_GROUP, 7, 38, 98, 72},
    {IDC_QOR_FONT_STRIKEOUT, "BUTTON", "Stri&keout", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 13, 50, 80, 10},
    {IDC_QOR_FONT_UNDERLINE, "BUTTON", "&Underline", BS_AUTOCHECKBOX | WS_TABSTOP, 13, 63, 80, 10},
    {kNoId, "STATIC", "&Color:", SS_LEFT, 13, 78, 80, 9},
    {IDC_QOR_FONT_COLOR, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 13, 88, 86, 120},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 236, 17, 44, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 236, 35, 44, 14},
};

// The dialog is built from g_Items at run time, with its item count taken from the array so the
// two cannot drift apart.
const SQorDialogTemplate g_Template = {0,
                                       "Font",
                                       DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                       0,
                                       0,
                                       287,
                                       117,
                                       "MS Sans Serif",
                                       8,
                                       g_Items,
                                       sizeof(g_Items) / sizeof(g_Items[0])};

// Face names come back from the toolkit as UTF-8 std::strings. QorFontDialogFaces drops the empty
// ones and those too long for a LOGFONT.
std::vector<std::string> InstalledFamilies()
{
    std::vector<std::string> families;
    for (const wxString& name : wxFontEnumerator::GetFacenames())
        families.push_back(std::string(name.utf8_str()));
    return families;
}

// Edits the caller's CHOOSEFONTA in place through a reference, so the record must outlive the
// modal loop. The m_Initial members remember what the dialog opened with, so OnOK can tell
// untouched controls from changed ones.
class CQorFontDialog : public CDialog {
public:
    explicit CQorFontDialog(CHOOSEFONTA& record) : m_Record(record)
    {
        InitModalIndirect(&g_Template, CWnd::FromHandle(record.hwndOwner));
    }

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        const LOGFONTA& font = *m_Record.lpLogFont;
        char face[LF_FACESIZE + 1] = {};
        // The buffer is one byte longer than lfFaceName, so a name filling all LF_FACESIZE bytes
        // without a terminator still ends in a zero.
        std::memcpy(face, font.lfFaceName, LF_FACESIZE);
        m_sInitialFace = face;

        for (const std::string& name : QorFontDialogFaces(InstalledFamilies()))
            AddItem(IDC_QOR_FONT_FACE, name.c_str());
        // A start index of -1 searches the list from its top.
        int found = static_cast<int>(SendDlgItemMessage(IDC_QOR_FONT_FACE, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                        reinterpret_cast<LPARAM>(m_sInitialFace.c_str())));
        // A face the list lacks is still offered, so OK unchanged keeps it.
        if (found < 0 && !m_sInitialFace.empty())
            found = static_cast<int>(SendDlgItemMessage(IDC_QOR_FONT_FACE, CB_INSERTSTRING, 0,
                                                        reinterpret_cast<LPARAM>(m_sInitialFace.c_str())));
        // With an empty initial face that the list lacks, found stays -1 and no face is selected.
        // OnOK then leaves lfFaceName as it was.
        SendDlgItemMessage(IDC_QOR_FONT_FACE, CB_SETCURSEL, static_cast<WPARAM>(found), 0);

        for (const char* style : kStyles)
            AddItem(IDC_QOR_FONT_STYLE, style);
        // For example, lfWeight 700 with lfItalic set gives 2 + 1 = 3, "Bold Italic". Weight 400
        // without italic gives 0.
        m_nInitialStyle = (font.lfWeight >= kBoldFrom ? 2 : 0) + (font.lfItalic ? 1 : 0);
        SendDlgItemMessage(IDC_QOR_FONT_STYLE, CB_SETCURSEL, static_cast<WPARAM>(m_nInitialStyle), 0);

        for (const char* size : kSizes)
            AddItem(IDC_QOR_FONT_SIZE, size);
        m_fInitialPoints = QorPointsFromHeight(font.lfHeight);
        // A height of 0 opens with an empty size box. Otherwise -16 gives 12 points and shows
        // "12".
        m_sInitialSize = font.lfHeight != 0 ? QorPointSizeText(m_fInitialPoints) : std::string();
        SetDlgItemText(IDC_QOR_FONT_SIZE, m_sInitialSize.c_str());

        CheckDlgButton(IDC_QOR_FONT_STRIKEOUT, font.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_QOR_FONT_UNDERLINE, font.lfUnderline ? BST_CHECKED : BST_UNCHECKED);

        for (const SQorNamedColor& color : QorFontDialogColors())
            AddItem(IDC_QOR_FONT_COLOR, color.m_pszName);
        int colorIndex = QorFontDialogColorIndex(m_Record.rgbColors);
        if (colorIndex < 0)
            colorIndex = AddItem(IDC_QOR_FONT_COLOR, "Custom");
        SendDlgItemMessage(IDC_QOR_FONT_COLOR, CB_SETCURSEL, static_cast<WPARAM>(colorIndex), 0);
        return TRUE;
    }

    void OnOK() override
    {
        CString sizeText;
        GetDlgItemText(IDC_QOR_FONT_SIZE, sizeText);
        double points = m_fInitialPoints;
        // Untouched text reuses the points the dialog opened with instead of parsing again. A
        // height of 0 always needs a typed size, because the empty box fails to parse.
        if (std::string(sizeText) != m_sInitialSize || m_Record.lpLogFont->lfHeight == 0) {
            if (!QorParsePointSize(std::string(sizeText), points)) {
                MessageBox("Size must be a number.", "Font", MB_OK | MB_ICONINFORMATION);
                GetDlgItem(IDC_QOR_FONT_SIZE)->SetFocus();
                return;
            }
        }
        LOGFONTA& font = *m_Record.lpLogFont;
        int face = Selection(IDC_QOR_FONT_FACE);
        if (face >= 0) {
            char name[LF_FACESIZE] = {};
            int length = static_cast<int>(SendDlgItemMessage(IDC_QOR_FONT_FACE, CB_GETLBTEXTLEN, static_cast<WPARAM>(face), 0));
            // The length must leave room for the terminator in the zeroed buffer. Copying the
            // whole buffer also clears the old name's trailing bytes.
            if (length > 0 && length < LF_FACESIZE) {
                SendDlgItemMessage(IDC_QOR_FONT_FACE, CB_GETLBTEXT, static_cast<WPARAM>(face), reinterpret_cast<LPARAM>(name));
                std::memcpy(font.lfFaceName, name, LF_FACESIZE);
            }
        }
        // For example, 12 points becomes -16 and 10 points becomes -13.
        font.lfHeight = QorHeightFromPoints(points);
        int style = Selection(IDC_QOR_FONT_STYLE);
        // An unchanged style keeps weights the dialog has no name for (650, say).
        if (style >= 0 && style != m_nInitialStyle) {
            font.lfWeight = (style & 2) ? FW_BOLD : FW_NORMAL;
            font.lfItalic = (style & 1) ? TRUE : FALSE;
        }
        font.lfUnderline = IsDlgButtonChecked(IDC_QOR_FONT_UNDERLINE) == BST_CHECKED ? TRUE : FALSE;
        font.lfStrikeOut = IsDlgButtonChecked(IDC_QOR_FONT_STRIKEOUT) == BST_CHECKED ? TRUE : FALSE;
        // Rounded to tenths, so 11.25 points gives 113.
        m_Record.iPointSize = QorTenthsOfPoints(points);
        int color = Selection(IDC_QOR_FONT_COLOR);
        const std::vector<SQorNamedColor>& colors = QorFontDialogColors();
        // The "Custom" entry sits past the sixteen standard colours, so choosing it leaves
        // rgbColors as it was.
        if (color >= 0 && static_cast<size_t>(color) < colors.size())
            m_Record.rgbColors = colors[static_cast<size_t>(color)].m_Color;
        EndDialog(IDOK);
    }

private:
    int AddItem(int id, const char* text)
    {
        return static_cast<int>(SendDlgItemMessage(id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
    }
    int Selection(int id) { return static_cast<int>(SendDlgItemMessage(id, CB_GETCURSEL, 0, 0)); }

    CHOOSEFONTA& m_Record;
    std::string m_sInitialFace;
    std::string m_sInitialSize;
    double m_fInitialPoints = 0.0;
    int m_nInitialStyle = 0;
};

// Invalidates the owner's whole client area with erase.
void RedrawOwner(HWND owner) { ::InvalidateRect(owner, nullptr, TRUE); }

QorChooseFontFunction g_pPreviousChooser = nullptr;
QorRedrawOwnerFunction g_pPreviousRedraw = nullptr;

// Keeps the chooser and redraw functions that were set before, so uninstalling can put them back.
void InstallFontChooser()
{
    g_pPreviousChooser = QorSetFontChooser(QorChooseFontDialog);
    g_pPreviousRedraw = QorSetFontOwnerRedraw(RedrawOwner);
}

void UninstallFontChooser()
{
    QorSetFontChooser(g_pPreviousChooser);
    QorSetFontOwnerRedraw(g_pPreviousRedraw);
}

// Its constructor runs during static initialisation, registering the install and uninstall pair
// before the toolkit starts.
struct SInstallAtLoad {
    SInstallAtLoad() { QorAddToolkitHooks(InstallFontChooser, UninstallFontChooser); }
} g_InstallAtLoad;

} // namespace

BOOL QorChooseFontDialog(CHOOSEFONTA* record)
{
    // Without a record, a LOGFONT to edit or a running toolkit, no dialog opens and nothing is
    // written.
    if (!record || !record->lpLogFont || !QorToolkitRunning())
        return FALSE;
    CQorFontDialog dialog(*record);
    return dialog.DoModal() == IDOK ? TRUE : FALSE;
}
