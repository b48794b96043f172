// The printer settings behind the print and page set-up dialogs: the
// DEVMODE block (QOR_DEVMODE_BYTES long, the layer's own fields inside it),
// the DEVNAMES block, printer DCs made from both, and the dialogs shown to
// the user when no hook answers.
#ifndef QOR_PRINTER_SETTINGS_H
#define QOR_PRINTER_SETTINGS_H

#include "QorPrintDialogs.h"

#include <string>
#include <vector>

struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;
};
typedef DEVNAMES* LPDEVNAMES;
#define DN_DEFAULTPRN 0x0001u

// More flags of the two dialogs.
#define PD_ALLPAGES 0x00000000u
#define PD_SELECTION 0x00000001u
#define PD_PAGENUMS 0x00000002u
#define PD_COLLATE 0x00000010u
#define PD_PRINTTOFILE 0x00000020u
#define PD_PRINTSETUP 0x00000040u
#define PD_NOWARNING 0x00000080u
#define PD_RETURNIC 0x00000200u
#define PD_RETURNDEFAULT 0x00000400u
#define PD_USEDEVMODECOPIES 0x00040000u
#define PD_DISABLEPRINTTOFILE 0x00080000u
#define PD_HIDEPRINTTOFILE 0x00100000u
#define PSD_DEFAULTMINMARGINS 0x00000000u
#define PSD_MINMARGINS 0x00000001u
#define PSD_MARGINS 0x00000002u
#define PSD_INHUNDREDTHSOFMILLIMETERS 0x00000008u
#define PSD_DISABLEMARGINS 0x00000010u
#define PSD_DISABLEPRINTER 0x00000020u
#define PSD_DISABLEORIENTATION 0x00000100u
#define PSD_DISABLEPAPER 0x00000200u
#define PSD_RETURNDEFAULT 0x00000400u

// The layer's part of a DEVMODE block.
struct SQorPrinterMode {
    int m_nPaperWidth = 8500;   // thousandths of an inch, portrait
    int m_nPaperHeight = 11000;
    bool m_bLandscape = false;
    int m_nCopies = 1;
    std::string m_sDevice = "PDF"; // "PDF", or a print queue's name
};
// The settings a block holds (the defaults for null or a foreign block).
SQorPrinterMode QorPrinterModeOf(HGLOBAL devMode);
// A new block (QOR_DEVMODE_BYTES long), or the settings written into one.
HGLOBAL QorMakeDevMode(const SQorPrinterMode& mode);
void QorWriteDevMode(HGLOBAL devMode, const SQorPrinterMode& mode);
HGLOBAL QorMakeDevNames(const std::string& device, const std::string& output);
// The device and output names of a DEVNAMES block.
bool QorReadDevNames(HGLOBAL devNames, std::string& device, std::string& output);
// A printer DC on the device with the paper of the settings (300 dots per inch).
HDC QorCreatePrinterDC(const SQorPrinterMode& mode, const std::string& output);
// The print queues the spooler knows (lpstat), without "PDF".
std::vector<std::string> QorPrintQueues();

// The dialogs themselves (the user answers); TRUE on OK.
BOOL QorRunPageSetupDialog(PAGESETUPDLGA* record);
BOOL QorRunPrintDialog(PRINTDLGA* record);

#endif
