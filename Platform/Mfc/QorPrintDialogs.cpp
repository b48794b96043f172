// Page set-up and print dialog answers: hooks; the file QOR_PRINT_FILE names
// for a PDF printer DC; the dialogs the user answers when a display exists;
// else the default page (and no printer).
#include "QorPrintDialogs.h"

#include "QorPrinterSettings.h"
#include "QorToolkit.h"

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
    // With a display the user answers.
    if (QorStartToolkit())
        return QorRunPageSetupDialog(record);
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
    if (!file || !*file) {
        // With a display the user answers.
        if (QorStartToolkit())
            return QorRunPrintDialog(record);
        return FALSE;
    }
    if (record->Flags & PD_RETURNDC)
        record->hDC = CreateDCA(nullptr, "PDF", file, nullptr);
    return TRUE;
}
