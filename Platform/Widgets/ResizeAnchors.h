// Where a resizable dialog's control goes when the dialog's client area
// grows by (dx, dy) from its created size: flag 1 moves it right by dx,
// 0x20 by half of dx, 4 stretches its right edge by dx; 2, 0x10 and 8 do
// the same downwards with dy. Flags combine.
#ifndef QOR_RESIZE_ANCHORS_H
#define QOR_RESIZE_ANCHORS_H

#include "QorMfcValues.h"

enum EQorAnchor {
    ANCHOR_MOVE_X = 0x01,
    ANCHOR_MOVE_Y = 0x02,
    ANCHOR_SIZE_X = 0x04,
    ANCHOR_SIZE_Y = 0x08,
    ANCHOR_MOVE_Y_HALF = 0x10,
    ANCHOR_MOVE_X_HALF = 0x20,
};

CRect QorAnchoredRect(const CRect& created, int flags, int dx, int dy);

#endif
