// CBitmapPickerCombo: an owner-drawn combo box whose items show a picture
// beside their text, in the selection field and in the open list alike (the
// window layer sends both to DrawItem); items are added only with their
// picture, so the plain string operations add and remove nothing.
#ifndef BITMAP_PICKER_COMBO_H
#define BITMAP_PICKER_COMBO_H

#include "QorMfc.h"

#include <cstdint>

class CBitmapPickerCombo : public CComboBox {
public:
    CBitmapPickerCombo();
    ~CBitmapPickerCombo() override;

    // Appends an item (a null text reads as empty) with the bitmap as its
    // data; the index, or the combo box's error value.
    int AddBitmapItem(const CBitmap* bitmap, const char* text);

    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
    virtual int AddString(const char* text);
    virtual int InsertString(int index, const char* text);
    virtual int DeleteString(UINT index);

    int GetItemWidth() const { return m_nItemWidth; }
    int GetItemHeight() const { return m_nItemHeight; }

private:
    // The field (the closed box) narrows a picture that leaves its name no room.
    void DrawContent(CDC& dc, const CRect& rect, const CBitmap* bitmap, const char* text, bool field);

    int32_t m_nItemWidth;
    int32_t m_nItemHeight;
};

#endif
