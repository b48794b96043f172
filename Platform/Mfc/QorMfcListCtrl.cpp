// CListCtrl.
#include "QorMfcListCtrl.h"

#include "QorMfcEdit.h"
#include "QorMfcTemporaries.h"

#include <vector>

// Wraps a list-view window. The convenience overloads fill an LVITEMA or LVCOLUMNA and pass it to
// the pointer overloads. The getters send LVM_ messages and wrap returned windows and image lists
// as temporaries. Selection iteration encodes an item index as a POSITION, and GetItemText grows
// its buffer until the text fits.
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
// Registers a CListCtrl maker for the list-view class name during static initialisation.
const bool g_bTemporary = (QorRegisterTemporaryWndClass(WC_LISTVIEWA, []() -> CWnd* { return new CListCtrl(); }), true);
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(WC_LISTVIEWA, "", style, rect, parent, id);
}

BOOL CListCtrl::CreateEx(DWORD exStyle, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::CreateEx(exStyle, WC_LISTVIEWA, "", style, rect, parent, id);
}

int CListCtrl::InsertItem(int item, const char* text)
{
    return InsertItem(LVIF_TEXT, item, text, 0, 0, 0, 0);
}

int CListCtrl::InsertItem(int item, const char* text, int image)
{
    return InsertItem(LVIF_TEXT | LVIF_IMAGE, item, text, 0, 0, image, 0);
}

// The control reads only the fields that mask names; the result is the new index, or -1.
int CListCtrl::InsertItem(UINT mask, int item, const char* text, UINT state, UINT stateMask, int image, LPARAM param)
{
    LVITEMA data{};
    data.mask = mask;
    data.iItem = item;
    data.pszText = const_cast<char*>(text);
    data.state = state;
    data.stateMask = stateMask;
    data.iImage = image;
    data.lParam = param;
    return InsertItem(&data);
}

BOOL CListCtrl::SetItem(int item, int subItem, UINT mask, const char* text, int image, UINT state, UINT stateMask,
                        LPARAM param)
{
    LVITEMA data{};
    data.mask = mask;
    data.iItem = item;
    data.iSubItem = subItem;
    data.pszText = const_cast<char*>(text);
    data.iImage = image;
    data.state = state;
    data.stateMask = stateMask;
    data.lParam = param;
    return SetItem(&data);
}

// LVM_SETITEMTEXTA reads only iSubItem and pszText, with the item index in wParam.
BOOL CListCtrl::SetItemText(int item, int subItem, const char* text)
{
    LVITEMA data{};
    data.iSubItem = subItem;
    data.pszText = const_cast<char*>(text);
    return static_cast<BOOL>(Send(LVM_SETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&data)));
}

CString CListCtrl::GetItemText(int item, int subItem) const
{
    // Texts of any length: grow the buffer until the text fits.
    std::vector<char> buffer(256);
    for (;;) {
        LVITEMA data{};
        data.iSubItem = subItem;
        data.pszText = buffer.data();
        data.cchTextMax = static_cast<int>(buffer.size());
        int length = static_cast<int>(Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&data)));
        // A reply of the buffer size minus 1 may mean truncation, so the buffer grows fourfold and
        // the call repeats. With 256 chars, a 300-char text returns 255, the buffer becomes 1024,
        // and the next reply of 300 is below 1023, so the text is returned.
        if (length < static_cast<int>(buffer.size()) - 1)
            return CString(buffer.data());
        buffer.resize(buffer.size() * 4);
    }
}

// Copies at most length - 1 chars plus a terminator and returns the count copied.
int CListCtrl::GetItemText(int item, int subItem, char* text, int length) const
{
    LVITEMA data{};
    data.iSubItem = subItem;
    data.pszText = text;
    data.cchTextMax = length;
    return static_cast<int>(Send(LVM_GETITEMTEXTA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&data)));
}

BOOL CListCtrl::SetItemData(int item, DWORD_PTR data)
{
    return SetItem(item, 0, LVIF_PARAM, nullptr, 0, 0, 0, static_cast<LPARAM>(data));
}

DWORD_PTR CListCtrl::GetItemData(int item) const
{
    LVITEMA data{};
    data.mask = LVIF_PARAM;
    data.iItem = item;
    // A failed lookup and stored data of 0 both give 0.
    return GetItem(&data) ? static_cast<DWORD_PTR>(data.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int item, UINT state, UINT mask)
{
    LVITEMA data{};
    data.state = state;
    data.stateMask = mask;
    return SetItemState(item, &data);
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const
{
    int first = GetNextItem(-1, LVNI_SELECTED);
    // Stores index + 1, so that no selection (-1) becomes a null POSITION.
    return reinterpret_cast<POSITION>(static_cast<intptr_t>(first + 1));
}

// Returns the item that position names and advances position to the next selected item, null after
// the last. With items 2 and 5 selected, the start is 3; the first call returns 2 and sets 6, the
// second returns 5 and sets null.
int CListCtrl::GetNextSelectedItem(POSITION& position) const
{
    int item = static_cast<int>(reinterpret_cast<intptr_t>(position)) - 1;
    int next = GetNextItem(item, LVNI_SELECTED);
    position = reinterpret_cast<POSITION>(static_cast<intptr_t>(next + 1));
    return item;
}

int CListCtrl::InsertColumn(int column, const char* heading, int format, int width, int subItem)
{
    LVCOLUMNA data{};
    data.mask = LVCF_TEXT | LVCF_FMT;
    data.pszText = const_cast<char*>(heading);
    data.fmt = format;
    if (width != -1) {
        data.mask |= LVCF_WIDTH;
        data.cx = width;
    }
    if (subItem != -1) {
        data.mask |= LVCF_SUBITEM;
        data.iSubItem = subItem;
    }
    return InsertColumn(column, &data);
}

BOOL CListCtrl::GetColumnOrderArray(int* order, int count)
{
    // A negative count asks the header how many columns there are; without a header the count is
    // 0.
    if (count < 0) {
        CHeaderCtrl* header = GetHeaderCtrl();
        count = header ? header->GetItemCount() : 0;
    }
    return static_cast<BOOL>(Send(LVM_GETCOLUMNORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    return static_cast<CHeaderCtrl*>(CWnd::FromHandle(reinterpret_cast<HWND>(Send(LVM_GETHEADER, 0, 0))));
}

CImageList* CListCtrl::SetImageList(CImageList* list, int which)
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(
        Send(LVM_SETIMAGELIST, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(list ? list->m_hImageList : nullptr))));
}

CImageList* CListCtrl::GetImageList(int which) const
{
    return CImageList::FromHandle(reinterpret_cast<HIMAGELIST>(Send(LVM_GETIMAGELIST, static_cast<WPARAM>(which), 0)));
}

BOOL CListCtrl::GetItemRect(int item, LPRECT rect, UINT code) const
{
    if (!rect)
        return FALSE;
    // LVM_GETITEMRECT reads which part to measure from the left field.
    rect->left = static_cast<LONG>(code);
    return static_cast<BOOL>(Send(LVM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(rect)));
}

BOOL CListCtrl::GetSubItemRect(int item, int subItem, int code, CRect& rect) const
{
    // LVM_GETSUBITEMRECT reads the part from left and the subitem from top; rect changes only on
    // success.
    RECT data{code, subItem, 0, 0};
    BOOL done = static_cast<BOOL>(Send(LVM_GETSUBITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&data)));
    if (done)
        rect = data;
    return done;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const
{
    LVHITTESTINFO test{};
    test.pt = point;
    int item = HitTest(&test);
    if (flags)
        *flags = test.flags;
    return item;
}

CEdit* CListCtrl::EditLabel(int item)
{
    // The control replies with its label edit window, or a null handle if editing does not start.
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(Send(LVM_EDITLABELA, static_cast<WPARAM>(item), 0))));
}

CEdit* CListCtrl::GetEditControl() const
{
    return static_cast<CEdit*>(CWnd::FromHandle(reinterpret_cast<HWND>(Send(LVM_GETEDITCONTROL, 0, 0))));
}

// Empty, for subclasses to override in owner-drawn list controls.
void CListCtrl::DrawItem(LPDRAWITEMSTRUCT) {}
