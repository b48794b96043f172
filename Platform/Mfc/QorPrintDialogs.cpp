// Page set-up and print dialog answers: hooks, or the default page and a
// PDF printer DC on the file QOR_PRINT_FILE names.
#include "QorPrintDialogs.h"

#include <cstdlib>

namespace {
QorPageSetupHook g_pPageSetup = nullptr;
QorPrintDlgHook g_pPrint = nullptr;
}

void QorSetPrintDialogHooks(QorPageSetupHook pageSetup, QorPrintDlgHook print)
{
    g_pPageSetup = pageSetup;
    g_pPrint = print;
}

BOOL PageSetupDlgA(PAGESETUPDLGA* record)
{
    if (!record)
        return FALSE;
    if (g_pPageSetup)
        return g_pPageSetup(record);
    record->hDevMode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, QOR_DEVMODE_BYTES);
    record->hDevNames = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 16);
    record->ptPaperSize = POINT{8500, 11000};
    record->rtMargin = RECT{1000, 1000, 1000, 1000};
    return TRUE;
}

BOOL PrintDlgA(PRINTDLGA* record)
{
    if (!record)
        return FALSE;
    if (g_pPrint)
        return g_pPrint(record);
    const char* file = std::getenv("QOR_PRINT_FILE");
    if (!file || !*file)
        return FALSE;
    if (record->Flags & PD_RETURNDC)
        record->hDC = CreateDCA(nullptr, "PDF", file, nullptr);
    return TRUE;
}
