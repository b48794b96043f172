// SDL2 display modes behind the changer's mode source.
#include "SdlModeSource.h"

// This gives the bits per pixel of an SDL format, with 24 reported as 32; 16 stays 16.
int CSdlModeSource::DepthOf(Uint32 format)
{
    const int bits = SDL_BITSPERPIXEL(format);
    // A 24-bit picture is the 32-bit mode of the Windows tables.
    return bits == 24 ? 32 : bits;
}

bool CSdlModeSource::EnumMode(DWORD index, DEVMODEA& mode)
{
    // Indexes above the int range are refused so the cast below stays non-negative. Only display 0
    // is listed, and only while SDL's video is running.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || index > 0x7FFFFFFFu)
        return false;
    SDL_DisplayMode sdl;
    if (static_cast<int>(index) >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, static_cast<int>(index), &sdl) != 0)
        return false;
    // The mode is zeroed first, so every field outside the four flagged ones is 0.
    mode = DEVMODEA();
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
    mode.dmBitsPerPel = static_cast<DWORD>(DepthOf(sdl.format));
    mode.dmPelsWidth = static_cast<DWORD>(sdl.w);
    mode.dmPelsHeight = static_cast<DWORD>(sdl.h);
    mode.dmDisplayFrequency = static_cast<DWORD>(sdl.refresh_rate);
    return true;
}

LONG CSdlModeSource::ChangeMode(DEVMODEA* mode, DWORD)
{
    // A null mode restores the desktop: full screen is left and any wanted mode is forgotten.
    if (mode == nullptr) {
        LeaveFullScreen();
        m_bWanted = false;
        return DISP_CHANGE_SUCCESSFUL;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return DISP_CHANGE_FAILED;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0)
        return DISP_CHANGE_FAILED;
    const bool bits = (mode->dmFields & DM_BITSPERPEL) != 0;
    const bool width = (mode->dmFields & DM_PELSWIDTH) != 0;
    const bool height = (mode->dmFields & DM_PELSHEIGHT) != 0;
    const bool refresh = (mode->dmFields & DM_DISPLAYFREQUENCY) != 0;
    // Fields the caller did not flag take the desktop's values.
    const int wantBits = bits ? static_cast<int>(mode->dmBitsPerPel) : DepthOf(desktop.format);
    const int wantWidth = width ? static_cast<int>(mode->dmPelsWidth) : desktop.w;
    const int wantHeight = height ? static_cast<int>(mode->dmPelsHeight) : desktop.h;
    const int count = SDL_GetNumDisplayModes(0);
    // The first listed mode with the wanted depth and size wins, and the refresh rate is compared
    // only when flagged. A request for 24 bits matches the 32-bit modes, since DepthOf reports
    // them that way.
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode sdl;
        if (SDL_GetDisplayMode(0, i, &sdl) != 0)
            continue;
        if (DepthOf(sdl.format) != (wantBits == 24 ? 32 : wantBits) || sdl.w != wantWidth || sdl.h != wantHeight)
            continue;
        if (refresh && sdl.refresh_rate != static_cast<int>(mode->dmDisplayFrequency))
            continue;
        // The desktop's own size needs no change.
        if (sdl.w == desktop.w && sdl.h == desktop.h) {
            m_bWanted = false;
            return DISP_CHANGE_SUCCESSFUL;
        }
        // The mode is only recorded here for GetWantedMode; no SDL call is made.
        m_Wanted = sdl;
        m_bWanted = true;
        return DISP_CHANGE_SUCCESSFUL;
    }
    // No listed mode matched the request.
    return DISP_CHANGE_BADMODE;
}

bool CSdlModeSource::GetWantedMode(SDL_DisplayMode& mode) const
{
    // This returns false when no mode is wanted, including when the desktop's own size was chosen.
    if (!m_bWanted)
        return false;
    mode = m_Wanted;
    return true;
}

void CSdlModeSource::LeaveFullScreen()
{
    // The window is switched back to windowed only when it is set, video is running and the window
    // is currently full screen.
    if (m_pWindow != nullptr && SDL_WasInit(SDL_INIT_VIDEO) != 0 &&
        (SDL_GetWindowFlags(m_pWindow) & SDL_WINDOW_FULLSCREEN) != 0)
        SDL_SetWindowFullscreen(m_pWindow, 0);
}
