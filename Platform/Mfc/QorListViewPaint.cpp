// Painting the report view: background, rows with images and sub-item texts,
// selection and focus, grid lines and the scroll bars, with the custom-draw
// stages sent to the parent (NM_CUSTOMDRAW) as it asks for them.
#include "QorListView.h"

#include "QorGdi.h"
#include "QorMfcDC.h"

#include <algorithm>
#include <cstring>

namespace {

// Carries everything the drawing helpers need for one WM_PAINT. m_Layout is computed once per
// paint and used for clipping and for the bars, while the rectangle helpers called during drawing
// recompute the layout themselves.
struct SPainter {
    HWND m_hWnd;
    SQorWindow& m_Window;
    SQorListView& m_State;
    SQorListLayout m_Layout;
    HDC m_hDC;
    HFONT m_hFont;
};

// Sends one NM_CUSTOMDRAW stage and returns the parent's flags. It copies back the text and
// background colours, which the parent may change. Whole-control stages pass item -1, which goes
// out as item 0 with no lItemlParam.
LRESULT CustomDraw(SPainter& painter, DWORD stage, const RECT& rect, int item, int subItem, UINT itemState,
                   COLORREF& text, COLORREF& background)
{
    NMLVCUSTOMDRAW draw{};
    draw.nmcd.dwDrawStage = stage;
    draw.nmcd.hdc = painter.m_hDC;
    draw.nmcd.rc = rect;
    draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(item < 0 ? 0 : item);
    draw.nmcd.uItemState = itemState;
    if (item >= 0 && item < static_cast<int>(painter.m_State.m_Items.size()))
        draw.nmcd.lItemlParam = painter.m_State.m_Items[static_cast<size_t>(item)].m_Param;
    draw.clrText = text;
    draw.clrTextBk = background;
    draw.iSubItem = subItem;
    LRESULT result = QorSendNotify(painter.m_hWnd, NM_CUSTOMDRAW, &draw.nmcd.hdr);
    text = draw.clrText;
    background = draw.clrTextBk;
    return result;
}

// Fills the bar, draws one arrow button at each end, and draws a raised thumb where
// QorListThumbRect finds room. Each arrow is as long as the bar is thick, but never more than half
// its length.
void DrawBar(HDC dc, const RECT& bar, bool vertical, int position, int page, int total)
{
    FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
    int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    int thick = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    int arrow = std::min(thick, length / 2);
    RECT first = bar, second = bar;
    if (vertical) {
        first.bottom = bar.top + arrow;
        second.top = bar.bottom - arrow;
    } else {
        first.right = bar.left + arrow;
        second.left = bar.right - arrow;
    }
    DrawFrameControl(dc, &first, DFC_SCROLL, vertical ? DFCS_SCROLLUP : DFCS_SCROLLLEFT);
    DrawFrameControl(dc, &second, DFC_SCROLL, vertical ? DFCS_SCROLLDOWN : DFCS_SCROLLRIGHT);
    RECT thumb;
    if (QorListThumbRect(bar, vertical, position, page, total, thumb)) {
        DrawEdge(dc, &thumb, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
}

// Draws a 13-pixel check box centred vertically in the row, starting at left.
void DrawCheck(HDC dc, const RECT& row, int left, bool checked)
{
    int size = 13;
    RECT box{left, (row.top + row.bottom - size) / 2, left + size, (row.top + row.bottom - size) / 2 + size};
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0u) | DFCS_FLAT);
}

// One cell: its image and text in the column's alignment.
void DrawCell(SPainter& painter, int item, int subItem, const RECT& cell, COLORREF text, COLORREF background,
              bool fill, UINT imageStyle)
{
    HDC dc = painter.m_hDC;
    SQorListView& state = painter.m_State;
    // The fill is optional so callers can paint their own background under the cell.
    if (fill) {
        HBRUSH brush = CreateSolidBrush(background);
        FillRect(dc, &cell, brush);
        DeleteObject(brush);
    }
    RECT label = cell;
    RECT imageBox;
    if (subItem == 0) {
        QorListItemRect(painter.m_hWnd, painter.m_Window, state, item, LVIR_LABEL, label);
        QorListItemRect(painter.m_hWnd, painter.m_Window, state, item, LVIR_ICON, imageBox);
        const SQorListItem& entry = state.m_Items[static_cast<size_t>(item)];
        // The state image index lives in bits 12 to 15 of the state and is one-based, with 0
        // meaning none. A state of 0x2000 gives index 2, which draws image 1 or, with plain check
        // boxes, a ticked box.
        UINT stateImage = (entry.m_uState & LVIS_STATEIMAGEMASK) >> 12;
        // The state image ends one pad left of the small image, matching the state box used by the
        // hit test.
        int stateLeft = imageBox.left - g_nQorListLabelPad;
        if (state.m_hState && stateImage > 0) {
            int width = 0, height = 0;
            ImageList_GetIconSize(state.m_hState, &width, &height);
            ImageList_Draw(state.m_hState, static_cast<int>(stateImage) - 1, dc, stateLeft - width,
                           (cell.top + cell.bottom - height) / 2, ILD_TRANSPARENT);
        } else if (state.m_dwExStyle & LVS_EX_CHECKBOXES) {
            DrawCheck(dc, cell, stateLeft - 13, stateImage == 2);
        }
        int image = QorListItemImage(painter.m_hWnd, state, item, 0);
        if (state.m_hSmall && image >= 0) {
            int width = 0, height = 0;
            ImageList_GetIconSize(state.m_hSmall, &width, &height);
            ImageList_Draw(state.m_hSmall, image, dc, imageBox.left, (cell.top + cell.bottom - height) / 2,
                           imageStyle);
        }
        // Column 0 text is inset by the label pad on both sides. Other columns use the cell pad.
        label.left += g_nQorListLabelPad;
        label.right -= g_nQorListLabelPad;
    } else {
        if ((state.m_dwExStyle & LVS_EX_SUBITEMIMAGES) && state.m_hSmall) {
            int image = QorListItemImage(painter.m_hWnd, state, item, subItem);
            if (image >= 0) {
                int width = 0, height = 0;
                ImageList_GetIconSize(state.m_hSmall, &width, &height);
                ImageList_Draw(state.m_hSmall, image, dc, cell.left + g_nQorListLabelPad,
                               (cell.top + cell.bottom - height) / 2, ILD_TRANSPARENT);
                // The text moves past the sub-item image only when one was actually drawn.
                label.left += g_nQorListLabelPad + width;
            }
        }
        label.left += g_nQorListCellPad;
        label.right -= g_nQorListCellPad;
    }
    std::string content = QorListItemText(painter.m_hWnd, state, item, subItem);
    // Nothing is drawn for empty text or for a label squeezed to zero width.
    if (content.empty() || label.right <= label.left)
        return;
    int format = QorListColumnFormat(state, subItem) & LVCFMT_JUSTIFYMASK;
    UINT align = format == LVCFMT_RIGHT ? DT_RIGHT : format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
    if (subItem == 0)
        align = DT_LEFT; // column 0 is always left-aligned
    SetTextColor(dc, text);
    // DT_END_ELLIPSIS cuts text that does not fit, and DT_NOPREFIX keeps '&' literal.
    DrawTextA(dc, content.c_str(), static_cast<int>(content.size()), &label,
              align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// Paints one row. It sends the item pre-paint, then draws each column in display order with any
// sub-item stages, then fills the space past the last column, then draws the focus rectangle and
// the item post-paint. SaveDC and RestoreDC keep changes the parent makes to the DC from reaching
// the next row.
void DrawRow(SPainter& painter, int item, bool notifyItems)
{
    SQorListView& state = painter.m_State;
    SQorWindow& window = painter.m_Window;
    HDC dc = painter.m_hDC;
    const SQorListItem& entry = state.m_Items[static_cast<size_t>(item)];
    RECT bounds;
    QorListItemRect(painter.m_hWnd, window, state, item, LVIR_BOUNDS, bounds);
    RECT rowArea{painter.m_Layout.m_Content.left, bounds.top, painter.m_Layout.m_Content.right, bounds.bottom};
    const bool selected = (entry.m_uState & LVIS_SELECTED) != 0;
    // A selection shows only while the control has focus or has LVS_SHOWSELALWAYS. Without focus
    // it uses the 3D face colour instead of the highlight.
    const bool showSelection = selected && (state.m_bFocus || (window.m_dwStyle & LVS_SHOWSELALWAYS));
    const bool fullRow = (state.m_dwExStyle & LVS_EX_FULLROWSELECT) != 0;
    COLORREF windowColour = QorResolveColour(state.m_Background, COLOR_WINDOW);
    COLORREF text = QorResolveColour(state.m_Text, COLOR_WINDOWTEXT);
    // A default or "none" text background is drawn in the window colour.
    COLORREF background = state.m_TextBackground == CLR_DEFAULT || state.m_TextBackground == CLR_NONE
                              ? windowColour
                              : state.m_TextBackground;
    UINT itemState = (selected ? CDIS_SELECTED : 0u) |
                     ((entry.m_uState & LVIS_FOCUSED) && state.m_bFocus ? CDIS_FOCUS : 0u) |
                     (window.m_bEnabled ? 0u : CDIS_DISABLED);
    LRESULT itemResult = CDRF_DODEFAULT;
    int savedDC = 0;
    if (notifyItems) {
        savedDC = SaveDC(dc);
        itemResult = CustomDraw(painter, CDDS_ITEMPREPAINT, bounds, item, 0, itemState, text, background);
        // The parent has drawn the row itself, so the DC is restored and nothing else of this row
        // is painted.
        if (itemResult & CDRF_SKIPDEFAULT) {
            RestoreDC(dc, savedDC);
            return;
        }
        // A parent that returns CDRF_NEWFONT keeps the font it selected. Otherwise the control
        // font is put back in case the parent changed it.
        if (!(itemResult & CDRF_NEWFONT))
            SelectObject(dc, painter.m_hFont);
    }
    COLORREF selectedText = state.m_bFocus ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
    COLORREF selectedBack = state.m_bFocus ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_3DFACE);
    for (int column : QorListColumnOrder(state)) {
        RECT cell;
        if (!QorListSubItemRect(painter.m_hWnd, window, state, item, column, LVIR_BOUNDS, cell))
            continue;
        if (column == 0) {
            // For sub-item 0, QorListSubItemRect returns the whole row bounds, so the cell is
            // narrowed back to column 0.
            cell.left = -state.m_nScrollX + QorListColumnLeft(state, 0);
            cell.right = cell.left + QorListColumnWidth(state, 0);
        }
        // Skips cells lying entirely outside the content horizontally.
        if (cell.right <= painter.m_Layout.m_Content.left || cell.left >= painter.m_Layout.m_Content.right)
            continue;
        COLORREF cellText = text, cellBack = background;
        LRESULT subResult = CDRF_DODEFAULT;
        // Sub-item stages are sent only when the item stage asked for them.
        if ((itemResult & CDRF_NOTIFYSUBITEMDRAW) && notifyItems) {
            subResult =
                CustomDraw(painter, CDDS_ITEMPREPAINT | CDDS_SUBITEM, cell, item, column, itemState, cellText, cellBack);
            if (subResult & CDRF_SKIPDEFAULT)
                continue;
        }
        // The sub-item's post-paint stage, when its pre-paint asked for it.
        auto subPostPaint = [&] {
            if (subResult & CDRF_NOTIFYPOSTPAINT)
                CustomDraw(painter, CDDS_ITEMPOSTPAINT | CDDS_SUBITEM, cell, item, column, itemState, cellText, cellBack);
        };
        // Highlighting covers every cell with full-row select, and only column 0 otherwise.
        bool highlighted = showSelection && (fullRow || column == 0);
        if (highlighted && column == 0 && !fullRow) {
            // Only the label is highlighted: the cell first, then the label over it.
            DrawCell(painter, item, column, cell, cellText, cellBack, true, ILD_TRANSPARENT);
            RECT label;
            QorListItemRect(painter.m_hWnd, window, state, item, LVIR_LABEL, label);
            HBRUSH brush = CreateSolidBrush(selectedBack);
            FillRect(dc, &label, brush);
            DeleteObject(brush);
            std::string content = QorListItemText(painter.m_hWnd, state, item, 0);
            RECT textBox = label;
            InflateRect(&textBox, -g_nQorListLabelPad, 0);
            SetTextColor(dc, selectedText);
            DrawTextA(dc, content.c_str(), static_cast<int>(content.size()), &textBox,
                      DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            subPostPaint();
            continue;
        }
        // ILD_SELECTED draws a selected cell's image blended with the highlight.
        DrawCell(painter, item, column, cell, highlighted ? selectedText : cellText,
                 highlighted ? selectedBack : cellBack, true,
                 highlighted ? (ILD_TRANSPARENT | ILD_SELECTED) : ILD_TRANSPARENT);
        subPostPaint();
    }
    // The part of the row right of the last column.
    RECT rest{bounds.right, bounds.top, rowArea.right, bounds.bottom};
    // This runs only when the columns end before the content's right edge.
    if (rest.right > rest.left) {
        HBRUSH brush = CreateSolidBrush(windowColour);
        FillRect(dc, &rest, brush);
        DeleteObject(brush);
    }
    // The focus rectangle covers the LVIR_SELECTBOUNDS area, so it spans the full row only with
    // full-row select. Fixed black and white are set before drawing it, so it does not take the
    // row's colours.
    if ((entry.m_uState & LVIS_FOCUSED) && state.m_bFocus) {
        RECT focus;
        QorListItemRect(painter.m_hWnd, window, state, item, LVIR_SELECTBOUNDS, focus);
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        DrawFocusRect(dc, &focus);
    }
    if (notifyItems) {
        if (itemResult & CDRF_NOTIFYPOSTPAINT)
            CustomDraw(painter, CDDS_ITEMPOSTPAINT, bounds, item, 0, itemState, text, background);
        RestoreDC(dc, savedDC);
    }
}

// Draws vertical lines one pixel inside each column's right edge and a horizontal line at the
// bottom of every row slot down to the content bottom. The horizontal lines run even where there
// are no items, and stop at the end of the last column.
void DrawGrid(SPainter& painter, int firstRow, int lastRow)
{
    HDC dc = painter.m_hDC;
    SQorListView& state = painter.m_State;
    const RECT& content = painter.m_Layout.m_Content;
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_3DFACE));
    HGDIOBJ old = SelectObject(dc, pen);
    int x = -state.m_nScrollX;
    for (int column : QorListColumnOrder(state)) {
        x += QorListColumnWidth(state, column);
        MoveToEx(dc, x - 1, content.top, nullptr);
        LineTo(dc, x - 1, content.bottom);
    }
    // Lines under every row place that fits, filled or not.
    int row = painter.m_Layout.m_nRow;
    // With content top 20 and 17-pixel rows, lines fall at y = 36, 53, 70 and so on.
    for (int y = content.top + row - 1; y < content.bottom; y += row) {
        MoveToEx(dc, content.left, y, nullptr);
        LineTo(dc, std::min<int>(content.right, -state.m_nScrollX + painter.m_Layout.m_nTotalWidth), y);
    }
    (void)firstRow;
    (void)lastRow;
    SelectObject(dc, old);
    DeleteObject(pen);
}

} // namespace

// The track is the bar length minus both arrows. There is no thumb when everything fits, the track
// is under 8 pixels, or total is not positive. For a 200 by 16 bar, the track is 168; a page of 20
// of 100 gives a 33-pixel thumb, and position 40 of range 80 places it (135 × 40) / 80 = 67 below
// the top arrow. Products are taken in long long so large totals do not overflow.
bool QorListThumbRect(const RECT& bar, bool vertical, int position, int page, int total, RECT& thumb)
{
    int length = vertical ? bar.bottom - bar.top : bar.right - bar.left;
    int thick = vertical ? bar.right - bar.left : bar.bottom - bar.top;
    int arrow = std::min(thick, length / 2);
    int track = length - 2 * arrow;
    if (total <= page || track < 8 || total <= 0)
        return false;
    int size = std::max(8, static_cast<int>(static_cast<long long>(track) * page / total));
    int range = total - page;
    int offset = range > 0 ? static_cast<int>(static_cast<long long>(track - size) * position / range) : 0;
    thumb = bar;
    if (vertical) {
        thumb.top = bar.top + arrow + offset;
        thumb.bottom = thumb.top + size;
    } else {
        thumb.left = bar.left + arrow + offset;
        thumb.right = thumb.left + size;
    }
    return true;
}

void QorListViewPaint(HWND handle, SQorWindow& window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (!dc)
        return;
    SQorListView& state = QorListViewState(window);
    // With redraw turned off, the paint is only validated, not drawn.
    if (!state.m_bRedraw) {
        EndPaint(handle, &paint);
        return;
    }
    // Clamping comes before the layout, so rows and bars are drawn from a scroll position that is
    // in range.
    QorListViewClampScroll(handle, window, state);
    SPainter painter{handle, window, state, QorListViewLayout(handle, window, state), dc, QorControlFont(window)};
    HGDIOBJ oldFont = SelectObject(dc, painter.m_hFont);
    SetBkMode(dc, TRANSPARENT);
    RECT client;
    GetClientRect(handle, &client);
    COLORREF text = QorResolveColour(state.m_Text, COLOR_WINDOWTEXT);
    COLORREF background = QorResolveColour(state.m_Background, COLOR_WINDOW);
    LRESULT prepaint = CustomDraw(painter, CDDS_PREPAINT, client, -1, 0, 0, text, background);
    if (!(prepaint & CDRF_SKIPDEFAULT)) {
        // Rows clip to the content area so they never cover the bars.
        int saved = SaveDC(dc);
        IntersectClipRect(dc, painter.m_Layout.m_Content.left, painter.m_Layout.m_Content.top,
                          painter.m_Layout.m_Content.right, painter.m_Layout.m_Content.bottom);
        HBRUSH brush = CreateSolidBrush(QorResolveColour(state.m_Background, COLOR_WINDOW));
        FillRect(dc, &painter.m_Layout.m_Content, brush);
        DeleteObject(brush);
        int rows = static_cast<int>(state.m_Items.size());
        // Starts at the first row the dirty rectangle touches. With rcPaint.top 60, content top
        // 20, 17-pixel rows and m_nTop 3, this gives row 5.
        int first = state.m_nTop + std::max(0, (static_cast<int>(paint.rcPaint.top) - painter.m_Layout.m_Content.top) /
                                                   painter.m_Layout.m_nRow);
        // Going one row past the whole rows per page covers a partly visible last row. The bounds
        // test below then drops rows outside the dirty rectangle.
        int last = std::min(rows - 1, state.m_nTop + painter.m_Layout.m_nPerPage);
        {
            for (int item = first; item <= last; ++item) {
                RECT bounds;
                QorListItemRect(handle, window, state, item, LVIR_BOUNDS, bounds);
                if (bounds.bottom <= paint.rcPaint.top || bounds.top >= paint.rcPaint.bottom)
                    continue;
                DrawRow(painter, item, (prepaint & CDRF_NOTIFYITEMDRAW) != 0);
            }
        }
        if (state.m_dwExStyle & LVS_EX_GRIDLINES)
            DrawGrid(painter, first, last);
        RestoreDC(dc, saved);
        SelectObject(dc, painter.m_hFont);
        if (painter.m_Layout.m_bVertical)
            DrawBar(dc, painter.m_Layout.m_VerticalBar, true, state.m_nTop, painter.m_Layout.m_nPerPage, rows);
        if (painter.m_Layout.m_bHorizontal)
            DrawBar(dc, painter.m_Layout.m_HorizontalBar, false, state.m_nScrollX,
                    painter.m_Layout.m_Content.right - painter.m_Layout.m_Content.left,
                    painter.m_Layout.m_nTotalWidth);
        // With both bars shown, the square between them belongs to neither bar, so it is filled
        // separately.
        if (painter.m_Layout.m_bVertical && painter.m_Layout.m_bHorizontal) {
            RECT corner{painter.m_Layout.m_VerticalBar.left, painter.m_Layout.m_HorizontalBar.top, client.right,
                        client.bottom};
            FillRect(dc, &corner, GetSysColorBrush(COLOR_3DFACE));
        }
        if (prepaint & CDRF_NOTIFYPOSTPAINT)
            CustomDraw(painter, CDDS_POSTPAINT, client, -1, 0, 0, text, background);
    }
    SelectObject(dc, oldFont);
    EndPaint(handle, &paint);
}

// Measures text in pixels in the control's font, giving 0 for a null string.
int QorListStringWidth(HWND handle, SQorWindow& window, const char* text)
{
    if (!text)
        return 0;
    HDC dc = GetDC(handle);
    HGDIOBJ old = SelectObject(dc, QorControlFont(window));
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(handle, dc);
    return size.cx;
}
