// CCommonDialog and CFileDialog over the layer's open and save dialogs. The
// CFileDialog object is the explorer-style child dialog while the dialog is
// open (its message map and OnNotify see the CDN_ notifications; GetParent
// is the common dialog), as in MFC.
#ifndef QOR_MFC_FILE_DIALOG_H
#define QOR_MFC_FILE_DIALOG_H

#include "QorFileDialogs.h"
#include "QorMfcDialog.h"

#include <string>

class CCommonDialog : public CDialog {
    DECLARE_DYNAMIC(CCommonDialog)
public:
    explicit CCommonDialog(CWnd* parent);

protected:
    // The common dialog works the buttons; its child passes them on.
    void OnOK() override;
    void OnCancel() override;
};

class CFileDialog : public CCommonDialog {
    DECLARE_DYNAMIC(CFileDialog)
public:
    explicit CFileDialog(BOOL openFileDialog, const char* defaultExtension = nullptr, const char* fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);

    INT_PTR DoModal() override;

    // The choice: while the dialog is open, what it shows now.
    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;   // without the dot
    CString GetFileTitle() const; // the name without its extension
    CString GetFolderPath() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) ? TRUE : FALSE; }
    // The files of a multiple selection, one full path each.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;

    void SetTemplate(UINT templateId);
    void SetTemplate(const char* templateName);
    void SetControlText(int id, const char* text);
    void HideControl(int id);
    void SetDefExt(const char* extension);

    OPENFILENAMEA m_ofn;

protected:
    virtual BOOL OnFileNameOK();
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    BOOL m_bOpenFileDialog;
    CString m_strFilter;        // as given, with its bars
    std::string m_sFilterPairs; // the record's form, NUL-separated
    CString m_strDefExt;
    char m_szFileTitle[64];
    char m_szFileName[MAX_PATH];

private:
    static UINT_PTR HookProcedure(HWND child, UINT message, WPARAM wParam, LPARAM lParam);
};

#endif
