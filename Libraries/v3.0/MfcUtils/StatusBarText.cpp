// The status-bar text function; see StatusBarText.h.
#include "StatusBarText.h"

#include "QorMfc.h"

#include <cstdarg>
#include <cstdio>

namespace {

const int kStatusBarId = 0xE801;

struct SFind {
    HWND m_hFound;
};

// Called once for each descendant of the main window; returning FALSE stops the enumeration at the
// first control with the id.
BOOL FindStatusBar(HWND window, LPARAM data)
{
    SFind* find = reinterpret_cast<SFind*>(data);
    if (GetDlgCtrlID(window) == kStatusBarId) {
        find->m_hFound = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

void StatusBar(const char* format, ...)
{
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->m_hWnd == nullptr || format == nullptr)
        return;
    // Text longer than 255 characters is cut.
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    SFind find = {nullptr};
    // If nothing matches, m_hFound stays null and the text is dropped.
    EnumChildWindows(main->m_hWnd, &FindStatusBar, reinterpret_cast<LPARAM>(&find));
    if (find.m_hFound == nullptr)
        return;
    SendMessageA(find.m_hFound, SB_SETTEXTA, 0, reinterpret_cast<LPARAM>(text));
    // The repaint is forced at once, so the text appears even while the caller keeps the message
    // loop busy.
    RedrawWindow(find.m_hFound, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
