// The preset picker's items: a picture at the left, vertically centred on
// the tallest picture, and the item's text beside the widest one.
#include "BitmapPickerCombo.h"

#include <string>

CBitmapPickerCombo::CBitmapPickerCombo() : m_nItemWidth(0), m_nItemHeight(0) {}

CBitmapPickerCombo::~CBitmapPickerCombo() = default;

int CBitmapPickerCombo::AddBitmapItem(const CBitmap* bitmap, const char* text)
{
    int index = CComboBox::AddString(text ? text : "");
    if (index < 0)
        return index;
    SetItemDataPtr(index, const_cast<CBitmap*>(bitmap));
    if (bitmap) {
        BITMAP info{};
        if (const_cast<CBitmap*>(bitmap)->GetBitmap(&info)) {
            if (info.bmWidth > m_nItemWidth)
                m_nItemWidth = info.bmWidth;
            if (info.bmHeight > m_nItemHeight)
                m_nItemHeight = info.bmHeight;
        }
    }
    UINT height = static_cast<UINT>(m_nItemHeight + 6);
    SetItemHeight(-1, height);
    for (int i = 0; i < GetCount(); ++i)
        SetItemHeight(i, height);
    return index;
}

int CBitmapPickerCombo::AddString(const char*) { return -1; }
int CBitmapPickerCombo::InsertString(int, const char*) { return -1; }
int CBitmapPickerCombo::DeleteString(UINT) { return -1; }

void CBitmapPickerCombo::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    item->itemWidth = static_cast<UINT>(m_nItemWidth + 2);
    item->itemHeight = static_cast<UINT>(m_nItemHeight + 2);
}

void CBitmapPickerCombo::DrawItem(LPDRAWITEMSTRUCT item)
{
    CDC* dc = CDC::FromHandle(item->hDC);
    if (!dc)
        return;
    CRect rect(item->rcItem);
    const CBitmap* bitmap = nullptr;
    std::string text;
    if (static_cast<int>(item->itemID) >= 0 && static_cast<int>(item->itemID) < GetCount()) {
        bitmap = reinterpret_cast<const CBitmap*>(item->itemData);
        CString itemText;
        GetLBText(static_cast<int>(item->itemID), itemText);
        text = static_cast<const char*>(itemText);
    }
    const char* shown = text.empty() ? nullptr : text.c_str();

    if (!IsWindowEnabled()) {
        CPen pen;
        CBrush brush;
        pen.CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
        brush.CreateSolidBrush(RGB(192, 192, 192));
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        DrawContent(*dc, rect, bitmap, shown);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        return;
    }

    if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
        bool selected = (item->itemState & ODS_SELECTED) != 0;
        COLORREF fill = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        CPen pen;
        CBrush brush;
        pen.CreatePen(PS_SOLID, 1, fill);
        brush.CreateSolidBrush(fill);
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        dc->Rectangle(&rect);
        dc->SetBkColor(fill);
        dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawContent(*dc, rect, bitmap, shown);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    if (item->itemAction & ODA_FOCUS)
        dc->DrawFocusRect(&rect);
}

void CBitmapPickerCombo::DrawContent(CDC& dc, const CRect& rect, const CBitmap* bitmap, const char* text)
{
    // No picture: nothing for this item (null or -1 as its data).
    if (!bitmap || reinterpret_cast<intptr_t>(bitmap) == -1)
        return;
    BITMAP info{};
    if (!const_cast<CBitmap*>(bitmap)->GetBitmap(&info))
        return;
    CDC memory;
    if (!memory.CreateCompatibleDC(&dc))
        return;
    CBitmap* old = memory.SelectObject(const_cast<CBitmap*>(bitmap));
    if (text) {
        int top = (rect.top + rect.bottom) / 2 - m_nItemHeight / 2;
        dc.BitBlt(rect.left + 2, top, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
        CRect textRect(rect);
        textRect.left += m_nItemWidth + 4;
        dc.DrawText(text, -1, &textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    } else {
        int left = (rect.left + rect.right - info.bmWidth) / 2;
        int top = (rect.top + rect.bottom - info.bmHeight) / 2;
        dc.BitBlt(left, top, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    }
    memory.SelectObject(old);
}

LRESULT CBitmapPickerCombo::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CB_SETCURSEL: {
        int index = static_cast<int>(wParam);
        CComboBox::WindowProc(message, wParam, lParam);
        m_nSelection = (index >= 0 && index < GetCount()) ? index : -1;
        Invalidate(FALSE);
        return m_nSelection >= 0 ? m_nSelection : CB_ERR;
    }
    case CB_GETCURSEL:
        return m_nSelection;
    case CB_RESETCONTENT:
        m_nSelection = -1;
        break;
    case WM_PAINT:
        PaintField();
        return 0;
    case WM_LBUTTONDOWN:
        if (IsWindowEnabled())
            ChooseFromMenu();
        return 0;
    default:
        break;
    }
    return CComboBox::WindowProc(message, wParam, lParam);
}

void CBitmapPickerCombo::PaintField()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(IsWindowEnabled() ? COLOR_WINDOW : COLOR_3DFACE));
    dc.DrawEdge(&client, EDGE_SUNKEN, BF_RECT);
    // The drop-down arrow at the right.
    int arrowX = client.right - 10, arrowY = client.top + client.Height() / 2 - 2;
    for (int row = 0; row < 4; ++row)
        dc.FillSolidRect(arrowX - 3 + row, arrowY + row, 7 - 2 * row, 1, GetSysColor(COLOR_WINDOWTEXT));
    CRect field(client.left + 2, client.top + 2, client.right - 18, client.bottom - 2);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_COMBOBOX;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID());
    item.itemID = static_cast<UINT>(m_nSelection);
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = 0;
    item.hwndItem = m_hWnd;
    item.hDC = dc.GetSafeHdc();
    item.rcItem = field;
    item.itemData = m_nSelection >= 0 ? static_cast<ULONG_PTR>(GetItemData(m_nSelection)) : 0;
    DrawItem(&item);
}

void CBitmapPickerCombo::ChooseFromMenu()
{
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    for (int i = 0; i < GetCount(); ++i) {
        CString text;
        GetLBText(i, text);
        menu.AppendMenu(MF_STRING | (i == m_nSelection ? MF_CHECKED : 0u), static_cast<UINT_PTR>(i + 1), text);
    }
    CRect window;
    GetWindowRect(&window);
    int chosen = static_cast<int>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY, window.left, window.bottom, this));
    if (chosen <= 0 || chosen - 1 == m_nSelection)
        return;
    SetCurSel(chosen - 1);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), CBN_SELCHANGE), reinterpret_cast<LPARAM>(m_hWnd));
}
