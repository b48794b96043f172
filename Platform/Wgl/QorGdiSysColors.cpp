// System colours: the classic Windows scheme, fixed, so that drawn controls
// look the same and test the same on every machine.
#include "QorGdi.h"

#include "QorGdiObjects.h"
#include "QorGdiState.h"

namespace {

const COLORREF g_Colors[31] = {
    RGB(192, 192, 192), // scroll bar
    RGB(0, 128, 128),   // desktop
    RGB(0, 0, 128),     // active caption
    RGB(128, 128, 128), // inactive caption
    RGB(192, 192, 192), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0),       // window frame
    RGB(0, 0, 0),       // menu text
    RGB(0, 0, 0),       // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(128, 128, 128), // application workspace
    RGB(0, 0, 128),     // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0),       // button text
    RGB(192, 192, 192), // inactive caption text
    RGB(255, 255, 255), // button highlight
    RGB(0, 0, 0),       // 3-D dark shadow
    RGB(223, 223, 223), // 3-D light
    RGB(0, 0, 0),       // tooltip text
    RGB(255, 255, 225), // tooltip background
    RGB(180, 180, 180), // unused slot
    RGB(0, 0, 255),     // hot-tracked item
    RGB(16, 132, 208),  // active caption gradient
    RGB(181, 181, 181), // inactive caption gradient
    RGB(0, 0, 128),     // menu highlight
    RGB(192, 192, 192), // menu bar
};

} // namespace

DWORD GetSysColor(int index)
{
    if (index < 0 || index >= static_cast<int>(sizeof(g_Colors) / sizeof(g_Colors[0])))
        return 0;
    return g_Colors[index];
}

HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= static_cast<int>(sizeof(g_Colors) / sizeof(g_Colors[0])))
        return nullptr;
    std::lock_guard<std::recursive_mutex> lock(QorGdiMutex());
    static HBRUSH s_Brushes[sizeof(g_Colors) / sizeof(g_Colors[0])] = {};
    if (!s_Brushes[index]) {
        auto* brush = new SQorBrush();
        brush->m_crColor = g_Colors[index];
        brush->m_bStock = true;
        s_Brushes[index] = CQorGdiObjects::AddBrush(brush);
    }
    return s_Brushes[index];
}
