// Screen metrics from the X server, the rest fixed; see QorSystemMetrics.h.
#include "QorSystemMetrics.h"

#include "QorXDisplay.h"

namespace {

// The screen's present size: the root window as the server has it now, so
// a display-mode change shows at once.
bool ScreenSize(int& width, int& height)
{
    // False when no display is available or the geometry request fails; callers then answer 0.
    CQorXSession session;
    ::Display* display = session.Display();
    if (display == nullptr)
        return false;
    Window root;
    int x, y;
    unsigned int w = 0, h = 0, border, depth;
    if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &w, &h, &border, &depth))
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Shared by the caption and menu heights, and subtracted from the screen height for the
// full-screen client area.
const int kCaption = 19;

int FixedMetric(int index)
{
    switch (index) {
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL:
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 16;
    case SM_CYCAPTION: case SM_CYMENU: return kCaption;
    case SM_CXBORDER: case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 3;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32;
    case SM_MOUSEPRESENT: return 1;
    case SM_CXMIN: return 112;
    case SM_CYMIN: return 27;
    case SM_CXSIZE: case SM_CYSIZE: return 18;
    case SM_CXFRAME: case SM_CYFRAME: return 4;
    case SM_CXMINTRACK: return 112;
    case SM_CYMINTRACK: return 27;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 4;
    case SM_CXICONSPACING: case SM_CYICONSPACING: return 75;
    case SM_CMOUSEBUTTONS: return 3;
    case SM_CXEDGE: case SM_CYEDGE: return 2;
    case SM_CXSMICON: case SM_CYSMICON: return 16;
    case SM_CYSMCAPTION: return 15;
    case SM_CXMENUCHECK: case SM_CYMENUCHECK: return 13;
    case SM_CXDRAG: case SM_CYDRAG: return 4;
    // Unknown indexes give 0; screen indexes never reach here because GetSystemMetrics handles
    // them first.
    default: return 0;
    }
}

} // namespace

int GetSystemMetrics(int index)
{
    int width = 0, height = 0;
    switch (index) {
    // With one screen, the virtual screen has the same size as it.
    case SM_CXSCREEN: case SM_CXVIRTUALSCREEN: return ScreenSize(width, height) ? width : 0;
    case SM_CYSCREEN: case SM_CYVIRTUALSCREEN: return ScreenSize(width, height) ? height : 0;
    case SM_CXFULLSCREEN: return ScreenSize(width, height) ? width : 0;
    // The screen height less one caption: 1080 rows give 1061.
    case SM_CYFULLSCREEN: return ScreenSize(width, height) ? height - kCaption : 0;
    // A maximized window overhangs the screen by one frame on each side: 1920 gives 1920 + 2 * 4 =
    // 1928.
    case SM_CXMAXIMIZED: return ScreenSize(width, height) ? width + 2 * FixedMetric(SM_CXFRAME) : 0;
    case SM_CYMAXIMIZED: return ScreenSize(width, height) ? height + 2 * FixedMetric(SM_CYFRAME) : 0;
    // One monitor when the display answers, none otherwise.
    case SM_CMONITORS: return ScreenSize(width, height) ? 1 : 0;
    default: return FixedMetric(index);
    }
}
