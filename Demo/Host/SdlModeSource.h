// Display modes from SDL2 for the display-mode changer: a change only
// records the mode, the window applies it full screen when it is created,
// and putting the desktop back leaves full screen (SDL then restores the
// desktop's mode). 24- and 32-bit modes count as one depth.
#ifndef QOR_SDL_MODE_SOURCE_H
#define QOR_SDL_MODE_SOURCE_H

#include <QorModeSource.h>

#include <SDL.h>

class CSdlModeSource : public CQorModeSource {
public:
    bool EnumMode(DWORD index, DEVMODEA& mode) override;
    LONG ChangeMode(DEVMODEA* mode, DWORD flags) override;

    // The window that shows a recorded mode (null when it is gone).
    void SetWindow(SDL_Window* window) { m_pWindow = window; }
    // The mode a change recorded; false when none is wanted.
    bool GetWantedMode(SDL_DisplayMode& mode) const;
    // Leaves full screen when a window shows it.
    void LeaveFullScreen();

private:
    static int DepthOf(Uint32 format);

    bool m_bWanted = false;
    SDL_DisplayMode m_Wanted = {};
    SDL_Window* m_pWindow = nullptr;
};

#endif
