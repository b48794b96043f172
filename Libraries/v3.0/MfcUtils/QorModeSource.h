// Where CQorResolutionChanger gets its display modes and makes its changes:
// the two display-settings calls of Win32 behind an interface, so a host
// may plug in its own (the demo's SDL2 window, a test's fake). The default
// source calls EnumDisplaySettingsA and ChangeDisplaySettingsA of the Win32
// layer (RandR). Builds without a window system.
#ifndef QOR_MODE_SOURCE_H
#define QOR_MODE_SOURCE_H

#include "QorDisplaySettings.h"

class CQorModeSource {
public:
    virtual ~CQorModeSource();
    // Mode index of the display in the source's own order, with at least
    // width, height, bits per pixel and refresh rate filled; false past the
    // last mode.
    virtual bool EnumMode(DWORD index, DEVMODEA& mode) = 0;
    // As ChangeDisplaySettingsA: only the fields marked in dmFields are
    // asked for; a null mode puts back the desktop's mode. Returns a
    // DISP_CHANGE_ value (DISP_CHANGE_SUCCESSFUL on success).
    virtual LONG ChangeMode(DEVMODEA* mode, DWORD flags) = 0;
};

// The Win32 layer's display modes.
class CQorDisplayModeSource : public CQorModeSource {
public:
    bool EnumMode(DWORD index, DEVMODEA& mode) override;
    LONG ChangeMode(DEVMODEA* mode, DWORD flags) override;

    // One source for every changer that is not given its own.
    static CQorDisplayModeSource& Instance();
};

#endif
