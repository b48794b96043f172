// CPageSetupDialog and CPrintDialog.
#include "QorMfcPrintDialog.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CPageSetupDialog, CCommonDialog)
IMPLEMENT_DYNAMIC(CPrintDialog, CCommonDialog)

namespace {
// Returns an empty CString when the DEVNAMES block cannot be read. PortOf does the same for the
// output port.
CString DeviceOf(HGLOBAL names)
{
    std::string device, output;
    return QorReadDevNames(names, device, output) ? CString(device.c_str()) : CString();
}
CString PortOf(HGLOBAL names)
{
    std::string device, output;
    return QorReadDevNames(names, device, output) ? CString(output.c_str()) : CString();
}
// Frees each block that exists and then nulls both, so a second call frees nothing.
void FreeBlocks(HGLOBAL& mode, HGLOBAL& names)
{
    if (mode)
        GlobalFree(mode);
    if (names)
        GlobalFree(names);
    mode = names = nullptr;
}
} // namespace

CPageSetupDialog::CPageSetupDialog(DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    // Zeroed so every handle and optional field starts null before the size and flags are set.
    std::memset(&m_psd, 0, sizeof(m_psd));
    m_psd.lStructSize = sizeof(m_psd);
    m_psd.Flags = flags;
}

CPageSetupDialog::~CPageSetupDialog()
{
    // The blocks left by the dialog belong to this object and are freed with it.
    FreeBlocks(m_psd.hDevMode, m_psd.hDevNames);
}

INT_PTR CPageSetupDialog::DoModal()
{
    // PreModal supplies the owner window, and PostModal runs whether or not the user confirmed.
    m_psd.hwndOwner = PreModal();
    BOOL chosen = PageSetupDlgA(&m_psd);
    PostModal();
    return chosen ? IDOK : IDCANCEL;
}

void CPageSetupDialog::GetMargins(LPRECT margins, LPRECT minimum) const
{
    // Either pointer may be null to skip that rectangle.
    if (margins)
        *margins = m_psd.rtMargin;
    if (minimum)
        *minimum = m_psd.rtMinMargin;
}

CString CPageSetupDialog::GetDeviceName() const
{
    return DeviceOf(m_psd.hDevNames);
}

CString CPageSetupDialog::GetPortName() const
{
    return PortOf(m_psd.hDevNames);
}

HDC CPageSetupDialog::CreatePrinterDC()
{
    std::string device, output;
    // Only the output port from DEVNAMES is used, together with the DEVMODE settings.
    QorReadDevNames(m_psd.hDevNames, device, output);
    return QorCreatePrinterDC(QorPrinterModeOf(m_psd.hDevMode), output);
}

CPrintDialog::CPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent) : CCommonDialog(parent)
{
    std::memset(&m_pd, 0, sizeof(m_pd));
    m_pd.lStructSize = sizeof(m_pd);
    // A setup-only dialog gets PD_PRINTSETUP; any other gets PD_RETURNDC, which asks for a DC.
    m_pd.Flags = flags | (printSetupOnly ? PD_PRINTSETUP : PD_RETURNDC);
    m_pd.nFromPage = 1;
    m_pd.nToPage = 1;
    m_pd.nMinPage = 1;
    // Pages 1 to 1 are preselected, and pages 1 to 0xFFFF are allowed.
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nCopies = 1;
}

CPrintDialog::~CPrintDialog()
{
    FreeBlocks(m_pd.hDevMode, m_pd.hDevNames);
}

INT_PTR CPrintDialog::DoModal()
{
    m_pd.hwndOwner = PreModal();
    BOOL chosen = PrintDlgA(&m_pd);
    PostModal();
    return chosen ? IDOK : IDCANCEL;
}

BOOL CPrintDialog::GetDefaults()
{
    DWORD flags = m_pd.Flags;
    // For example, flags PD_RETURNDC | PD_NOPAGENUMS run as PD_RETURNDEFAULT | PD_NOPAGENUMS, so
    // no DC is made.
    m_pd.Flags = (flags | PD_RETURNDEFAULT) & ~PD_RETURNDC;
    BOOL done = QorRunPrintDialog(&m_pd);
    // The caller's flags are restored, so a later DoModal sees them unchanged.
    m_pd.Flags = flags;
    return done;
}

HDC CPrintDialog::CreatePrinterDC()
{
    std::string device, output;
    QorReadDevNames(m_pd.hDevNames, device, output);
    // Stored in m_pd.hDC so that GetPrinterDC returns it afterwards.
    m_pd.hDC = QorCreatePrinterDC(QorPrinterModeOf(m_pd.hDevMode), output);
    return m_pd.hDC;
}

CString CPrintDialog::GetDeviceName() const
{
    return DeviceOf(m_pd.hDevNames);
}

CString CPrintDialog::GetPortName() const
{
    return PortOf(m_pd.hDevNames);
}
