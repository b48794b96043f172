// Anchored control rectangles; see ResizeAnchors.h.
#include "ResizeAnchors.h"

CRect QorAnchoredRect(const CRect& created, int flags, int dx, int dy)
{
    CRect r(created);
    // A full move wins over a half move, and the half truncates toward zero, so dx -5 moves by -2.
    int moveX = (flags & ANCHOR_MOVE_X) != 0 ? dx : ((flags & ANCHOR_MOVE_X_HALF) != 0 ? dx / 2 : 0);
    int moveY = (flags & ANCHOR_MOVE_Y) != 0 ? dy : ((flags & ANCHOR_MOVE_Y_HALF) != 0 ? dy / 2 : 0);
    r.OffsetRect(moveX, moveY);
    // This is applied after the offset, so with a move both edges shift and the right edge gains
    // dx more.
    if ((flags & ANCHOR_SIZE_X) != 0)
        r.right += dx;
    if ((flags & ANCHOR_SIZE_Y) != 0)
        r.bottom += dy;
    return r;
}
