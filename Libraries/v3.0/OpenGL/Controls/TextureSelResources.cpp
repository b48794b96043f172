// Template 133 and the texture selector's icons: 16 x 16 pictures drawn
// here from a few shapes when the library loads.
#include "TextureSelResources.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The static cast of -1 gives the largest UINT; it serves as the ID of the one label row that has
// no IDC_ constant.
const UINT kNoId = static_cast<UINT>(-1);
// Every icon-only button in the toolbar row shares this style: a plain push button that Tab can
// reach.
const DWORD kIconButton = BS_PUSHBUTTON | WS_TABSTOP;

// Each row gives ID, window class, text, style, then x, y, width and height in dialog units; the
// trailing 0 and true on some rows set two further fields that the other rows leave at their
// defaults. UDS_AUTOBUDDY makes the up-down take the control before it in z-order as its buddy,
// which is the alpha edit box in the row above. UDS_SETBUDDYINT writes the position into that box
// as text.
const SQorDialogItem g_Items[] = {
    {IDC_QOR_TEXSEL_OPEN, "BUTTON", "", kIconButton, 0, 0, 16, 14},
    {IDC_QOR_TEXSEL_ORIGIN, "BUTTON", "", kIconButton, 16, 0, 16, 14},
    {IDC_QOR_TEXSEL_WHITE, "BUTTON", "", kIconButton, 150, 0, 16, 14, 0, true},
    {IDC_QOR_TEXSEL_ALPHA, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 172, 0, 28, 13, 0, true},
    {IDC_QOR_TEXSEL_ALPHA_SPIN, "msctls_updown32", "",
     UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 183, 0, 11, 14, 0, true},
    {IDC_QOR_TEXSEL_PLACEHOLDER, "STATIC", "", SS_BLACKFRAME, 5, 17, 193, 125, 0, true},
    {IDC_QOR_TEXSEL_BLACK, "BUTTON", "", kIconButton, 157, 0, 16, 14, 0, true},
    {IDC_QOR_TEXSEL_COMPRESSION, "BUTTON", "", kIconButton, 83, 0, 16, 14, 0, true},
    {kNoId, "STATIC", "Alpha Sensitivity:", SS_LEFT, 158, 2, 9, 9, 0, true},
    {IDC_QOR_TEXSEL_SCALE, "BUTTON", "", kIconButton, 99, 0, 16, 14, 0, true},
    {IDC_QOR_TEXSEL_MAXSIZE, "BUTTON", "", kIconButton, 115, 0, 16, 14, 0, true},
    {IDC_QOR_TEXSEL_DEPTH, "BUTTON", "", kIconButton, 131, 0, 16, 14, 0, true},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 94, 146, 50, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 150, 146, 50, 14},
    {IDC_QOR_TEXSEL_TILE, "BUTTON", "", kIconButton, 32, 0, 16, 14},
    {IDC_QOR_TEXSEL_ZOOMIN, "BUTTON", "", kIconButton, 47, 0, 16, 14},
    {IDC_QOR_TEXSEL_ZOOMOUT, "BUTTON", "", kIconButton, 64, 0, 16, 14},
};

// The dialog is 204 x 166 dialog units; OK and Cancel at y 146, height 14, end at 160 inside it.
// The item count comes from sizeof, so adding a row needs no count edit.
const SQorDialogTemplate g_Template = {IDD_QOR_TEXTURE_SELECTOR,
                                       "Texture Selector",
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN |
                                           WS_CLIPSIBLINGS,
                                       0,
                                       0,
                                       204,
                                       166,
                                       "MS Sans Serif",
                                       8,
                                       g_Items,
                                       sizeof(g_Items) / sizeof(g_Items[0]),
                                       WS_EX_TOOLWINDOW};

// RegisterModule passes a count of 1, which must match this array.
const SQorDialogTemplate* const g_Dialogs[] = {&g_Template};

// Icons.

const int kSize = 16;
// Packed 32-bit pixel values; every icon starts filled with kClear.
const uint32_t kClear = 0x00000000u, kInk = 0xFF202020u, kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u,
               kYellow = 0xFFE8C020u, kGrey = 0xFFA0A0A0u, kRed = 0xFFD03030u, kGreen = 0xFF30A040u,
               kBlue = 0xFF3050D0u, kPaleBlue = 0xFFB0D0FFu;

// A 16 x 16 picture stored row by row at index y * 16 + x. All drawing goes through Set, so shapes
// may run past the edges and are simply cut.
class CIcon {
public:
    CIcon() : m_Pixels(static_cast<size_t>(kSize * kSize), kClear) {}
    // For example, (3, 2) writes index 35, while (16, 0) or (-1, 5) writes nothing.
    void Set(int x, int y, uint32_t color)
    {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize)
            m_Pixels[static_cast<size_t>(y * kSize + x)] = color;
    }
    // Both corners are inclusive, so (1, 4, 6, 5) covers 6 x 2 = 12 pixels; with x0 > x1 or y0 >
    // y1 it draws nothing.
    void Fill(int x0, int y0, int x1, int y1, uint32_t color)
    {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                Set(x, y, color);
    }
    // Draws only the outline; a box with x0 == x1 draws a vertical line.
    void Box(int x0, int y0, int x1, int y1, uint32_t color)
    {
        for (int x = x0; x <= x1; ++x) {
            Set(x, y0, color);
            Set(x, y1, color);
        }
        for (int y = y0; y <= y1; ++y) {
            Set(x0, y, color);
            Set(x1, y, color);
        }
    }
    // Each pixel is tested at its centre (x + 0.5, y + 0.5), and the band is inclusive at both
    // radii. For centre (6.5, 6.5), pixel (11, 6) lies at distance 5 and is set by Ring(6.5, 6.5,
    // 3.8, 5.5).
    void Ring(double cx, double cy, double inner, double outer, uint32_t color)
    {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
                if (d >= inner && d <= outer)
                    Set(x, y, color);
            }
    }
    // A magnifier with a plus or a minus in its glass.
    void Magnifier(bool plus)
    {
        Ring(6.5, 6.5, 3.8, 5.5, kInk);
        // The handle is five overlapping 2 x 2 steps running diagonally from (10, 10) to (15, 15).
        for (int i = 0; i < 5; ++i)
            Fill(10 + i, 10 + i, 11 + i, 11 + i, kInk);
        // This bar, rows 6-7 by columns 4-9, is the minus; the plus adds the same bar turned
        // upright.
        Fill(4, 6, 9, 7, kInk);
        if (plus)
            Fill(6, 4, 7, 9, kInk);
    }
    // The vector is sized once in the constructor and never resized, so this pointer stays valid
    // for the icon's life; m_Resources keeps it.
    const uint32_t* Pixels() const { return m_Pixels.data(); }

private:
    std::vector<uint32_t> m_Pixels;
};

// Holds the pictures and the resource records that point into them, so both must live together.
// Record i has ID IDI_QOR_TEXSEL_OPEN + i and points to icon i.
struct SIcons {
    CIcon m_Icons[12];
    SQorPictureResource m_Resources[12];

    SIcons()
    {
        CIcon* icon = m_Icons;
        // 26004 open: a folder.
        icon[0].Fill(1, 4, 6, 5, kYellow);
        // The tab takes rows 4-5 and the body rows 5-13. The outline is drawn last, over the
        // body's edge.
        icon[0].Fill(1, 5, 14, 13, kYellow);
        icon[0].Box(1, 5, 14, 13, kInk);
        // 26005 origin: a cross in a ring.
        icon[1].Ring(8, 8, 4.5, 5.6, kInk);
        // The red bars are drawn after the ring and cross over it; columns 7-8 and rows 7-8 meet
        // in a 2 x 2 centre.
        icon[1].Fill(7, 1, 8, 14, kRed);
        icon[1].Fill(1, 7, 14, 8, kRed);
        // 26006 black key: a black square on a checkerboard.
        // 26008 white key: a white one.
        for (int n : {2, 4}) {
            // The board has 4 x 4 cells chosen by the parity of (x + y) / 4. The cell at (0, 0) is
            // white, and the one at (4, 0) gives 1, so it is grey.
            for (int y = 0; y < kSize; y += 4)
                for (int x = 0; x < kSize; x += 4)
                    icon[n].Fill(x, y, x + 3, y + 3, ((x + y) / 4) % 2 ? kGrey : kWhite);
            // The 8 x 8 square covers the middle four cells: black for n == 2, white for n == 4.
            icon[n].Fill(4, 4, 11, 11, n == 2 ? kBlack : kWhite);
            icon[n].Box(4, 4, 11, 11, kInk);
        }
        // 26007 texture: a framed picture.
        icon[3].Box(1, 2, 14, 13, kInk);
        icon[3].Fill(2, 3, 13, 12, kBlue);
        // Green overwrites the bottom rows 9-12 of the blue fill.
        icon[3].Fill(2, 9, 13, 12, kGreen);
        // 26009 compression: two arrows pressing on a bar.
        icon[5].Fill(7, 6, 8, 9, kInk);
        for (int i = 0; i < 4; ++i) {
            // Row 1 + i spans columns 4 + i to 11 - i, so the top arrow narrows from 8 pixels at
            // row 1 to 2 pixels (columns 7-8) at row 4, pointing at the bar; the bottom arrow
            // mirrors it from row 14.
            icon[5].Fill(4 + i, 1 + i, 11 - i, 1 + i, kInk);
            icon[5].Fill(4 + i, 14 - i, 11 - i, 14 - i, kInk);
        }
        // 26010 scale method: a small and a large square.
        icon[6].Box(1, 9, 5, 13, kInk);
        // The small square is 5 x 5; the large one is 8 wide by 12 tall.
        icon[6].Box(7, 2, 14, 13, kInk);
        // 26011 maximum size: a square with corner marks.
        icon[7].Box(3, 3, 12, 12, kInk);
        icon[7].Fill(0, 0, 2, 0, kInk);
        icon[7].Fill(0, 0, 0, 2, kInk);
        // Only the top-left and bottom-right corners get marks.
        icon[7].Fill(13, 15, 15, 15, kInk);
        icon[7].Fill(15, 13, 15, 15, kInk);
        // 26012 colour depth: red, green and blue bars.
        icon[8].Fill(2, 6, 4, 14, kRed);
        // All three bars end at row 14, with heights 9, 12 and 14.
        icon[8].Fill(6, 3, 9, 14, kGreen);
        icon[8].Fill(11, 1, 13, 14, kBlue);
        // 26013 tile: four tiles apart. Light tiles keep their shape when the
        // button is disabled: the embossed look draws only the dark pixels.
        for (int y : {1, 9})
            for (int x : {1, 9}) {
                // The tiles are 6 x 6 at 1 and 9, which leaves columns and rows 7-8 empty between
                // them.
                icon[9].Fill(x, y, x + 5, y + 5, kPaleBlue);
                icon[9].Box(x, y, x + 5, y + 5, kInk);
            }
        // 26014 and 26015: zoom in and out.
        icon[10].Magnifier(true);
        icon[11].Magnifier(false);
        // The twelve icon IDs are taken as consecutive, in the same order as the pictures.
        for (int i = 0; i < 12; ++i)
            m_Resources[i] = SQorPictureResource{static_cast<UINT>(IDI_QOR_TEXSEL_OPEN + i), kSize, kSize,
                                                 m_Icons[i].Pixels()};
    }
};

HINSTANCE RegisterModule()
{
    // Built on the first call and never deleted, so the pixel pointers handed to
    // QorRegisterResources stay valid until the process ends.
    static SIcons* icons = new SIcons();
    SQorResourceModule module;
    module.m_pszName = "QorOpenGLControls_v3.0";
    module.m_ppDialogs = g_Dialogs;
    module.m_nDialogs = 1;
    module.m_pIcons = icons->m_Resources;
    // Both counts must match the arrays: one dialog, twelve icons.
    module.m_nIcons = 12;
    return QorRegisterResources(module);
}

// Runs during this file's static initialisation, after the tables above it are defined, so the
// resources are registered when the library loads.
const HINSTANCE g_hModule = RegisterModule();

} // namespace

HINSTANCE QorTextureSelResourceModule() { return g_hModule; }
