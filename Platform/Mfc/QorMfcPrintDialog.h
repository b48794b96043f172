// CPageSetupDialog and CPrintDialog over the layer's page set-up and print
// dialogs; the DEVMODE and DEVNAMES blocks they keep are freed with them.
#ifndef QOR_MFC_PRINT_DIALOG_H
#define QOR_MFC_PRINT_DIALOG_H

#include "QorMfcFileDialog.h"
#include "QorPrinterSettings.h"

class CPageSetupDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPageSetupDialog)
public:
    explicit CPageSetupDialog(DWORD flags = PSD_MARGINS, CWnd* parent = nullptr);
    ~CPageSetupDialog() override;
    INT_PTR DoModal() override;
    // In the record's units (thousandths of an inch unless asked otherwise).
    CSize GetPaperSize() const { return CSize(m_psd.ptPaperSize.x, m_psd.ptPaperSize.y); }
    void GetMargins(LPRECT margins, LPRECT minimum) const;
    CString GetDeviceName() const;
    CString GetPortName() const;
    // A printer DC on the chosen paper; the caller deletes it.
    HDC CreatePrinterDC();

    PAGESETUPDLGA m_psd;
};

class CPrintDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL printSetupOnly,
                          DWORD flags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                        PD_NOSELECTION,
                          CWnd* parent = nullptr);
    ~CPrintDialog() override;
    INT_PTR DoModal() override;
    // The defaults without showing anything (a PDF file in the current folder).
    BOOL GetDefaults();
    // The DC the dialog made (PD_RETURNDC); the caller deletes it.
    HDC GetPrinterDC() const { return m_pd.hDC; }
    HDC CreatePrinterDC();
    int GetCopies() const { return m_pd.nCopies; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) ? TRUE : FALSE; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) ? TRUE : FALSE; }
    int GetFromPage() const { return PrintRange() ? m_pd.nFromPage : -1; }
    int GetToPage() const { return PrintRange() ? m_pd.nToPage : -1; }
    CString GetDeviceName() const;
    CString GetPortName() const;

    PRINTDLGA m_pd;
};

#endif
