// The page set-up and print dialogs in Windows shape. A test or a program
// may answer them through hooks; without a hook the print dialog gives a
// PDF printer DC writing to the file QOR_PRINT_FILE names; otherwise, with a
// display, both dialogs are shown (QorPrinterSettings.h); without one the
// page set-up answers with the default page (one-inch margins) and the
// print dialog fails.
#ifndef QOR_PRINT_DIALOGS_H
#define QOR_PRINT_DIALOGS_H

#include "QorGlobalMemory.h"
#include "QorGdiPrinter.h"
#include "QorWinWindows.h"

struct PAGESETUPDLGA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    DWORD Flags;
    POINT ptPaperSize;
    RECT rtMinMargin;
    RECT rtMargin;
    HINSTANCE hInstance;
    LPARAM lCustData;
    void* lpfnPageSetupHook;
    void* lpfnPagePaintHook;
    const char* lpPageSetupTemplateName;
    HGLOBAL hPageSetupTemplate;
};

struct PRINTDLGA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    HINSTANCE hInstance;
    LPARAM lCustData;
};

#define PSD_INTHOUSANDTHSOFINCHES 0x00000004u
#define PSD_DISABLEPAGEPAINTING 0x00080000u
#define PD_RETURNDC 0x00000100u
#define PD_NOPAGENUMS 0x00000008u
#define PD_NOSELECTION 0x00000004u
// The DEVMODE block's size the callers copy.
#define QOR_DEVMODE_BYTES 156u

BOOL PageSetupDlgA(PAGESETUPDLGA* record);
BOOL PrintDlgA(PRINTDLGA* record);

typedef BOOL (*QorPageSetupHook)(PAGESETUPDLGA* record);
typedef BOOL (*QorPrintDlgHook)(PRINTDLGA* record);
void QorSetPrintDialogHooks(QorPageSetupHook pageSetup, QorPrintDlgHook print);

#endif
