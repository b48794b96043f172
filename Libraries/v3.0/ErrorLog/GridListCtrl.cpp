// The grid list: current column keys, F2's edit request and the focus cell.
#include "GridListCtrl.h"

#include "ListHelpers.h"

BEGIN_MESSAGE_MAP(CGridListCtrl, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

CGridListCtrl::CGridListCtrl() = default;

CGridListCtrl::~CGridListCtrl() = default;

BOOL CGridListCtrl::PrepareControl()
{
    // The control is forced into report view with label editing off; F2 below sends the edit
    // request instead.
    ModifyStyle(LVS_TYPEMASK | LVS_EDITLABELS, LVS_REPORT);
    // The mask and the value carry the same two flags, so only those bits are turned on and other
    // extended styles keep their state.
    SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT,
                LVS_EX_HEADERDRAGDROP | LVS_EX_FULLROWSELECT);
    return TRUE;
}

// A display position (left to right, after any header drag) is mapped to a column index; -1 comes
// back when there is no header or the position is out of range.
int CGridListCtrl::ColumnAtPosition(int position)
{
    CHeaderCtrl* header = GetHeaderCtrl();
    if (header == nullptr || position < 0 || position >= header->GetItemCount())
        return -1;
    return header->OrderToIndex(position);
}

void CGridListCtrl::MoveCurrentColumn(int position)
{
    // The current column is stored as a display position, so it follows what the user sees after
    // columns are reordered.
    m_nCurrentColumn = position;
    int column = ColumnAtPosition(position);
    if (column >= 0)
        MakeColumnVisible(m_hWnd, column);
    // Only the focused row draws the focus cell, so only its bounds are repainted.
    int focused = GetNextItem(-1, LVNI_FOCUSED);
    CRect row;
    if (focused >= 0 && GetItemRect(focused, &row, LVIR_BOUNDS))
        InvalidateRect(&row);
}

BOOL CGridListCtrl::PreTranslateMessage(MSG* msg)
{
    // Only key presses while the list itself has focus are handled here; everything else goes to
    // the base class.
    if (msg->message != WM_KEYDOWN || ::GetFocus() != m_hWnd)
        return CListCtrl::PreTranslateMessage(msg);
    CHeaderCtrl* header = GetHeaderCtrl();
    // last is the highest display position, or -1 when there is no header or no column.
    int last = header != nullptr ? header->GetItemCount() - 1 : -1;
    switch (msg->wParam) {
    case VK_LEFT:
        // A value of -1 means no current column. Left at -1 stays there with no repaint, and Left
        // at 0 moves to -1 and repaints the focused row.
        if (m_nCurrentColumn - 1 < -1) {
            m_nCurrentColumn = -1;
            return TRUE;
        }
        MoveCurrentColumn(m_nCurrentColumn - 1);
        return TRUE;
    case VK_RIGHT:
        // With three columns, last is 2: Right at 2 stays, and Right at 1 moves to 2 and scrolls
        // it into view. Both arrow keys return TRUE, so the list never receives them.
        if (m_nCurrentColumn + 1 > last) {
            m_nCurrentColumn = last;
            return TRUE;
        }
        MoveCurrentColumn(m_nCurrentColumn + 1);
        return TRUE;
    case VK_F2: {
        int focused = GetNextItem(-1, LVNI_FOCUSED);
        // F2 builds an LVN_BEGINLABELEDIT notification for the focused row and the current column
        // and sends it to the parent; the key is then passed on as usual.
        if (m_nCurrentColumn != -1 && focused >= 0) {
            int column = ColumnAtPosition(m_nCurrentColumn);
            CString text = GetItemText(focused, column);
            NMLVDISPINFO info{};
            info.hdr.hwndFrom = m_hWnd;
            info.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
            info.hdr.code = LVN_BEGINLABELEDIT;
            info.item.mask = LVIF_TEXT;
            info.item.iItem = focused;
            info.item.iSubItem = column;
            // pszText points into the local CString, so it is valid only during the synchronous
            // SendMessage below.
            info.item.pszText = const_cast<char*>(static_cast<const char*>(text));
            info.item.cchTextMax = text.GetLength();
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
        }
        return CListCtrl::PreTranslateMessage(msg);
    }
    default:
        return CListCtrl::PreTranslateMessage(msg);
    }
}

void CGridListCtrl::OnLButtonDown(UINT flags, CPoint point) { CListCtrl::OnLButtonDown(flags, point); }

void CGridListCtrl::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    QorFocusBeforeScroll(m_hWnd);
    CListCtrl::OnHScroll(code, position, bar);
}

void CGridListCtrl::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    QorFocusBeforeScroll(m_hWnd);
    CListCtrl::OnVScroll(code, position, bar);
}

void CGridListCtrl::OnCustomDraw(NMHDR* header, LRESULT* result)
{
    NMLVCUSTOMDRAW* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
    *result = CDRF_DODEFAULT;
    // Item notifications are asked for on every row, but subitem ones only on the focused row, so
    // other rows draw by default.
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *result = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        *result = (draw->nmcd.uItemState & CDIS_FOCUS) ? CDRF_NOTIFYSUBITEMDRAW : CDRF_DODEFAULT;
        return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM:
        *result = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
        return;
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM: {
        int item = static_cast<int>(draw->nmcd.dwItemSpec);
        // Only the cell of the focused row under the current column is painted here, and the
        // default drawing is skipped for it.
        if ((GetItemState(item, LVIS_FOCUSED) & LVIS_FOCUSED) && m_nCurrentColumn >= 0 &&
            draw->iSubItem == ColumnAtPosition(m_nCurrentColumn)) {
            DrawFocusCell(draw);
            *result = CDRF_SKIPDEFAULT;
        }
        return;
    }
    default:
        return;
    }
}

void CGridListCtrl::DrawFocusCell(NMLVCUSTOMDRAW* draw)
{
    int item = static_cast<int>(draw->nmcd.dwItemSpec);
    int column = draw->iSubItem;
    CRect bounds;
    // The row bounds give the cell's top and bottom, and the draw rectangle gives its sides.
    GetItemRect(item, &bounds, LVIR_BOUNDS);
    CRect cell = draw->nmcd.rc;
    cell.top = bounds.top;
    cell.bottom = bounds.bottom;
    // For column 0 the label rectangle gives the sides; other columns shift the draw rectangle by
    // the row's left edge.
    if (column == 0) {
        CRect label;
        GetItemRect(item, &label, LVIR_LABEL);
        cell.left = label.left;
        cell.right = label.right;
    } else {
        cell.OffsetRect(bounds.left, 0);
    }
    CDC* dc = CDC::FromHandle(draw->nmcd.hdc);
    dc->FillSolidRect(&cell, ::GetSysColor(COLOR_BTNFACE));
    CSize blank = dc->GetTextExtent(" ", 1);
    CRect text = cell;
    // The text is inset by two blank widths on each side, clipped with an ellipsis.
    text.DeflateRect(2 * blank.cx, 0);
    CString cellText = GetItemText(item, column);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    dc->DrawText(cellText, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // Two nested frames make the cell look sunken: the outer one has a shadow at top-left and the
    // face colour at bottom-right, and the inner one has a dark shadow at top-left and a highlight
    // at bottom-right.
    dc->Draw3dRect(&cell, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNFACE));
    cell.DeflateRect(1, 1);
    dc->Draw3dRect(&cell, ::GetSysColor(COLOR_3DDKSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
}
