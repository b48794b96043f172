// The page set-up and print dialogs the user answers: paper, orientation
// and margins; printer (a PDF file or a print queue), page range and
// copies. Both keep their choices in the records' DEVMODE and DEVNAMES.
#include "QorPrinterSettings.h"

#include "QorFileDialogs.h"
#include "QorMfcResources.h"
#include "QorWinDialogs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// One paper size offered by the page set-up dialog, in thousandths of an inch like the printer
// mode's paper fields it is compared with.
struct SPaper {
    const char* m_pszName;
    int m_nWidth; // thousandths of an inch
    int m_nHeight;
};
// The combo lists these in order, so a combo index is an index into this array.
const SPaper g_Papers[] = {
    {"Letter (8.5 x 11 in)", 8500, 11000}, {"Legal (8.5 x 14 in)", 8500, 14000}, {"A4 (210 x 297 mm)", 8268, 11693},
    {"A5 (148 x 210 mm)", 5827, 8268},     {"A3 (297 x 420 mm)", 11693, 16535},
};
const int g_nPapers = sizeof(g_Papers) / sizeof(g_Papers[0]);

enum {
    ID_PAPER = 0x0471,
    ID_PORTRAIT = 0x0420,
    ID_LANDSCAPE = 0x0421,
    ID_LEFT = 0x0483,
    ID_TOP = 0x0484,
    ID_RIGHT = 0x0485,
    ID_BOTTOM = 0x0486,
    ID_UNITS = 0x0434,
    ID_PRINTER = 0x0473,
    ID_FILE = 0x04B0,
    ID_BROWSE = 0x04B1,
    ID_ALL = 0x0420,
    ID_PAGES = 0x0422,
    ID_FROM = 0x0480,
    ID_TO = 0x0481,
    ID_COPIES = 0x0482,
};

// Page set-up layout in dialog units. Items with ID 0xFFFF are labels and group boxes the
// procedure never addresses; the margins group box has an ID so its caption can switch units.
const SQorDialogItem g_PageItems[] = {
    {0xFFFF, "BUTTON", "Paper", BS_GROUPBOX, 7, 7, 220, 34},
    {0xFFFF, "STATIC", "&Size:", SS_LEFT, 14, 21, 30, 8},
    {ID_PAPER, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 48, 19, 170, 90},
    {0xFFFF, "BUTTON", "Orientation", BS_GROUPBOX, 7, 46, 80, 50},
    {ID_PORTRAIT, "BUTTON", "P&ortrait", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 59, 66, 10},
    {ID_LANDSCAPE, "BUTTON", "L&andscape", BS_AUTORADIOBUTTON, 14, 76, 66, 10},
    {ID_UNITS, "BUTTON", "Margins (inches)", BS_GROUPBOX, 94, 46, 133, 50},
    {0xFFFF, "STATIC", "&Left:", SS_LEFT, 100, 60, 20, 8},
    {ID_LEFT, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 122, 58, 32, 12},
    {0xFFFF, "STATIC", "&Right:", SS_LEFT, 160, 60, 26, 8},
    {ID_RIGHT, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 188, 58, 32, 12},
    {0xFFFF, "STATIC", "&Top:", SS_LEFT, 100, 78, 20, 8},
    {ID_TOP, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 122, 76, 32, 12},
    {0xFFFF, "STATIC", "&Bottom:", SS_LEFT, 160, 78, 28, 8},
    {ID_BOTTOM, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 188, 76, 32, 12},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 116, 104, 52, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 174, 104, 52, 14},
};
const SQorDialogTemplate g_PageTemplate{0, "Page Setup", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0,
                                        234, 125, "MS Shell Dlg", 8, g_PageItems,
                                        sizeof(g_PageItems) / sizeof(g_PageItems[0])};

// The printer combo always puts the PDF choice first with the queues after it, and the procedure
// maps combo indexes on that basis.
const SQorDialogItem g_PrintItems[] = {
    {0xFFFF, "BUTTON", "Printer", BS_GROUPBOX, 7, 7, 250, 52},
    {0xFFFF, "STATIC", "&Name:", SS_LEFT, 14, 21, 30, 8},
    {ID_PRINTER, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, 48, 19, 200, 90},
    {0xFFFF, "STATIC", "&File:", SS_LEFT, 14, 39, 30, 8},
    {ID_FILE, "EDIT", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 48, 37, 150, 12},
    {ID_BROWSE, "BUTTON", "&Browse...", BS_PUSHBUTTON | WS_TABSTOP, 202, 36, 46, 14},
    {0xFFFF, "BUTTON", "Print range", BS_GROUPBOX, 7, 64, 140, 50},
    {ID_ALL, "BUTTON", "&All", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 14, 77, 50, 10},
    {ID_PAGES, "BUTTON", "Pa&ges", BS_AUTORADIOBUTTON, 14, 94, 38, 10},
    {ID_FROM, "EDIT", "", ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP | WS_GROUP, 56, 93, 26, 12},
    {0xFFFF, "STATIC", "to", SS_CENTER, 84, 95, 12, 8},
    {ID_TO, "EDIT", "", ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 98, 93, 26, 12},
    {0xFFFF, "BUTTON", "Copies", BS_GROUPBOX, 152, 64, 105, 50},
    {0xFFFF, "STATIC", "Number of &copies:", SS_LEFT, 158, 80, 60, 8},
    {ID_COPIES, "EDIT", "", ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 222, 78, 26, 12},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 146, 120, 52, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 204, 120, 52, 14},
};
const SQorDialogTemplate g_PrintTemplate{0, "Print", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 264,
                                         141, "MS Shell Dlg", 8, g_PrintItems,
                                         sizeof(g_PrintItems) / sizeof(g_PrintItems[0])};

const char g_szPdf[] = "Save as PDF";

// Thousandths of an inch to the record's units and back.
bool Metric(DWORD flags)
{
    // A record in hundredths of a millimetre is metric; otherwise it counts thousandths of an
    // inch, the unit used inside this file.
    return (flags & PSD_INHUNDREDTHSOFMILLIMETERS) != 0;
}
LONG ToUnits(int thousandths, DWORD flags)
{
    // One thousandth of an inch is 2.54 hundredths of a millimetre, rounded: 1000, one inch,
    // becomes 2540.
    return Metric(flags) ? static_cast<LONG>(std::lround(thousandths * 2.54)) : thousandths;
}
int FromUnits(LONG value, DWORD flags)
{
    // The inverse, rounded: 2540 hundredths of a millimetre becomes 1000.
    return Metric(flags) ? static_cast<int>(std::lround(value / 2.54)) : static_cast<int>(value);
}

// A margin edit shows inches (or millimetres) with two decimals.
void ShowMargin(HWND dialog, int id, int thousandths, DWORD flags)
{
    char text[32];
    // Metric margins show millimetres with one decimal (1000 shows as 25.4); otherwise inches with
    // two (1000 shows as 1.00).
    if (Metric(flags))
        std::snprintf(text, sizeof(text), "%.1f", thousandths * 0.0254);
    else
        std::snprintf(text, sizeof(text), "%.2f", thousandths / 1000.0);
    SetDlgItemTextA(dialog, id, text);
}

bool ReadMargin(HWND dialog, int id, DWORD flags, int& thousandths)
{
    char text[32] = {};
    GetDlgItemTextA(dialog, id, text, sizeof(text));
    char* end = nullptr;
    // Only a number followed by optional spaces is accepted, from 0 to 1000 in the shown unit. It
    // converts to thousandths of an inch: 25.4 mm gives 1000 and 1.5 inches gives 1500. Empty
    // text, trailing characters or an out-of-range value return false and leave the output
    // untouched.
    double value = std::strtod(text, &end);
    while (end && *end == ' ')
        ++end;
    if (!text[0] || (end && *end) || value < 0 || value > 1000)
        return false;
    thousandths = static_cast<int>(std::lround(Metric(flags) ? value / 0.0254 : value * 1000.0));
    return true;
}

// What one page set-up dialog edits: the caller's record, a copy of the printer mode and the
// margins in thousandths of an inch; QorRunPageSetupDialog writes these back only after OK.
struct SPageRun {
    PAGESETUPDLGA* m_pRecord;
    SQorPrinterMode m_Mode;
    RECT m_Margins; // thousandths of an inch
};

// Carries the run to PageProc's WM_INITDIALOG, because the dialog opens with a zero init
// parameter; it is set only while the dialog box runs.
SPageRun* g_pPageStarting = nullptr;

LRESULT PageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    // Set at WM_INITDIALOG and cleared at WM_DESTROY; an OK outside that span is ignored, while
    // Cancel always closes.
    static SPageRun* s_pRun = nullptr;
    switch (message) {
    case WM_INITDIALOG: {
        // The run is the dialog's; one page set-up is open at a time.
        s_pRun = g_pPageStarting;
        SPageRun& run = *s_pRun;
        DWORD flags = run.m_pRecord->Flags;
        // A paper size not in the table falls back to the first entry.
        int chosen = 0;
        for (int n = 0; n < g_nPapers; ++n) {
            SendDlgItemMessageA(dialog, ID_PAPER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_Papers[n].m_pszName));
            if (g_Papers[n].m_nWidth == run.m_Mode.m_nPaperWidth && g_Papers[n].m_nHeight == run.m_Mode.m_nPaperHeight)
                chosen = n;
        }
        SendDlgItemMessageA(dialog, ID_PAPER, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
        CheckRadioButton(dialog, ID_PORTRAIT, ID_LANDSCAPE, run.m_Mode.m_bLandscape ? ID_LANDSCAPE : ID_PORTRAIT);
        SetDlgItemTextA(dialog, ID_UNITS, Metric(flags) ? "Margins (millimetres)" : "Margins (inches)");
        ShowMargin(dialog, ID_LEFT, run.m_Margins.left, flags);
        ShowMargin(dialog, ID_TOP, run.m_Margins.top, flags);
        ShowMargin(dialog, ID_RIGHT, run.m_Margins.right, flags);
        ShowMargin(dialog, ID_BOTTOM, run.m_Margins.bottom, flags);
        // The PSD_DISABLE flags grey out the paper, orientation and margin controls while still
        // showing their values.
        EnableWindow(GetDlgItem(dialog, ID_PAPER), !(flags & PSD_DISABLEPAPER));
        for (int id : {ID_PORTRAIT, ID_LANDSCAPE})
            EnableWindow(GetDlgItem(dialog, id), !(flags & PSD_DISABLEORIENTATION));
        for (int id : {ID_LEFT, ID_TOP, ID_RIGHT, ID_BOTTOM})
            EnableWindow(GetDlgItem(dialog, id), !(flags & PSD_DISABLEMARGINS));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        // All four margins are read first; the first one that fails gets a warning and the focus,
        // and the dialog stays open.
        if (LOWORD(wParam) == IDOK && s_pRun) {
            SPageRun& run = *s_pRun;
            DWORD flags = run.m_pRecord->Flags;
            RECT margins{};
            int values[4];
            const int ids[4] = {ID_LEFT, ID_TOP, ID_RIGHT, ID_BOTTOM};
            for (int n = 0; n < 4; ++n) {
                if (!ReadMargin(dialog, ids[n], flags, values[n])) {
                    MessageBoxA(dialog, "The margin is not a number.", "Page Setup", MB_OK | MB_ICONWARNING);
                    SetFocus(GetDlgItem(dialog, ids[n]));
                    return TRUE;
                }
            }
            margins = RECT{values[0], values[1], values[2], values[3]};
            int paper = static_cast<int>(SendDlgItemMessageA(dialog, ID_PAPER, CB_GETCURSEL, 0, 0));
            // With no selection the previous paper size stays.
            if (paper >= 0 && paper < g_nPapers) {
                run.m_Mode.m_nPaperWidth = g_Papers[paper].m_nWidth;
                run.m_Mode.m_nPaperHeight = g_Papers[paper].m_nHeight;
            }
            run.m_Mode.m_bLandscape = IsDlgButtonChecked(dialog, ID_LANDSCAPE) == BST_CHECKED;
            // Landscape swaps width and height before the margins are checked: on landscape
            // Letter, left plus right must stay below 11000.
            int width = run.m_Mode.m_bLandscape ? run.m_Mode.m_nPaperHeight : run.m_Mode.m_nPaperWidth;
            int height = run.m_Mode.m_bLandscape ? run.m_Mode.m_nPaperWidth : run.m_Mode.m_nPaperHeight;
            if (margins.left + margins.right >= width || margins.top + margins.bottom >= height) {
                MessageBoxA(dialog, "The margins leave no room on the paper.", "Page Setup", MB_OK | MB_ICONWARNING);
                return TRUE;
            }
            // Margins are stored only after every check has passed.
            run.m_Margins = margins;
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        s_pRun = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

// What one print dialog edits: the record, a copy of the printer mode, the output file path, and
// the print queues listed after the PDF entry.
struct SPrintRun {
    PRINTDLGA* m_pRecord;
    SQorPrinterMode m_Mode;
    std::string m_sOutput;
    std::vector<std::string> m_Queues;
};

SPrintRun* g_pPrintStarting = nullptr;

LRESULT PrintProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    static SPrintRun* s_pRun = nullptr;
    switch (message) {
    case WM_INITDIALOG: {
        // The run comes from g_pPrintStarting, set by QorRunPrintDialog, because the dialog's init
        // parameter is zero.
        s_pRun = g_pPrintStarting;
        SPrintRun& run = *s_pRun;
        PRINTDLGA& record = *run.m_pRecord;
        SendDlgItemMessageA(dialog, ID_PRINTER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(g_szPdf));
        // The PDF entry is index 0 and queue n is index n+1; the queue named by the mode's device
        // is preselected, and otherwise PDF is.
        int chosen = 0;
        for (size_t n = 0; n < run.m_Queues.size(); ++n) {
            SendDlgItemMessageA(dialog, ID_PRINTER, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(run.m_Queues[n].c_str()));
            if (run.m_Queues[n] == run.m_Mode.m_sDevice)
                chosen = static_cast<int>(n) + 1;
        }
        SendDlgItemMessageA(dialog, ID_PRINTER, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
        SetDlgItemTextA(dialog, ID_FILE, run.m_sOutput.c_str());
        // PD_PAGENUMS in the record preselects the page range instead of all pages.
        CheckRadioButton(dialog, ID_ALL, ID_PAGES, (record.Flags & PD_PAGENUMS) ? ID_PAGES : ID_ALL);
        // Zero page numbers in the record show as 1, and zero copies show the mode's copy count.
        SetDlgItemInt(dialog, ID_FROM, record.nFromPage ? record.nFromPage : 1, FALSE);
        SetDlgItemInt(dialog, ID_TO, record.nToPage ? record.nToPage : 1, FALSE);
        SetDlgItemInt(dialog, ID_COPIES, record.nCopies ? record.nCopies : static_cast<UINT>(run.m_Mode.m_nCopies), FALSE);
        // PD_NOPAGENUMS disables the page-range choice and both of its edits.
        bool pages = !(record.Flags & PD_NOPAGENUMS);
        for (int id : {ID_PAGES, ID_FROM, ID_TO})
            EnableWindow(GetDlgItem(dialog, id), pages);
        SetFocus(GetDlgItem(dialog, ID_FILE));
        // Returning FALSE keeps the dialog from moving the focus that was just set on the file
        // edit.
        return FALSE;
    }
    case WM_COMMAND:
        if (!s_pRun)
            return FALSE;
        // The file edit and the Browse button are enabled only while the PDF entry, index 0, is
        // selected.
        if (LOWORD(wParam) == ID_PRINTER && HIWORD(wParam) == CBN_SELCHANGE) {
            bool file = SendDlgItemMessageA(dialog, ID_PRINTER, CB_GETCURSEL, 0, 0) == 0;
            EnableWindow(GetDlgItem(dialog, ID_FILE), file);
            EnableWindow(GetDlgItem(dialog, ID_BROWSE), file);
            return TRUE;
        }
        // Browse opens a save dialog seeded with the current file text, and a chosen path replaces
        // that text.
        if (LOWORD(wParam) == ID_BROWSE) {
            char path[MAX_PATH] = {};
            GetDlgItemTextA(dialog, ID_FILE, path, sizeof(path));
            OPENFILENAMEA choose{};
            choose.lStructSize = sizeof(choose);
            choose.hwndOwner = dialog;
            choose.lpstrFilter = "PDF documents\0*.pdf\0PostScript\0*.ps\0";
            choose.lpstrFile = path;
            choose.nMaxFile = sizeof(path);
            choose.lpstrDefExt = "pdf";
            choose.Flags = OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR | OFN_EXPLORER;
            if (GetSaveFileNameA(&choose))
                SetDlgItemTextA(dialog, ID_FILE, path);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        }
        if (LOWORD(wParam) == IDOK) {
            SPrintRun& run = *s_pRun;
            PRINTDLGA& record = *run.m_pRecord;
            int printer = static_cast<int>(SendDlgItemMessageA(dialog, ID_PRINTER, CB_GETCURSEL, 0, 0));
            char path[MAX_PATH] = {};
            GetDlgItemTextA(dialog, ID_FILE, path, sizeof(path));
            // An index below 1 means PDF, or no selection at all (CB_ERR), and either one needs a
            // file name.
            if (printer <= 0 && !path[0]) {
                MessageBoxA(dialog, "Enter the name of the file to write.", "Print", MB_OK | MB_ICONWARNING);
                SetFocus(GetDlgItem(dialog, ID_FILE));
                return TRUE;
            }
            BOOL good = FALSE;
            UINT copies = GetDlgItemInt(dialog, ID_COPIES, &good, FALSE);
            // Copies must parse as a whole number from 1 to 999; otherwise a warning appears and
            // the focus moves to the copies edit.
            if (!good || copies < 1 || copies > 999) {
                MessageBoxA(dialog, "The number of copies must lie between 1 and 999.", "Print", MB_OK | MB_ICONWARNING);
                SetFocus(GetDlgItem(dialog, ID_COPIES));
                return TRUE;
            }
            bool pages = IsDlgButtonChecked(dialog, ID_PAGES) == BST_CHECKED;
            if (pages) {
                BOOL fromGood = FALSE, toGood = FALSE;
                UINT from = GetDlgItemInt(dialog, ID_FROM, &fromGood, FALSE);
                UINT to = GetDlgItemInt(dialog, ID_TO, &toGood, FALSE);
                // Zero bounds in the record mean 1 and 0xFFFF. A range such as 3 to 2, or one
                // leaving the bounds, is refused with the dialog left open.
                UINT lowest = record.nMinPage ? record.nMinPage : 1;
                UINT highest = record.nMaxPage ? record.nMaxPage : 0xFFFF;
                if (!fromGood || !toGood || from > to || from < lowest || to > highest) {
                    MessageBoxA(dialog, "The page range is not valid.", "Print", MB_OK | MB_ICONWARNING);
                    return TRUE;
                }
                record.nFromPage = static_cast<WORD>(from);
                record.nToPage = static_cast<WORD>(to);
            }
            // The page-range and selection flags are replaced by the choice made, so printing all
            // pages clears both.
            record.Flags = (record.Flags & ~(PD_PAGENUMS | PD_SELECTION)) | (pages ? PD_PAGENUMS : 0u);
            record.nCopies = static_cast<WORD>(copies);
            run.m_Mode.m_nCopies = static_cast<int>(copies);
            // The PDF choice stores the device name PDF and keeps the file path; a queue clears
            // the path.
            run.m_Mode.m_sDevice = printer <= 0 ? "PDF" : run.m_Queues[static_cast<size_t>(printer - 1)];
            run.m_sOutput = printer <= 0 ? path : "";
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        s_pRun = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

BOOL QorRunPageSetupDialog(PAGESETUPDLGA* record)
{
    // The dialog edits copies of the mode and margins, so a cancel returns FALSE with the record
    // unchanged.
    SPageRun run;
    run.m_pRecord = record;
    run.m_Mode = QorPrinterModeOf(record->hDevMode);
    DWORD flags = record->Flags;
    // Without PSD_MARGINS the margins start at one inch on every side.
    int inch = 1000;
    run.m_Margins = (flags & PSD_MARGINS)
                        ? RECT{FromUnits(record->rtMargin.left, flags), FromUnits(record->rtMargin.top, flags),
                               FromUnits(record->rtMargin.right, flags), FromUnits(record->rtMargin.bottom, flags)}
                        : RECT{inch, inch, inch, inch};
    // PSD_RETURNDEFAULT skips the dialog and returns the starting values.
    if (!(flags & PSD_RETURNDEFAULT)) {
        g_pPageStarting = &run;
        INT_PTR answer = DialogBoxIndirectParamA(nullptr, &g_PageTemplate, record->hwndOwner, PageProc, 0);
        g_pPageStarting = nullptr;
        if (answer != IDOK)
            return FALSE;
    }
    // The paper size is reported as oriented: landscape Letter in inch units comes back as 11000
    // by 8500.
    int width = run.m_Mode.m_bLandscape ? run.m_Mode.m_nPaperHeight : run.m_Mode.m_nPaperWidth;
    int height = run.m_Mode.m_bLandscape ? run.m_Mode.m_nPaperWidth : run.m_Mode.m_nPaperHeight;
    record->ptPaperSize = POINT{ToUnits(width, flags), ToUnits(height, flags)};
    record->rtMargin = RECT{ToUnits(run.m_Margins.left, flags), ToUnits(run.m_Margins.top, flags),
                            ToUnits(run.m_Margins.right, flags), ToUnits(run.m_Margins.bottom, flags)};
    // Minimum margins are zeroed unless the caller supplied them.
    if (!(flags & PSD_MINMARGINS))
        record->rtMinMargin = RECT{0, 0, 0, 0};
    // An existing DEVMODE handle is rewritten in place; without one a new one is made.
    if (record->hDevMode)
        QorWriteDevMode(record->hDevMode, run.m_Mode);
    else
        record->hDevMode = QorMakeDevMode(run.m_Mode);
    // The old DEVNAMES is read only for its output name, then freed and replaced with one naming
    // the mode's device.
    std::string device, output;
    QorReadDevNames(record->hDevNames, device, output);
    if (record->hDevNames)
        GlobalFree(record->hDevNames);
    record->hDevNames = QorMakeDevNames(run.m_Mode.m_sDevice, output);
    return TRUE;
}

BOOL QorRunPrintDialog(PRINTDLGA* record)
{
    SPrintRun run;
    run.m_pRecord = record;
    run.m_Mode = QorPrinterModeOf(record->hDevMode);
    std::string device;
    QorReadDevNames(record->hDevNames, device, run.m_sOutput);
    // With no output name in DEVNAMES, the file defaults to print.pdf in the current directory, or
    // ./print.pdf when the directory cannot be read.
    if (run.m_sOutput.empty()) {
        char current[4096] = {};
        run.m_sOutput = std::string(getcwd(current, sizeof(current)) ? current : ".") + "/print.pdf";
    }
    if (!(record->Flags & PD_RETURNDEFAULT)) {
        // Print queues are looked up only when the dialog is shown.
        run.m_Queues = QorPrintQueues();
        g_pPrintStarting = &run;
        INT_PTR answer = DialogBoxIndirectParamA(nullptr, &g_PrintTemplate, record->hwndOwner, PrintProc, 0);
        g_pPrintStarting = nullptr;
        if (answer != IDOK)
            return FALSE;
    }
    if (record->hDevMode)
        QorWriteDevMode(record->hDevMode, run.m_Mode);
    else
        record->hDevMode = QorMakeDevMode(run.m_Mode);
    if (record->hDevNames)
        GlobalFree(record->hDevNames);
    record->hDevNames = QorMakeDevNames(run.m_Mode.m_sDevice, run.m_sOutput);
    // A printer DC is made only when PD_RETURNDC or PD_RETURNIC asks for it, from the final mode
    // and output path.
    if (record->Flags & (PD_RETURNDC | PD_RETURNIC))
        record->hDC = QorCreatePrinterDC(run.m_Mode, run.m_sOutput);
    return TRUE;
}
