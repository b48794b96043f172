// The preset picker's items: a picture at the left, vertically centred on
// the tallest picture, and the item's text beside the widest one.
#include "BitmapPickerCombo.h"

#include <algorithm>
#include <cstring>
#include <string>

// Both sizes start at zero and only grow, each to the largest picture added so far.
CBitmapPickerCombo::CBitmapPickerCombo() : m_nItemWidth(0), m_nItemHeight(0) {}

CBitmapPickerCombo::~CBitmapPickerCombo() = default;

// This calls CComboBox::AddString directly, because this class's own AddString refuses every
// string.
int CBitmapPickerCombo::AddBitmapItem(const CBitmap* bitmap, const char* text)
{
    int index = CComboBox::AddString(text ? text : "");
    if (index < 0)
        return index;
    // The combo box keeps only the pointer. The dialog loads the bitmaps and deletes them in its
    // destructor.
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
    // Every item and the selection field (index -1) get the tallest picture's height plus 6. For
    // example, pictures 32 and 48 pixels high make every item 54.
    UINT height = static_cast<UINT>(m_nItemHeight + 6);
    SetItemHeight(-1, height);
    for (int i = 0; i < GetCount(); ++i)
        SetItemHeight(i, height);
    return index;
}

// These return -1, the combo box's error value, so items cannot be added or removed without their
// picture.
int CBitmapPickerCombo::AddString(const char*) { return -1; }
int CBitmapPickerCombo::InsertString(int, const char*) { return -1; }
int CBitmapPickerCombo::DeleteString(UINT) { return -1; }

void CBitmapPickerCombo::MeasureItem(LPMEASUREITEMSTRUCT item)
{
    // A 2-pixel margin on top of the largest picture.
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
    // An item id outside the list, such as -1 for an empty selection field, leaves no picture and
    // no text.
    if (static_cast<int>(item->itemID) >= 0 && static_cast<int>(item->itemID) < GetCount()) {
        bitmap = reinterpret_cast<const CBitmap*>(item->itemData);
        CString itemText;
        GetLBText(static_cast<int>(item->itemID), itemText);
        text = static_cast<const char*>(itemText);
    }
    // Empty text becomes null, which makes DrawContent centre the picture alone.
    const char* shown = text.empty() ? nullptr : text.c_str();
    const bool field = (item->itemState & ODS_COMBOBOXEDIT) != 0;

    // A disabled box draws only its content, with no background and no focus frame.
    if (!IsWindowEnabled()) {
        CPen pen;
        CBrush brush;
        pen.CreatePen(PS_SOLID, 1, RGB(192, 192, 192));
        brush.CreateSolidBrush(RGB(192, 192, 192));
        CPen* oldPen = dc->SelectObject(&pen);
        CBrush* oldBrush = dc->SelectObject(&brush);
        DrawContent(*dc, rect, bitmap, shown, field);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
        return;
    }

    // The pen has the fill colour, so the rectangle paints a background with no visible border.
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
        DrawContent(*dc, rect, bitmap, shown, field);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    // The focus rectangle is drawn whether the action is a focus change alone or comes together
    // with a full redraw.
    if (item->itemAction & ODA_FOCUS)
        dc->DrawFocusRect(&rect);
}

// Without a picture nothing is drawn, not even the text.
void CBitmapPickerCombo::DrawContent(CDC& dc, const CRect& rect, const CBitmap* bitmap, const char* text, bool field)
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
        // Pictures are centred on the tallest picture's height. For example, a row from 0 to 30
        // with pictures 24 high gives top = 15 - 12 = 3.
        int top = (rect.top + rect.bottom) / 2 - m_nItemHeight / 2;
        CRect textRect(rect);
        textRect.left += m_nItemWidth + 4;
        // The selection field is narrower than the open list: where a name
        // would be cut there, the picture gives up width (down to half of
        // it) so that the whole name shows.
        int width = info.bmWidth;
        const int textWidth = dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
        // For example, with a row from 0 to 150 and widest picture 48, the text starts at 52. A
        // name 120 wide then overflows by 22, so in the field the picture shrinks by min(22, 24) =
        // 22 and the text starts at 30.
        const int overflow = textRect.left + textWidth - rect.right;
        if (field && overflow > 0) {
            const int narrower = std::min(overflow, info.bmWidth / 2);
            width -= narrower;
            textRect.left -= narrower;
        }
        // A picture at its own width is copied as is. A narrowed one is squeezed horizontally to
        // the new width at its full height.
        if (width == info.bmWidth)
            dc.BitBlt(rect.left + 2, top, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
        else
            dc.StretchBlt(rect.left + 2, top, width, info.bmHeight, &memory, 0, 0, info.bmWidth, info.bmHeight,
                          SRCCOPY);
        dc.DrawText(text, -1, &textRect, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    } else {
        // Without text the picture is centred in the whole row.
        int left = (rect.left + rect.right - info.bmWidth) / 2;
        int top = (rect.top + rect.bottom - info.bmHeight) / 2;
        dc.BitBlt(left, top, info.bmWidth, info.bmHeight, &memory, 0, 0, SRCCOPY);
    }
    // The old bitmap is put back so that the memory device context is not left holding the
    // picture.
    memory.SelectObject(old);
}
