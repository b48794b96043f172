// The library's resources as tables; the icons are drawn here as pixels.
#include "MfcUtilsResources.h"

#include <cstdint>

namespace {

// Four buttons sit in one row, 2 units from the top and 14 high; each starts 3 units after the
// previous one ends, e.g. Back ends at 6 + 39 = 45 and Forward starts at 48.
const SQorDialogItem kHelpItems[] = {
    {IDC_QOR_HELP_BACK, "BUTTON", "Back", BS_PUSHBUTTON | WS_TABSTOP, 6, 2, 39, 14},
    {IDC_QOR_HELP_FORWARD, "BUTTON", "Forward", BS_PUSHBUTTON | WS_TABSTOP, 48, 2, 44, 14},
    {IDC_QOR_HELP_HOME, "BUTTON", "Home", BS_PUSHBUTTON | WS_TABSTOP, 95, 2, 45, 14},
    {IDC_QOR_HELP_FIND, "BUTTON", "Find", BS_PUSHBUTTON | WS_TABSTOP, 143, 2, 39, 14},
};
// The item count comes from the array's size, so it follows any button added to kHelpItems.
const SQorDialogTemplate kHelpDialog = {IDD_QOR_HELP, "", WS_CHILD, 0, 0, 218, 97, "MS Sans Serif", 8,
                                        kHelpItems, sizeof(kHelpItems) / sizeof(kHelpItems[0]), WS_EX_TOOLWINDOW};
const SQorDialogTemplate* const kDialogs[] = {&kHelpDialog};

const int kIcon = 16;
uint32_t g_Back[kIcon * kIcon], g_Forward[kIcon * kIcon], g_Home[kIcon * kIcon], g_Find[kIcon * kIcon];

// 16 x 16 pictures: arrows left and right, a house, a magnifying glass.
void DrawIcons()
{
    const uint32_t ink = 0xFF1F3F7Fu, clear = 0x00000000u;
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            // dy is the row's distance from the middle rows 7 and 8: row 0 gives 7, rows 7 and 8
            // give 0, row 15 gives 7, so the arrow head is widest in the middle.
            int dy = y < 8 ? 7 - y : y - 8;
            bool head = x >= 2 && x < 8 && x - 2 >= dy;         // the point of a left arrow
            bool shaft = x >= 7 && x < 14 && y >= 6 && y < 10;
            g_Back[y * kIcon + x] = head || shaft ? ink : clear;
            // Forward stores the same pixel in the mirrored column 15 - x, which turns the left
            // arrow into a right one.
            g_Forward[y * kIcon + (kIcon - 1 - x)] = head || shaft ? ink : clear;
            // The roof grows by one pixel on each side per row: row 1 covers x 7 to 8, row 7
            // covers x 1 to 14.
            bool roof = y >= 1 && y < 8 && x >= 7 - (y - 1) && x <= 8 + (y - 1);
            // The walls leave a door at x 7 and 8 from row 11 down.
            bool walls = y >= 8 && y < 15 && x >= 3 && x < 13 && !(x >= 7 && x < 9 && y >= 11);
            g_Home[y * kIcon + x] = roof || walls ? ink : clear;
            int cx = x - 6, cy = y - 6;
            int r2 = cx * cx + cy * cy;
            // A squared distance from (6, 6) between 12 and 25 draws a ring of radius about 3.5 to
            // 5.
            bool ring = r2 >= 12 && r2 <= 25;
            bool handle = x >= 9 && y >= 9 && x < 15 && y < 15 && (x - y >= -1 && x - y <= 1);
            g_Find[y * kIcon + x] = ring || handle ? ink : clear;
        }
}

} // namespace

HINSTANCE QorMfcUtilsModule()
{
    // Initialised only on the first call; the pixels are drawn before the icon table points at
    // them.
    static HINSTANCE s_Module = [] {
        DrawIcons();
        // Static, so the table stays in place after the lambda returns.
        static const SQorPictureResource icons[] = {
            {IDI_QOR_HELP_BACK, kIcon, kIcon, g_Back},
            {IDI_QOR_HELP_FORWARD, kIcon, kIcon, g_Forward},
            {IDI_QOR_HELP_HOME, kIcon, kIcon, g_Home},
            {IDI_QOR_HELP_FIND, kIcon, kIcon, g_Find},
        };
        SQorResourceModule module;
        module.m_pszName = "QorMfcUtils";
        module.m_ppDialogs = kDialogs;
        // These counts must match kDialogs (one entry) and icons (four entries).
        module.m_nDialogs = 1;
        module.m_pIcons = icons;
        module.m_nIcons = 4;
        return QorRegisterResources(module);
    }();
    return s_Module;
}
