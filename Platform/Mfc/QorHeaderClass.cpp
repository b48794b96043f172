// SysHeader32: drawn column headings that can be clicked, resized at their
// dividers and dragged into another order; notifications go to the parent.
#include "QorControlSupport.h"
#include "QorHeaderControl.h"
#include "QorWindowClasses.h"

#include "QorGdi.h"
#include "QorWindowLayer.h"

#include <algorithm>
#include <cstring>

namespace {

// HitTest uses this on both sides of every divider. With 4, a divider at x = 100 is grabbed
// anywhere from x = 96 to x = 104 inclusive.
const int g_nDividerReach = 4; // pixels either side of a divider that grab it
// OnMouseMove compares the absolute horizontal distance from m_nStartX with this, and only in
// windows with HDS_DRAGDROP. A press at x = 40 becomes a drag at x = 45 or at x = 35.
const int g_nDragStart = 5;    // pixels a pressed item moves before it is dragged

// Pressed follows a button-down on an item when HDS_BUTTONS is set. Tracking follows a divider
// press that the parent did not refuse. Dragging follows Pressed once HDN_BEGINDRAG is not
// refused. OnButtonUp, and WM_CAPTURECHANGED for another window, put it back to None.
enum class EMode { None, Pressed, Tracking, Dragging };

// Per-window state reached through State. The message handlers keep m_Data.m_Order a permutation
// of the indexes of m_Data.m_Items, so every item has exactly one display position.
struct SHeader : CQorControlState {
    SQorHeaderItems m_Data;
    // Never destroyed by this code. HDM_SETIMAGELIST swaps it and hands the previous handle back
    // to the caller.
    HIMAGELIST m_hImages = nullptr;
    // Subtracted from every item's left edge. An offset of 30 moves an item that would start at x
    // = 0 to x = -30.
    int m_nOffset = 0; // horizontal scroll of the picture
    EMode m_eMode = EMode::None;
    // Meaningful only while m_eMode is not None. OnButtonUp resets it to -1.
    int m_nActive = -1; // the pressed, tracked or dragged item (index)
    // Mouse x at the button-down. Tracking adds the movement from here to m_nStartWidth, and
    // Pressed measures the drag threshold from it.
    int m_nStartX = 0;
    int m_nStartWidth = 0;
    // The x of the insertion mark painted while dragging. OnMouseMove sets it to the left edge of
    // the current drop position.
    int m_nDragX = 0;
    // The pressed item is drawn sunken, and clicked on release, only while the mouse stays over
    // it.
    bool m_bInside = false;
};

SHeader& State(SQorWindow& window)
{
    return QorControlStateOf<SHeader>(window);
}

// Left edge of each index's item in display order.
int ItemLeft(const SHeader& state, int index)
{
    // Walks the display order, adding widths until it reaches index; an index not in m_Order gets
    // the x just past the last item. Example: m_Items[0] is 50 wide, m_Items[1] is 80 wide, order
    // is [1, 0] and offset is 0. Then ItemLeft(1) = 0 and ItemLeft(0) = 80.
    int x = -state.m_nOffset;
    for (int at : state.m_Data.m_Order) {
        if (at == index)
            return x;
        x += state.m_Data.m_Items[static_cast<size_t>(at)].m_nWidth;
    }
    return x;
}

RECT ItemRect(const SHeader& state, int index, int height)
{
    int left = ItemLeft(state, index);
    // index goes straight into m_Items, so callers pass either a checked index (HDM_GETITEMRECT)
    // or one taken from m_Order.
    return RECT{left, 0, left + state.m_Data.m_Items[static_cast<size_t>(index)].m_nWidth, height};
}

int Height(SQorWindow& window)
{
    // Measures the control font on a window DC and selects the previous font back before releasing
    // the DC.
    HDC dc = GetDC(window.m_hWnd);
    HGDIOBJ old = SelectObject(dc, QorControlFont(window));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, old);
    ReleaseDC(window.m_hWnd, dc);
    // Six pixels are added to the text height, so a font with tmHeight 13 gives a 19-pixel header.
    return metrics.tmHeight + 6;
}

// Which item the point is on, and whether on a divider (the item whose right
// edge it is).
UINT HitTest(const SHeader& state, int x, int y, int height, int& item)
{
    // item stays -1 for every result except HHT_ONDIVIDER and HHT_ONHEADER.
    item = -1;
    if (y < 0)
        return HHT_ABOVE;
    if (y >= height)
        return HHT_BELOW;
    int left = -state.m_nOffset;
    // Dividers first, from the right so that zero-width items can be widened.
    int edge = left;
    // Later matches overwrite earlier ones, so the rightmost divider in reach wins. With widths
    // 50, 0 and 60, both dividers sit at x = 50, and a click there picks the zero-width item.
    int divider = -1;
    for (int at : state.m_Data.m_Order) {
        edge += state.m_Data.m_Items[static_cast<size_t>(at)].m_nWidth;
        if (x >= edge - g_nDividerReach && x <= edge + g_nDividerReach)
            divider = at;
    }
    if (divider >= 0) {
        item = divider;
        return HHT_ONDIVIDER;
    }
    // The half-open range [left, left + width) means a zero-width item is never reported as the
    // item under the point.
    for (int at : state.m_Data.m_Order) {
        int width = state.m_Data.m_Items[static_cast<size_t>(at)].m_nWidth;
        if (x >= left && x < left + width) {
            item = at;
            return HHT_ONHEADER;
        }
        left += width;
    }
    // Points left of the first item's edge give HHT_TOLEFT. Points past the last item give
    // HHT_NOWHERE.
    return x < -state.m_nOffset ? HHT_TOLEFT : HHT_NOWHERE;
}

// Copies only the fields the caller's mask asks for. Text is cut to cchTextMax - 1 bytes and
// always terminated: "Name" with cchTextMax 3 comes out as "Na". A null buffer or a cchTextMax of
// zero or less leaves the text untouched.
void FillItem(const SQorHeaderItem& from, HDITEMA& to)
{
    if (to.mask & HDI_WIDTH)
        to.cxy = from.m_nWidth;
    if ((to.mask & HDI_TEXT) && to.pszText && to.cchTextMax > 0) {
        size_t count = std::min(from.m_sText.size(), static_cast<size_t>(to.cchTextMax - 1));
        std::memcpy(to.pszText, from.m_sText.data(), count);
        to.pszText[count] = '\0';
    }
    if (to.mask & HDI_FORMAT)
        to.fmt = from.m_nFormat;
    if (to.mask & HDI_LPARAM)
        to.lParam = from.m_Param;
    if (to.mask & HDI_IMAGE)
        to.iImage = from.m_nImage;
    if (to.mask & HDI_BITMAP)
        to.hbm = from.m_hBitmap;
}

// The reverse of FillItem. Negative widths become 0, and a null or callback text pointer is stored
// as an empty string, because m_sText holds its own copy.
void TakeItem(const HDITEMA& from, SQorHeaderItem& to)
{
    if (from.mask & HDI_WIDTH)
        to.m_nWidth = std::max(0, from.cxy);
    if (from.mask & HDI_TEXT)
        to.m_sText = from.pszText && from.pszText != LPSTR_TEXTCALLBACKA ? from.pszText : "";
    if (from.mask & HDI_FORMAT)
        to.m_nFormat = from.fmt;
    if (from.mask & HDI_LPARAM)
        to.m_Param = from.lParam;
    if (from.mask & HDI_IMAGE)
        to.m_nImage = from.iImage;
    if (from.mask & HDI_BITMAP)
        to.m_hBitmap = from.hbm;
}

// Builds an NMHEADERA from the item, the button and an optional HDITEMA, then sends it. Callers
// treat a nonzero reply to the changing, begin-track, begin-drag and end-drag codes as the parent
// refusing.
LRESULT Notify(HWND handle, UINT code, int item, int button, HDITEMA* data)
{
    NMHEADERA header{};
    header.iItem = item;
    header.iButton = button;
    header.pitem = data;
    return QorSendNotify(handle, code, &header.hdr);
}

// A width change the parent may refuse.
void ChangeWidth(HWND handle, int index, int width)
{
    // The parent runs during the send and may destroy the window or delete items. For that reason
    // the window and index are looked up again afterwards rather than kept across the call.
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return;
    HDITEMA change{};
    change.mask = HDI_WIDTH;
    // The width is clamped before the send. The value stored afterwards is read back from change,
    // so the parent sees the same width that gets applied.
    change.cxy = std::max(0, width);
    if (Notify(handle, HDN_ITEMCHANGINGA, index, 0, &change))
        return;
    window = QorWindow(handle);
    if (!window)
        return;
    SHeader& state = State(*window);
    if (index < 0 || index >= static_cast<int>(state.m_Data.m_Items.size()))
        return;
    state.m_Data.m_Items[static_cast<size_t>(index)].m_nWidth = change.cxy;
    InvalidateRect(handle, nullptr, TRUE);
    Notify(handle, HDN_ITEMCHANGEDA, index, 0, &change);
}

// Fills the whole client area with the face colour and then draws each item in display order: an
// edge, an optional image, then text or an owner-draw request. The area past the last item gets a
// blank raised edge, and the drag mark goes on last so it sits on top.
void Paint(HWND handle, SQorWindow& window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(handle, &paint);
    if (!dc)
        return;
    SHeader& state = State(window);
    RECT client;
    GetClientRect(handle, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_3DFACE));
    HGDIOBJ oldFont = SelectObject(dc, QorControlFont(window));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(window.m_bEnabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    // Tracks the right edge of the last item in display order, including skipped ones, so the
    // filler starts after it. With no items it stays at -m_nOffset.
    int right = -state.m_nOffset;
    for (int index : state.m_Data.m_Order) {
        const SQorHeaderItem& item = state.m_Data.m_Items[static_cast<size_t>(index)];
        RECT box = ItemRect(state, index, client.bottom);
        right = box.right;
        // Items outside the update region and zero-width items are not drawn, but right still
        // advances past them.
        if (box.right <= paint.rcPaint.left || box.left >= paint.rcPaint.right || item.m_nWidth == 0)
            continue;
        bool pressed = state.m_eMode == EMode::Pressed && state.m_nActive == index && state.m_bInside;
        RECT edge = box;
        DrawEdge(dc, &edge, pressed ? BDR_SUNKENOUTER : EDGE_RAISED, BF_RECT | BF_SOFT);
        RECT text = box;
        // Text keeps a 6-pixel margin inside the edge and moves 1 pixel right and down while
        // pressed.
        InflateRect(&text, -6, 0);
        if (pressed)
            OffsetRect(&text, 1, 1);
        // The image is drawn at the text's left edge and centred vertically, and the text then
        // starts 4 pixels past it. A 16-pixel icon in a 20-pixel-high box starts at y = 2, and the
        // text starts 20 pixels further right.
        if ((item.m_nFormat & HDF_IMAGE) && state.m_hImages && item.m_nImage >= 0) {
            int width = 0, height = 0;
            ImageList_GetIconSize(state.m_hImages, &width, &height);
            ImageList_Draw(state.m_hImages, item.m_nImage, dc, text.left, (box.top + box.bottom - height) / 2,
                           ILD_TRANSPARENT);
            text.left += width + 4;
        }
        // Any justification other than right or centre draws left-aligned.
        UINT align = (item.m_nFormat & HDF_JUSTIFYMASK) == HDF_RIGHT    ? DT_RIGHT
                     : (item.m_nFormat & HDF_JUSTIFYMASK) == HDF_CENTER ? DT_CENTER
                                                                        : DT_LEFT;
        // For owner-draw items the edge is still drawn here. The parent then gets the full box
        // through WM_DRAWITEM, and no text is drawn.
        if (item.m_nFormat & HDF_OWNERDRAW) {
            DRAWITEMSTRUCT draw{};
            draw.CtlType = ODT_HEADER;
            draw.CtlID = static_cast<UINT>(window.m_nId);
            draw.itemID = static_cast<UINT>(index);
            draw.itemAction = ODA_DRAWENTIRE;
            draw.itemState = pressed ? ODS_SELECTED : 0;
            draw.hwndItem = handle;
            draw.hDC = dc;
            draw.rcItem = box;
            draw.itemData = static_cast<ULONG_PTR>(item.m_Param);
            QorSendMessage(window.m_hParent, WM_DRAWITEM, window.m_nId, reinterpret_cast<LPARAM>(&draw));
        } else {
            DrawTextA(dc, item.m_sText.c_str(), -1, &text,
                      align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
    }
    // The empty part right of the last item.
    if (right < client.right) {
        RECT rest{right, 0, client.right, client.bottom};
        DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
    // Where a dragged item would go.
    if (state.m_eMode == EMode::Dragging) {
        // A bar 2 pixels wide, centred on the drop boundary.
        RECT mark{state.m_nDragX - 1, 0, state.m_nDragX + 1, client.bottom};
        FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SelectObject(dc, oldFont);
    EndPaint(handle, &paint);
}

// The display position a dragged item lands at for the x coordinate.
int DropPosition(const SHeader& state, int x)
{
    // Returns the display position of the first item whose midpoint lies right of x, or the item
    // count. With widths 50 and 80 and offset 0, the midpoints are 25 and 90, so x = 20 gives 0, x
    // = 30 gives 1 and x = 100 gives 2.
    int left = -state.m_nOffset;
    int position = 0;
    for (int at : state.m_Data.m_Order) {
        int width = state.m_Data.m_Items[static_cast<size_t>(at)].m_nWidth;
        if (x < left + width / 2)
            return position;
        left += width;
        ++position;
    }
    return position;
}

void OnButtonDown(HWND handle, SQorWindow& window, int x, int y, bool doubleClick)
{
    SHeader& state = State(window);
    RECT client;
    GetClientRect(handle, &client);
    int item = -1;
    // One hit test decides everything below: dividers take priority over items, and points that
    // are on neither are ignored.
    UINT hit = HitTest(state, x, y, client.bottom, item);
    if (hit == HHT_ONDIVIDER) {
        if (doubleClick) {
            // A double-click on a divider only notifies; it never starts tracking.
            Notify(handle, HDN_DIVIDERDBLCLICKA, item, 0, nullptr);
            return;
        }
        HDITEMA data{};
        data.mask = HDI_WIDTH;
        // The parent sees the current width in HDN_BEGINTRACK. The start width is read back from
        // data after the send, so any change the parent makes becomes the base of the tracking.
        data.cxy = state.m_Data.m_Items[static_cast<size_t>(item)].m_nWidth;
        if (Notify(handle, HDN_BEGINTRACKA, item, 0, &data))
            return;
        // The parent's handler ran in between, so the window and state are fetched again before
        // tracking begins.
        SQorWindow* again = QorWindow(handle);
        if (!again)
            return;
        SHeader& live = State(*again);
        live.m_eMode = EMode::Tracking;
        live.m_nActive = item;
        live.m_nStartX = x;
        live.m_nStartWidth = data.cxy;
        SetCapture(handle);
        return;
    }
    if (hit != HHT_ONHEADER)
        return;
    if (doubleClick) {
        Notify(handle, HDN_ITEMDBLCLICKA, item, 0, nullptr);
        return;
    }
    // Without HDS_BUTTONS a single click on an item sets no mode. It then never sends a click, and
    // it cannot turn into a drag.
    if (!(window.m_dwStyle & HDS_BUTTONS))
        return;
    state.m_eMode = EMode::Pressed;
    state.m_nActive = item;
    state.m_nStartX = x;
    state.m_bInside = true;
    SetCapture(handle);
    InvalidateRect(handle, nullptr, TRUE);
}

void OnMouseMove(HWND handle, SQorWindow& window, int x, int y)
{
    SHeader& state = State(window);
    RECT client;
    GetClientRect(handle, &client);
    switch (state.m_eMode) {
    case EMode::Tracking: {
        // The new width is the start width plus the mouse movement, clamped at 0. Starting at
        // width 100 and x = 200, the mouse at x = 150 gives 50, and at x = 80 gives 0. The
        // HDN_TRACK reply is ignored, but ChangeWidth still lets the parent refuse.
        int width = std::max(0, state.m_nStartWidth + x - state.m_nStartX);
        HDITEMA data{};
        data.mask = HDI_WIDTH;
        data.cxy = width;
        Notify(handle, HDN_TRACKA, state.m_nActive, 0, &data);
        ChangeWidth(handle, state.m_nActive, width);
        return;
    }
    case EMode::Pressed: {
        // Once the threshold is crossed and the parent allows it, the mode switches, and the call
        // repeats as Dragging so the mark appears at once.
        if ((window.m_dwStyle & HDS_DRAGDROP) && std::abs(x - state.m_nStartX) >= g_nDragStart) {
            if (Notify(handle, HDN_BEGINDRAG, state.m_nActive, 0, nullptr))
                return;
            SQorWindow* again = QorWindow(handle);
            if (!again)
                return;
            State(*again).m_eMode = EMode::Dragging;
            OnMouseMove(handle, *again, x, y);
            return;
        }
        int item = -1;
        // Counts as inside only when the point is on the same item's body; its divider does not
        // count.
        bool inside = HitTest(state, x, y, client.bottom, item) == HHT_ONHEADER && item == state.m_nActive;
        if (inside != state.m_bInside) {
            state.m_bInside = inside;
            InvalidateRect(handle, nullptr, TRUE);
        }
        return;
    }
    case EMode::Dragging: {
        // Turns the drop position back into an x by adding the widths of the items before it, so
        // the mark sits on an item boundary rather than under the cursor.
        int position = DropPosition(state, x);
        int left = -state.m_nOffset;
        for (int n = 0; n < position && n < static_cast<int>(state.m_Data.m_Order.size()); ++n)
            left += state.m_Data.m_Items[static_cast<size_t>(state.m_Data.m_Order[static_cast<size_t>(n)])].m_nWidth;
        state.m_nDragX = left;
        InvalidateRect(handle, nullptr, TRUE);
        return;
    }
    case EMode::None:
        break;
    }
}

void OnButtonUp(HWND handle, SQorWindow& window, int x)
{
    SHeader& state = State(window);
    // Mode, item and inside flag are copied first, because the state is cleared before any
    // notification goes out.
    EMode mode = state.m_eMode;
    int item = state.m_nActive;
    bool inside = state.m_bInside;
    state.m_eMode = EMode::None;
    state.m_nActive = -1;
    if (GetCapture() == handle)
        ReleaseCapture();
    InvalidateRect(handle, nullptr, TRUE);
    switch (mode) {
    case EMode::Tracking: {
        HDITEMA data{};
        data.mask = HDI_WIDTH;
        // Reports the width actually stored, which differs from the mouse position if the parent
        // refused changes while tracking.
        data.cxy = state.m_Data.m_Items[static_cast<size_t>(item)].m_nWidth;
        Notify(handle, HDN_ENDTRACKA, item, 0, &data);
        return;
    }
    case EMode::Pressed:
        // A click is sent only if the button comes up over the same item it went down on.
        if (inside)
            Notify(handle, HDN_ITEMCLICKA, item, 0, nullptr);
        return;
    case EMode::Dragging: {
        int position = DropPosition(state, x);
        // from is the dragged item's display position. DropPosition counts the dragged item too,
        // so a drop to its right is one too far once it is removed. For order [A, B, C], dragging
        // A past B gives position 2, which is corrected to 1, and the result is [B, A, C].
        int from = static_cast<int>(std::find(state.m_Data.m_Order.begin(), state.m_Data.m_Order.end(), item) -
                                    state.m_Data.m_Order.begin());
        if (position > from)
            --position;
        HDITEMA data{};
        data.mask = HDI_ORDER;
        data.iOrder = position;
        // iOrder carries the final position. A nonzero reply leaves the order unchanged.
        if (Notify(handle, HDN_ENDDRAG, item, 0, &data))
            return;
        SQorWindow* again = QorWindow(handle);
        if (!again)
            return;
        std::vector<int>& order = State(*again).m_Data.m_Order;
        // A drop at the item's own position is a no-op. The insert position is clamped to the
        // shortened order.
        if (from < static_cast<int>(order.size()) && position != from) {
            order.erase(order.begin() + from);
            order.insert(order.begin() + std::min<int>(position, static_cast<int>(order.size())), item);
        }
        InvalidateRect(handle, nullptr, TRUE);
        return;
    }
    case EMode::None:
        break;
    }
}

LRESULT HeaderProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    SQorWindow* window = QorWindow(handle);
    if (!window)
        return 0;
    SHeader& state = State(*window);
    std::vector<SQorHeaderItem>& items = state.m_Data.m_Items;
    std::vector<int>& order = state.m_Data.m_Order;
    // Taken before any notification. Handlers that notify recheck the size afterwards.
    const int count = static_cast<int>(items.size());
    switch (message) {
    case HDM_GETITEMCOUNT:
        return count;
    case HDM_INSERTITEMA: {
        auto* data = reinterpret_cast<HDITEMA*>(lParam);
        if (!data)
            return -1;
        // wParam is clamped, so any larger index appends. Stored indexes at or above the new one
        // move up so m_Order still names the same items. Example: order [2, 0, 1] with an insert
        // at 1 becomes [3, 0, 2], and then the new 1 is added.
        int at = std::clamp(static_cast<int>(wParam), 0, count);
        SQorHeaderItem item;
        TakeItem(*data, item);
        items.insert(items.begin() + at, item);
        for (int& index : order)
            if (index >= at)
                ++index;
        // The clamp uses the old count, so the end position is allowed. Without HDI_ORDER the new
        // item goes last.
        int position = (data->mask & HDI_ORDER) ? std::clamp(data->iOrder, 0, count) : count;
        order.insert(order.begin() + position, at);
        InvalidateRect(handle, nullptr, TRUE);
        return at;
    }
    case HDM_DELETEITEM: {
        int at = static_cast<int>(wParam);
        if (at < 0 || at >= count)
            return FALSE;
        items.erase(items.begin() + at);
        // The inverse of insertion: the deleted index leaves the order, and higher indexes move
        // down by one.
        order.erase(std::remove(order.begin(), order.end(), at), order.end());
        for (int& index : order)
            if (index > at)
                --index;
        InvalidateRect(handle, nullptr, TRUE);
        return TRUE;
    }
    case HDM_GETITEMA: {
        auto* data = reinterpret_cast<HDITEMA*>(lParam);
        int at = static_cast<int>(wParam);
        if (!data || at < 0 || at >= count)
            return FALSE;
        FillItem(items[static_cast<size_t>(at)], *data);
        if (data->mask & HDI_ORDER)
            data->iOrder = static_cast<int>(std::find(order.begin(), order.end(), at) - order.begin());
        return TRUE;
    }
    case HDM_SETITEMA: {
        auto* data = reinterpret_cast<HDITEMA*>(lParam);
        int at = static_cast<int>(wParam);
        if (!data || at < 0 || at >= count)
            return FALSE;
        // If the parent refuses, the call returns FALSE and nothing is changed.
        if (Notify(handle, HDN_ITEMCHANGINGA, at, 0, data))
            return FALSE;
        // The parent may have destroyed the window or deleted items during the send, so both are
        // checked again.
        if ((window = QorWindow(handle)) == nullptr || at >= static_cast<int>(State(*window).m_Data.m_Items.size()))
            return FALSE;
        SHeader& live = State(*window);
        TakeItem(*data, live.m_Data.m_Items[static_cast<size_t>(at)]);
        if (data->mask & HDI_ORDER) {
            std::vector<int>& liveOrder = live.m_Data.m_Order;
            // With HDI_ORDER the item is taken out of the order and put back at iOrder, clamped to
            // the remaining length.
            liveOrder.erase(std::remove(liveOrder.begin(), liveOrder.end(), at), liveOrder.end());
            liveOrder.insert(liveOrder.begin() + std::clamp(data->iOrder, 0, static_cast<int>(liveOrder.size())), at);
        }
        InvalidateRect(handle, nullptr, TRUE);
        Notify(handle, HDN_ITEMCHANGEDA, at, 0, data);
        return TRUE;
    }
    case HDM_LAYOUT: {
        auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
        if (!layout || !layout->prc || !layout->pwpos)
            return FALSE;
        // A hidden header gets zero height but still gets a position. The header takes the top
        // strip of prc, and prc->top moves down by its height so the caller lays out below it.
        int height = (window->m_dwStyle & HDS_HIDDEN) ? 0 : Height(*window);
        layout->pwpos->hwnd = handle;
        layout->pwpos->hwndInsertAfter = nullptr;
        layout->pwpos->x = layout->prc->left;
        layout->pwpos->y = layout->prc->top;
        layout->pwpos->cx = layout->prc->right - layout->prc->left;
        layout->pwpos->cy = height;
        layout->pwpos->flags = 0;
        layout->prc->top += height;
        return TRUE;
    }
    case HDM_HITTEST: {
        auto* test = reinterpret_cast<HDHITTESTINFO*>(lParam);
        if (!test)
            return -1;
        RECT client;
        GetClientRect(handle, &client);
        // Returns the item under the point, or -1 when the point is on no item.
        test->flags = HitTest(state, test->pt.x, test->pt.y, client.bottom, test->iItem);
        return test->iItem;
    }
    case HDM_GETITEMRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        int at = static_cast<int>(wParam);
        if (!rect || at < 0 || at >= count)
            return FALSE;
        RECT client;
        GetClientRect(handle, &client);
        *rect = ItemRect(state, at, client.bottom);
        return TRUE;
    }
    case HDM_ORDERTOINDEX:
        // Display positions out of range come back unchanged instead of being mapped.
        return static_cast<int>(wParam) >= 0 && static_cast<int>(wParam) < count ? order[wParam] : static_cast<int>(wParam);
    case HDM_GETORDERARRAY: {
        auto* out = reinterpret_cast<int*>(lParam);
        // wParam must equal the item count exactly.
        if (!out || static_cast<int>(wParam) != count)
            return FALSE;
        std::copy(order.begin(), order.end(), out);
        return TRUE;
    }
    case HDM_SETORDERARRAY: {
        auto* in = reinterpret_cast<const int*>(lParam);
        if (!in || static_cast<int>(wParam) != count)
            return FALSE;
        // Accepts only a permutation of 0 to count - 1: the sorted copy must read 0, 1, 2 and so
        // on. [1, 1, 0] sorts to [0, 1, 1] and fails at n = 2.
        std::vector<int> next(in, in + count);
        std::vector<int> check = next;
        std::sort(check.begin(), check.end());
        for (int n = 0; n < count; ++n)
            if (check[static_cast<size_t>(n)] != n)
                return FALSE;
        order = next;
        InvalidateRect(handle, nullptr, TRUE);
        return TRUE;
    }
    case HDM_SETIMAGELIST: {
        HIMAGELIST previous = state.m_hImages;
        state.m_hImages = reinterpret_cast<HIMAGELIST>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    case HDM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(state.m_hImages);
    case WM_PAINT:
        Paint(handle, *window);
        return 0;
    case WM_ERASEBKGND:
        // Paint fills the whole client area itself, so erasing is reported as done.
        return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        OnButtonDown(handle, *window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_LBUTTONDBLCLK);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(handle, *window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_LBUTTONUP:
        OnButtonUp(handle, *window, GET_X_LPARAM(lParam));
        return 0;
    case WM_CAPTURECHANGED:
        // Losing capture to another window cancels any mode without sending any end, click or drag
        // notification.
        if (state.m_eMode != EMode::None && reinterpret_cast<HWND>(lParam) != handle) {
            state.m_eMode = EMode::None;
            InvalidateRect(handle, nullptr, TRUE);
        }
        return 0;
    case WM_SETCURSOR: {
        POINT point;
        GetCursorPos(&point);
        ScreenToClient(handle, &point);
        RECT client;
        GetClientRect(handle, &client);
        int item = -1;
        // Shows the sizing cursor over dividers; elsewhere default handling sets the cursor.
        if (HitTest(state, point.x, point.y, client.bottom, item) == HHT_ONDIVIDER) {
            SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

const SQorHeaderItems* QorHeaderItemsOf(HWND header)
{
    SQorWindow* window = QorWindow(header);
    // Only windows whose class procedure is HeaderProc return data, so other windows get null.
    if (!window || !window->m_pClass || window->m_pClass->m_Class.lpfnWndProc != HeaderProc)
        return nullptr;
    return &State(*window).m_Data;
}

int QorHeaderHeight(HWND header)
{
    SQorWindow* window = QorWindow(header);
    return window ? Height(*window) : 0;
}

void QorSetHeaderOffset(HWND header, int offset)
{
    SQorWindow* window = QorWindow(header);
    // Repaints only when the offset actually changes.
    if (!window || State(*window).m_nOffset == offset)
        return;
    State(*window).m_nOffset = offset;
    InvalidateRect(header, nullptr, TRUE);
}

void QorRegisterHeaderClass()
{
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive, and with it the item and divider
    // double-click notifications.
    QorAddBuiltInClass(WC_HEADERA, HeaderProc, CS_DBLCLKS, GetSysColorBrush(COLOR_3DFACE), nullptr);
}
