// Templates 26000 and 26001 as their tables give them, and the pictures
// drawn here: a red disc with a cross (error), a yellow triangle with an
// exclamation mark (warning) and a blue disc with an "i" (note).
#include "ErrorLogResources.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

const UINT kNoId = 0xFFFF;

// Tab order follows the table: Done, Remove, the three boxes, the list, then the description.
const SQorDialogItem g_LogItems[] = {
    {IDOK, "BUTTON", "Done", BS_DEFPUSHBUTTON | WS_TABSTOP, 7, 25, 50, 14},
    {IDC_ERROR_REMOVE, "BUTTON", "Remove", BS_PUSHBUTTON | WS_TABSTOP, 7, 7, 50, 14},
    {IDC_CLEAR_GROUP, "BUTTON", "Clear when closed", BS_GROUPBOX, 7, 47, 69, 58},
    {IDC_CLEAR_ERRORS, "BUTTON", "Error", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 61, 43, 9},
    {IDC_CLEAR_WARNINGS, "BUTTON", "Warning", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 74, 43, 9},
    {IDC_CLEAR_NOTES, "BUTTON", "Note", BS_AUTOCHECKBOX | WS_TABSTOP, 16, 87, 43, 9},
    {IDC_ERROR_LIST, "SysListView32", "List1", LVS_REPORT | WS_BORDER | WS_TABSTOP, 79, 7, 258, 98,
     WS_EX_CLIENTEDGE},
    {IDC_ERROR_DESCRIPTION, "EDIT", "",
     ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL | WS_BORDER |
         WS_TABSTOP,
     7, 106, 330, 160, WS_EX_CLIENTEDGE},
};

// Resizable, with minimize and maximize boxes; the list and description follow the window through
// the anchors the log dialog sets.
const SQorDialogTemplate g_Log = {IDD_ERROR_LOG,
                                  "Error Log",
                                  WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                      WS_MAXIMIZEBOX,
                                  0,
                                  0,
                                  344,
                                  273,
                                  "MS Sans Serif",
                                  8,
                                  g_LogItems,
                                  sizeof(g_LogItems) / sizeof(g_LogItems[0])};

const SQorDialogItem g_LongItems[] = {
    {IDC_LONG_PICTURE, "STATIC", "#26004", SS_BITMAP, 7, 7, 43, 39, WS_EX_TRANSPARENT},
    {IDC_LONG_MESSAGE, "STATIC", "Static", SS_LEFT, 51, 7, 152, 38},
    {IDC_LONG_DESCRIPTION, "EDIT", "",
     ES_MULTILINE | ES_READONLY | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL |
         WS_BORDER | WS_TABSTOP,
     7, 49, 194, 62, WS_EX_CLIENTEDGE},
};

// WS_VISIBLE shows this window as soon as it is created, unlike the log window, which starts
// hidden.
const SQorDialogTemplate g_Long = {IDD_ERROR_LONG_DESC,
                                   "",
                                   WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU |
                                       WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                                   0,
                                   0,
                                   210,
                                   118,
                                   "MS Sans Serif",
                                   8,
                                   g_LongItems,
                                   sizeof(g_LongItems) / sizeof(g_LongItems[0])};

const SQorDialogTemplate* const g_Dialogs[] = {&g_Log, &g_Long};

// The order of this enum differs from the order of the strip; SPictures gives that order itself.
enum EPicture { PictureError, PictureWarning, PictureNote };

// Colours are 0x00RRGGBB with no alpha; kBlack is 0, the same value as a fully transparent pixel.
const uint32_t kRed = 0xD42020, kYellow = 0xF0C818, kBlue = 0x2050C8, kWhite = 0xFFFFFF, kBlack = 0x000000,
               kOutline = 0x404040;

// A square of pixels, rows top first, drawn by coverage tests on pixel centres.
class CPicture {
public:
    // Every pixel starts as the background colour; a later Fill only overwrites it.
    CPicture(int size, uint32_t background) : m_nSize(size), m_vPixels(static_cast<size_t>(size * size), background) {}

    // Each pixel is tested at its centre: with size 16, pixel x = 0 tests u = 0.03125. A later
    // Fill covers an earlier one, so an outline drawn first and a smaller fill drawn over it leave
    // a ring.
    template <class TInside> void Fill(uint32_t color, TInside inside)
    {
        for (int y = 0; y < m_nSize; ++y)
            for (int x = 0; x < m_nSize; ++x)
                if (inside((x + 0.5) / m_nSize, (y + 0.5) / m_nSize))
                    m_vPixels[static_cast<size_t>(y * m_nSize + x)] = color;
    }

    // Copies into a wider picture at column offset.
    void CopyInto(std::vector<uint32_t>& target, int targetWidth, int offset) const
    {
        // No bounds are checked; target needs at least offset + m_nSize columns and m_nSize rows.
        for (int y = 0; y < m_nSize; ++y)
            for (int x = 0; x < m_nSize; ++x)
                target[static_cast<size_t>(y * targetWidth + offset + x)] = m_vPixels[static_cast<size_t>(y * m_nSize + x)];
    }

    std::vector<uint32_t> Pixels() const { return m_vPixels; }

private:
    int m_nSize;
    std::vector<uint32_t> m_vPixels;
};

// Coordinates u, v run from 0 to 1 across the square.
bool InDisc(double u, double v, double radius) { return (u - 0.5) * (u - 0.5) + (v - 0.5) * (v - 0.5) <= radius * radius; }

// Inset 0 puts the top at 0.06 and the bottom at 0.94, with the base spanning u from 0.04 to 0.96.
// Inset 0.05 moves them to 0.11 and 0.91, with a half-width of 0.41, leaving an outline band.
bool InTriangle(double u, double v, double inset)
{
    // Apex at the top centre, base along the bottom.
    double top = 0.06 + inset, bottom = 0.94 - inset * 0.6;
    if (v < top || v > bottom)
        return false;
    double half = (v - top) / (bottom - top) * (0.46 - inset);
    return std::fabs(u - 0.5) <= half;
}

bool InCross(double u, double v)
{
    // a and b are distances from the two diagonals; each arm is 0.09 either side of its diagonal,
    // clipped to a disc of radius 0.26.
    double a = std::fabs((u - 0.5) - (v - 0.5)), b = std::fabs((u - 0.5) + (v - 0.5));
    return (a < 0.09 || b < 0.09) && InDisc(u, v, 0.26);
}

bool InExclamation(double u, double v)
{
    // A stem from 0.32 to 0.68 and a dot from 0.74 to 0.85, both 0.12 wide.
    return std::fabs(u - 0.5) < 0.06 && ((v > 0.32 && v < 0.68) || (v > 0.74 && v < 0.85));
}

bool InLetterI(double u, double v)
{
    // The dot above from 0.22 to 0.34, then the stem from 0.42 to 0.78, both 0.14 wide.
    return std::fabs(u - 0.5) < 0.07 && ((v > 0.42 && v < 0.78) || (v > 0.22 && v < 0.34));
}

std::vector<uint32_t> DrawPicture(EPicture picture, int size, uint32_t background)
{
    CPicture canvas(size, background);
    switch (picture) {
    case PictureError:
        // The 0.47 outline disc under the 0.43 red disc leaves a ring 0.04 wide.
        canvas.Fill(kOutline, [](double u, double v) { return InDisc(u, v, 0.47); });
        canvas.Fill(kRed, [](double u, double v) { return InDisc(u, v, 0.43); });
        canvas.Fill(kWhite, InCross);
        break;
    case PictureWarning:
        canvas.Fill(kOutline, [](double u, double v) { return InTriangle(u, v, 0.0); });
        canvas.Fill(kYellow, [](double u, double v) { return InTriangle(u, v, 0.05); });
        canvas.Fill(kBlack, InExclamation);
        break;
    case PictureNote:
        canvas.Fill(kOutline, [](double u, double v) { return InDisc(u, v, 0.47); });
        canvas.Fill(kBlue, [](double u, double v) { return InDisc(u, v, 0.43); });
        canvas.Fill(kWhite, InLetterI);
        break;
    }
    return canvas.Pixels();
}

// Icons keep alpha: opaque where drawn, transparent elsewhere.
std::vector<uint32_t> DrawIcon(EPicture picture)
{
    const uint32_t transparent = 0x00000000u;
    // Drawn on 0 alone, the black exclamation mark would look like background, which is why a
    // second drawing is needed.
    std::vector<uint32_t> pixels = DrawPicture(picture, 16, transparent);
    // The same drawing on a background no colour uses tells drawn pixels apart.
    std::vector<uint32_t> mask = DrawPicture(picture, 16, 1u);
    // A pixel that differs from 1 in the mask was drawn and becomes opaque: black 0x000000 becomes
    // 0xFF000000.
    for (size_t i = 0; i < pixels.size(); ++i)
        if (mask[i] != 1u)
            pixels[i] |= 0xFF000000u;
    return pixels;
}

const int kLargeSize = 48;
const int kSmallSize = 16;

// The pixel vectors and the records pointing into them live together. The records are filled only
// after every vector has its final contents, and no vector is reassigned afterwards.
struct SPictures {
    std::vector<uint32_t> m_Types, m_Error, m_Warning, m_Note, m_IconError, m_IconNote, m_IconWarning;
    SQorPictureResource m_Bitmaps[4];
    SQorPictureResource m_Icons[3];

    SPictures()
    {
        const uint32_t white = 0xFFFFFF, magenta = 0xFF00FF;
        // A strip 48 pixels wide and 16 high on white, the mask colour given to the image list.
        m_Types.assign(static_cast<size_t>(3 * kSmallSize * kSmallSize), white);
        // Strip order Error, Note, Warning gives the images 0, 1 and 2 that RefreshList picks.
        const EPicture order[] = {PictureError, PictureNote, PictureWarning};
        for (int i = 0; i < 3; ++i) {
            std::vector<uint32_t> one = DrawPicture(order[i], kSmallSize, white);
            // The strip's row stride is 3 * 16 = 48, so pixel (x, y) of image i goes to y * 48 + i
            // * 16 + x; image 2 at (0, 1) lands at 80.
            for (int y = 0; y < kSmallSize; ++y)
                for (int x = 0; x < kSmallSize; ++x)
                    m_Types[static_cast<size_t>(y * 3 * kSmallSize + i * kSmallSize + x)] =
                        one[static_cast<size_t>(y * kSmallSize + x)];
        }
        // The large pictures sit on magenta, a colour the drawings never use.
        m_Error = DrawPicture(PictureError, kLargeSize, magenta);
        m_Warning = DrawPicture(PictureWarning, kLargeSize, magenta);
        m_Note = DrawPicture(PictureNote, kLargeSize, magenta);
        m_IconError = DrawIcon(PictureError);
        m_IconNote = DrawIcon(PictureNote);
        m_IconWarning = DrawIcon(PictureWarning);
        m_Bitmaps[0] = {IDB_ERROR_TYPES, 3 * kSmallSize, kSmallSize, m_Types.data()};
        m_Bitmaps[1] = {IDB_ERROR, kLargeSize, kLargeSize, m_Error.data()};
        m_Bitmaps[2] = {IDB_WARNING, kLargeSize, kLargeSize, m_Warning.data()};
        m_Bitmaps[3] = {IDB_NOTE, kLargeSize, kLargeSize, m_Note.data()};
        m_Icons[0] = {IDI_ERROR_ICON, kSmallSize, kSmallSize, m_IconError.data()};
        m_Icons[1] = {IDI_NOTE_ICON, kSmallSize, kSmallSize, m_IconNote.data()};
        m_Icons[2] = {IDI_WARNING_ICON, kSmallSize, kSmallSize, m_IconWarning.data()};
    }
};

HINSTANCE Register()
{
    // Lives as long as the process: the registry keeps pointers.
    static SPictures* s_Pictures = new SPictures();
    // The counts 2, 4 and 3 are written out by hand and must match g_Dialogs, m_Bitmaps and
    // m_Icons.
    SQorResourceModule module;
    module.m_pszName = "QorErrorLog_v3.0";
    module.m_ppDialogs = g_Dialogs;
    module.m_nDialogs = 2;
    module.m_pBitmaps = s_Pictures->m_Bitmaps;
    module.m_nBitmaps = 4;
    module.m_pIcons = s_Pictures->m_Icons;
    module.m_nIcons = 3;
    return QorRegisterResources(module);
}

// Registered once while this translation unit is initialised; the accessor below only returns the
// stored handle.
const HINSTANCE g_hModule = Register();

} // namespace

HINSTANCE QorErrorLogResourceModule() { return g_hModule; }
