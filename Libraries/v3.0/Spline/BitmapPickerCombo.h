// CBitmapPickerCombo: an owner-drawn combo box whose items show a picture
// beside their text; items are added only with their picture, so the
// plain string operations add and remove nothing.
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

protected:
    // The window layer shows owner-drawn combo boxes as plain windows: the
    // picker keeps its selection, paints its field and offers its items in a
    // menu itself.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void PaintField();
    void ChooseFromMenu();

    void DrawContent(CDC& dc, const CRect& rect, const CBitmap* bitmap, const char* text);

    int32_t m_nItemWidth;
    int32_t m_nItemHeight;
    int32_t m_nSelection = -1;
};

#endif
