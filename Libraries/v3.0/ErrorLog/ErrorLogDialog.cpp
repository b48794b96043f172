// The log window over the error store.
#include "ErrorLogDialog.h"

#include "ErrorLogResources.h"
#include "ErrorLongDescDialog.h"
#include "ErrorManager.h"
#include "ListHelpers.h"
#include "ReadRegistryInt.h"
#include "ResizeAnchors.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Profile section holding the three "Clear when closed" choices: OnInitDialog reads them and OnOK
// writes them.
const char kSection[] = "Error Log";

// A multiline edit control breaks lines only at "\r\n", so "a\nb" becomes "a\r\nb"; every other
// character is copied unchanged.
std::string WithCrLf(const std::string& text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c == '\n')
            result += "\r\n";
        else
            result += c;
    }
    return result;
}

} // namespace

BEGIN_MESSAGE_MAP(CErrorLogDialog, CResizingDialog)
    ON_NOTIFY(LVN_COLUMNCLICK, IDC_ERROR_LIST, OnColumnClick)
    ON_NOTIFY(NM_CLICK, IDC_ERROR_LIST, OnClickList)
    ON_WM_CLOSE()
    ON_BN_CLICKED(IDC_ERROR_REMOVE, OnRemove)
END_MESSAGE_MAP()

CErrorLogDialog::CErrorLogDialog(CWnd* parent) : CResizingDialog(IDD, parent)
{
    // The list grows in both directions with the window; the description box moves down and
    // widens.
    SetControlInfo(IDC_ERROR_LIST, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
    SetControlInfo(IDC_ERROR_DESCRIPTION, ANCHOR_MOVE_Y | ANCHOR_SIZE_X);
}

CErrorLogDialog::~CErrorLogDialog() = default;

BOOL CErrorLogDialog::CreateLog(CWnd* parent)
{
    // Set before creation, so PostNcDestroy deletes only objects created through CreateLog.
    m_bDeleteWithWindow = true;
    return CreateIndirect(QorFindDialogTemplate(QorErrorLogResourceModule(), IDD), parent);
}

void CErrorLogDialog::DoDataExchange(CDataExchange* exchange)
{
    CResizingDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_ERROR_LIST, m_list);
    DDX_Check(exchange, IDC_CLEAR_ERRORS, m_bClearErrors);
    DDX_Check(exchange, IDC_CLEAR_NOTES, m_bClearNotes);
    DDX_Check(exchange, IDC_CLEAR_WARNINGS, m_bClearWarnings);
    DDX_Text(exchange, IDC_ERROR_DESCRIPTION, m_strDescription);
}

BOOL CErrorLogDialog::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    QorCreateErrorLogFont(m_font, this);
    if (CWnd* description = GetDlgItem(IDC_ERROR_DESCRIPTION))
        description->SetFont(&m_font, TRUE);
    m_list.PrepareControl();
    // IDB_ERROR_TYPES lives in the library's module, so the resource handle is switched for the
    // load and then restored. The 48-pixel strip split into 16-pixel images gives Error 0, Note 1
    // and Warning 2, with white as the mask colour.
    HINSTANCE previous = AfxGetResourceHandle();
    AfxSetResourceHandle(QorErrorLogResourceModule());
    m_imageList.Create(IDB_ERROR_TYPES, 16, 1, RGB(255, 255, 255));
    AfxSetResourceHandle(previous);
    m_list.SetImageList(&m_imageList, LVSIL_SMALL);
    CRect listRect;
    m_list.GetWindowRect(&listRect);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_HEADERDRAGDROP |
                            LVS_EX_ONECLICKACTIVATE);
    // Widths scale with the header text. With typeWidth 30, timeWidth 28 and a 400-pixel list, the
    // description column gets 400 - 168 - 90 - 8 = 134.
    int typeWidth = m_list.GetStringWidth("Type");
    int timeWidth = m_list.GetStringWidth("Time");
    m_list.InsertColumn(0, "Type", LVCFMT_LEFT | LVCFMT_IMAGE, 3 * typeWidth);
    m_list.InsertColumn(1, "Time", LVCFMT_LEFT, 7 * timeWidth);
    m_list.InsertColumn(2, "Description test", LVCFMT_LEFT, listRect.Width() - 6 * timeWidth - 3 * typeWidth - 8);
    // The values land only in the members. They reach the check boxes when ShowMembers runs while
    // the window is hidden and calls UpdateData(FALSE).
    ReadRegistryInt(kSection, "ClearErrors", m_bClearErrors);
    ReadRegistryInt(kSection, "ClearWarnings", m_bClearWarnings);
    ReadRegistryInt(kSection, "ClearNotes", m_bClearNotes);
    return TRUE;
}

void CErrorLogDialog::ShowMembers()
{
    // Hidden, the boxes take the stored choices (as when the log is opened);
    // while it is shown, ticks the user has not applied yet stay as they are.
    if (!IsWindowVisible())
        UpdateData(FALSE);
    else
        SetDlgItemText(IDC_ERROR_DESCRIPTION, m_strDescription);
}

void CErrorLogDialog::RefreshList()
{
    // The rows are rebuilt in store order, so the old sort no longer holds. With column -1, the
    // next click on any column sorts ascending.
    m_nSortColumn = -1;
    m_bSortAscending = true;
    // Before the window exists, only the sort state is reset.
    if (m_hWnd == nullptr)
        return;
    m_list.SetRedraw(FALSE);
    m_list.DeleteAllItems();
    int widest = 0;
    if (m_pManager != nullptr) {
        const std::vector<SErrorEntry>& entries = m_pManager->GetEntries();
        for (size_t i = 0; i < entries.size(); ++i) {
            const SErrorEntry& entry = entries[i];
            // Any type other than Warning or Note, including unknown values, is shown as Error
            // with image 0.
            const char* type = "Error";
            int image = 0;
            if (entry.m_nType == SErrorEntry::Warning) {
                type = "Warning";
                image = 2;
            } else if (entry.m_nType == SErrorEntry::Note) {
                type = "Note";
                image = 1;
            }
            int row = static_cast<int>(i);
            // A state of 0 under the selected and focused mask inserts each row unselected and
            // unfocused.
            m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_STATE, row, type, 0, LVIS_SELECTED | LVIS_FOCUSED, image, 0);
            m_list.SetItemText(row, 1, entry.m_strTime.c_str());
            m_list.SetItemText(row, 2, entry.m_strMessage.c_str());
            // The item data keeps the store index, so a click still finds its entry after sorting
            // or after rows were removed from the list.
            m_list.SetItemData(row, static_cast<DWORD_PTR>(i));
            // The widest message plus 15 pixels of padding sets the description column; with no
            // entries its width becomes 0.
            widest = std::max(widest, m_list.GetStringWidth(entry.m_strMessage.c_str()) + 15);
        }
    }
    m_list.SetColumnWidth(2, widest);
    m_list.SetRedraw(TRUE);
    ShowMembers();
    Invalidate();
}

void CErrorLogDialog::OnClickList(NMHDR* header, LRESULT* result)
{
    NMITEMACTIVATE* click = reinterpret_cast<NMITEMACTIVATE*>(header);
    m_strDescription = "";
    // iItem is -1 for a click outside the rows, which leaves the description empty.
    if (click->iItem >= 0 && m_pManager != nullptr) {
        DWORD_PTR index = m_list.GetItemData(click->iItem);
        const std::vector<SErrorEntry>& entries = m_pManager->GetEntries();
        // The index is checked because the store may have shrunk since the rows were filled.
        if (index < entries.size())
            m_strDescription = WithCrLf(entries[index].m_strDescription).c_str();
    }
    ShowMembers();
    *result = 0;
}

void CErrorLogDialog::OnColumnClick(NMHDR* header, LRESULT* result)
{
    NMLISTVIEW* click = reinterpret_cast<NMLISTVIEW*>(header);
    int column = click->iSubItem;
    // Clicking the same column again reverses the order. A different column keeps the current
    // direction: after a descending sort on Time, clicking Type sorts it descending.
    if (column == m_nSortColumn)
        m_bSortAscending = !m_bSortAscending;
    SortTextItems(m_list.m_hWnd, column, m_bSortAscending, 0, -1);
    m_nSortColumn = column;
    Invalidate();
    *result = 0;
}

void CErrorLogDialog::OnRemove()
{
    // Rows are walked from the bottom, so a deletion never shifts a row not yet visited. Only the
    // list changes; the store keeps every entry, and the rows come back at the next RefreshList.
    for (int row = m_list.GetItemCount() - 1; row >= 0; --row)
        if (m_list.GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED)
            m_list.DeleteItem(row);
    ShowMembers();
    Invalidate();
}

void CErrorLogDialog::OnOK()
{
    // The ticks are read from the boxes first, so both the profile and the clearing use what the
    // user set.
    UpdateData(TRUE);
    if (CWinApp* app = AfxGetApp()) {
        char text[16];
        // Stored as decimal text, the form ReadRegistryInt reads back.
        std::snprintf(text, sizeof(text), "%d", m_bClearErrors);
        app->WriteProfileString(kSection, "ClearErrors", text);
        std::snprintf(text, sizeof(text), "%d", m_bClearWarnings);
        app->WriteProfileString(kSection, "ClearWarnings", text);
        std::snprintf(text, sizeof(text), "%d", m_bClearNotes);
        app->WriteProfileString(kSection, "ClearNotes", text);
    }
    if (m_pManager != nullptr) {
        std::vector<SErrorEntry>& entries = m_pManager->GetEntries();
        // Erase-remove over the store. Entries whose type is outside Error, Warning and Note are
        // never cleared.
        entries.erase(std::remove_if(entries.begin(), entries.end(),
                                     [this](const SErrorEntry& entry) {
                                         return (entry.m_nType == SErrorEntry::Error && m_bClearErrors) ||
                                                (entry.m_nType == SErrorEntry::Warning && m_bClearWarnings) ||
                                                (entry.m_nType == SErrorEntry::Note && m_bClearNotes);
                                     }),
                      entries.end());
    }
    QorRefreshErrorStatusBar();
    CResizingDialog::OnOK();
}

// Closing from the caption applies the choices exactly as Done does.
void CErrorLogDialog::OnClose() { OnOK(); }

void CErrorLogDialog::PostNcDestroy()
{
    // The base runs first, then the manager is told, and deletion comes last, because the members
    // are still used until then.
    CResizingDialog::PostNcDestroy();
    if (m_pManager != nullptr)
        m_pManager->OnLogDestroyed();
    if (m_bDeleteWithWindow)
        delete this;
}
