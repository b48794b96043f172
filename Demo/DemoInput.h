// The input-state values and the display-mode changer of the utility
// library, compiled into the demonstration without a window system.
#ifndef QOR_DEMO_INPUT_H
#define QOR_DEMO_INPUT_H

#include <KeyMap.h>
#include <KeyState.h>
#include <MouseState.h>
#include <QorModeSource.h>
#include <QorResolutionChanger.h>

#endif
