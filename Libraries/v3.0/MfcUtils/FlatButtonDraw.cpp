// Drawing of the flat button and the browse button; see FlatButtonDraw.h.
#include "FlatButtonDraw.h"

namespace {

void Line(HDC dc, COLORREF color, int x0, int y0, int x1, int y1, int x2, int y2)
{
    // A new pen is made for each call. The old pen is selected back before the new one is deleted,
    // so the pen is never deleted while the DC holds it.
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void Fill(HDC dc, const RECT& r, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, const RECT& r, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

// The two bevel lines of a flat button: light on the left and top, dark on
// the right and bottom (swapped when pressed).
void FlatBevel(HDC dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    // LineTo stops one pixel short of its end point, so the ends at r.right and r.top - 1 make the
    // lines cover the corner pixels.
    Line(dc, topLeft, r.left, r.bottom - 1, r.left, r.top, r.right, r.top);
    Line(dc, bottomRight, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, r.right - 1, r.top - 1);
}

void DrawIcon(HDC dc, const SQorFlatButtonLook& look, bool active, bool hasCaption, RECT& caption)
{
    const RECT& item = look.m_Rect;
    int width = item.right - item.left, height = item.bottom - item.top;
    int x, y;
    // With align 0 the icon sits 3 px in from the left and the caption starts after it. Otherwise
    // the icon sits at the top and the caption below. With no caption the icon is centred: in an
    // 80-wide item a 16-wide icon goes 32 px in.
    if (look.m_iAlign == 0) {
        y = item.top + (height - look.m_iIconHeight) / 2;
        if (hasCaption) {
            x = item.left + 3;
            caption.left += look.m_iIconWidth + 3;
        } else {
            x = item.left + (width - look.m_iIconWidth) / 2;
        }
    } else {
        x = item.left + (width - look.m_iIconWidth) / 2;
        if (hasCaption) {
            y = item.top;
            caption.top += look.m_iIconHeight;
        } else {
            y = item.top + (height - look.m_iIconHeight) / 2;
        }
    }
    if (look.m_bPressed) {
        ++x;
        ++y;
    }
    HICON icon = active ? look.m_hIconActive : look.m_hIconNormal;
    // When no normal icon is set, the active one is drawn in both states.
    if (icon == nullptr)
        icon = look.m_hIconActive;
    UINT state = look.m_bDisabled ? DSS_DISABLED : DSS_NORMAL;
    DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, x, y, look.m_iIconWidth,
               look.m_iIconHeight, DST_ICON | state);
}

} // namespace

void QorDrawFlatButton(HDC dc, const SQorFlatButtonLook& look)
{
    RECT r = look.m_Rect;
    // Only a non-flat button that is focused or default gets a black frame, and the rest is then
    // drawn 1 px further in.
    if (!look.m_bFlat && (look.m_bFocused || look.m_bDefault)) {
        Frame(dc, r, RGB(0, 0, 0));
        InflateRect(&r, -1, -1);
    }
    bool active = look.m_bMouseOn || look.m_bPressed;
    if (look.m_hBackground != nullptr) {
        const RECT& item = look.m_Rect;
        BitBlt(dc, item.left, item.top, item.right - item.left, item.bottom - item.top, look.m_hBackground, 0, 0,
               SRCCOPY);
    } else {
        Fill(dc, r, active ? look.m_crActiveBg : look.m_crInactiveBg);
    }

    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (look.m_bPressed) {
        if (look.m_bFlat) {
            if (look.m_bDrawBorder)
                FlatBevel(dc, r, shadow, highlight);
        } else {
            Frame(dc, r, shadow);
        }
    } else if (look.m_bFlat) {
        if (look.m_bMouseOn && look.m_bDrawBorder)
            FlatBevel(dc, r, highlight, shadow);
    } else {
        Line(dc, highlight, r.left, r.bottom - 1, r.left, r.top, r.right, r.top);
        Line(dc, GetSysColor(COLOR_3DLIGHT), r.left + 1, r.bottom - 1, r.left + 1, r.top + 1, r.right, r.top + 1);
        Line(dc, GetSysColor(COLOR_3DDKSHADOW), r.left, r.bottom - 1, r.right - 1, r.bottom - 1, r.right - 1, r.top - 1);
        Line(dc, shadow, r.left + 1, r.bottom - 2, r.right - 2, r.bottom - 2, r.right - 2, r.top);
    }

    std::string caption = look.m_bShowText ? look.m_sCaption : std::string();
    RECT captionRect = look.m_Rect;
    // The icon is drawn only when an active icon is set, and it may shrink captionRect to leave
    // room for itself.
    if (look.m_hIconActive != nullptr)
        DrawIcon(dc, look, active, !caption.empty(), captionRect);

    if (!caption.empty()) {
        if (look.m_bPressed)
            OffsetRect(&captionRect, 1, 1);
        SetTextColor(dc, active ? look.m_crActiveFg : look.m_crInactiveFg);
        SetBkColor(dc, active ? look.m_crActiveBg : look.m_crInactiveBg);
        RECT size = captionRect;
        // DT_CALCRECT only measures the text. The centring below uses that size: a 30-wide text in
        // an 80-wide caption rectangle is moved 25 px right.
        DrawTextA(dc, caption.c_str(), -1, &size, DT_SINGLELINE | DT_CALCRECT);
        int textW = size.right - size.left, textH = size.bottom - size.top;
        RECT centred = {captionRect.left, captionRect.top, captionRect.left + textW, captionRect.top + textH};
        OffsetRect(&centred, ((captionRect.right - captionRect.left) - textW) / 2,
                   ((captionRect.bottom - captionRect.top) - textH) / 2);
        int oldMode = SetBkMode(dc, TRANSPARENT);
        // Disabled text is drawn by DrawState in its embossed look, with '&' taken as a prefix
        // mark.
        if (look.m_bDisabled)
            DrawStateA(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(caption.c_str()),
                       static_cast<WPARAM>(caption.size()), centred.left, centred.top, textW, textH,
                       DST_PREFIXTEXT | DSS_DISABLED);
        else
            DrawTextA(dc, caption.c_str(), -1, &centred, DT_SINGLELINE | DT_NOCLIP);
        SetBkMode(dc, oldMode);
    }

    // A flat button shows a focus rectangle only when m_bFlatFocus is set. It is drawn 3 px inside
    // the frame.
    if (look.m_bFocused && (!look.m_bFlat || look.m_bFlatFocus)) {
        RECT focus = r;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void QorDrawBrowseButton(HDC dc, const RECT& rect, bool pressed, bool disabled)
{
    RECT r = rect;
    Fill(dc, r, GetSysColor(COLOR_BTNFACE));
    COLORREF text = GetSysColor(COLOR_BTNTEXT);
    if (pressed) {
        Frame(dc, r, GetSysColor(COLOR_BTNSHADOW));
        // Pressed dots sit one pixel right and one down from the positions used at rest, 3 px
        // apart.
        int x = r.right / 2 - 2, y = r.bottom / 2;
        for (int i = 0; i < 3; ++i)
            SetPixelV(dc, x + 3 * i, y, text);
        return;
    }
    Frame(dc, r, GetSysColor(COLOR_BTNFACE));
    // The highlight runs up the left side and across the top to (r.right - 2, r.top + 1), where
    // the pen position stays for the shadow that follows.
    Line(dc, GetSysColor(COLOR_BTNHIGHLIGHT), r.left + 1, r.bottom - 1, r.left + 1, r.top + 1, r.right - 2, r.top + 1);
    {
        // The shadow runs on from the highlight's end.
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HGDIOBJ old = SelectObject(dc, pen);
        LineTo(dc, r.right - 2, r.bottom - 2);
        LineTo(dc, r.left + 1, r.bottom - 2);
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    Line(dc, GetSysColor(COLOR_3DDKSHADOW), r.right - 1, r.top, r.right - 1, r.bottom - 1, r.left, r.bottom - 1);
    int x = r.right / 2 - 3, y = r.bottom / 2 - 1;
    for (int i = 0; i < 3; ++i) {
        // A disabled dot is grey with a highlight pixel below and to its right, giving an etched
        // look.
        if (disabled) {
            SetPixelV(dc, x + 3 * i, y, GetSysColor(COLOR_GRAYTEXT));
            SetPixelV(dc, x + 3 * i + 1, y + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        } else {
            SetPixelV(dc, x + 3 * i, y, text);
        }
    }
}
