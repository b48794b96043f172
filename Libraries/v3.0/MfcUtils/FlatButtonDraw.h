// How the flat button draws itself into a device context, given its state:
// background, border (flat, hovered, pressed or 3-D), icon and caption
// placement, and the focus rectangle. The button class hands in its state;
// the drawing needs no window.
#ifndef QOR_FLAT_BUTTON_DRAW_H
#define QOR_FLAT_BUTTON_DRAW_H

#include "QorGdi.h"

#include <string>

struct SQorFlatButtonLook {
    RECT m_Rect = {0, 0, 0, 0};  // the item rectangle (left and top 0)
    bool m_bFlat = true;
    bool m_bDrawBorder = true;
    bool m_bFlatFocus = false;
    bool m_bMouseOn = false;
    bool m_bPressed = false;     // selected by the system or latched
    bool m_bFocused = false;
    bool m_bDisabled = false;
    bool m_bDefault = false;
    bool m_bShowText = true;
    int m_iAlign = 0;            // 0 icon left of the caption, 1 above it
    std::string m_sCaption;
    HICON m_hIconActive = nullptr;
    HICON m_hIconNormal = nullptr;
    int m_iIconWidth = 0;
    int m_iIconHeight = 0;
    COLORREF m_crInactiveBg = 0;
    COLORREF m_crActiveBg = 0;
    COLORREF m_crInactiveFg = 0;
    COLORREF m_crActiveFg = 0;
    HDC m_hBackground = nullptr; // transparent mode: the parent's picture under the button
};

void QorDrawFlatButton(HDC dc, const SQorFlatButtonLook& look);

// The "..." browse button of the path field: face, frame or bevel, and three dots.
void QorDrawBrowseButton(HDC dc, const RECT& rect, bool pressed, bool disabled);

#endif
