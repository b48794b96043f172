// A mouse message's parts stored into a CMouseState, as every OpenGL window
// of these libraries stores them: the buttons its flags say are held, and
// the point with y counted up from the bottom of the client area.
#ifndef QOR_MOUSE_MESSAGE_H
#define QOR_MOUSE_MESSAGE_H

#include "MouseState.h"
#include "QorMfc.h"

inline void QorStoreMouseButtons(CMouseState& mouse, UINT flags)
{
    mouse.SetButtonDown(CMouseState::LEFT, (flags & MK_LBUTTON) != 0);
    mouse.SetButtonDown(CMouseState::MIDDLE, (flags & MK_MBUTTON) != 0);
    mouse.SetButtonDown(CMouseState::RIGHT, (flags & MK_RBUTTON) != 0);
}

// The point is in client coordinates of a client area `height` pixels high.
inline void QorStoreMouseMessage(CMouseState& mouse, CMouseState::EMouseButtonType button, UINT flags, CPoint point,
                                 int height)
{
    CPoint flipped(point.x, height - point.y);
    mouse.SetCoords(flipped);
    mouse.SetEventButton(button);
    QorStoreMouseButtons(mouse, flags);
}

#endif
