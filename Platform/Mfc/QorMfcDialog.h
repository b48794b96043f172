// CDialog: a dialog from a template of the resource chain, modal (DoModal
// runs its own loop, -1 when the dialog cannot be made, as without a
// display) or modeless (Create), with data exchange and the dialog keys.
#ifndef QOR_MFC_DIALOG_H
#define QOR_MFC_DIALOG_H

#include "QorMfcWnd.h"

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    explicit CDialog(const char* templateName, CWnd* parent = nullptr);
    ~CDialog() override;

    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL Create(const char* templateName, CWnd* parent = nullptr);
    BOOL CreateIndirect(const SQorDialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    BOOL InitModalIndirect(const SQorDialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();
    virtual void OnSetFont(CFont*) {}
    void EndDialog(int result);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT rect) const;
    void SetHelpID(UINT id) { m_nIDHelp = id; }
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL ContinueModal() override;

    // The template this dialog is made from, found through the resource chain.
    const SQorDialogTemplate* FindTemplate() const;

    UINT m_nIDHelp = 0;
    const char* m_lpszTemplateName = nullptr;
    const SQorDialogTemplate* m_lpDialogTemplate = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    DECLARE_MESSAGE_MAP()
    virtual void OnOK();
    virtual void OnCancel();
    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT HandleSetFont(WPARAM wParam, LPARAM lParam);
    BOOL CreateFromTemplate(const SQorDialogTemplate* dialogTemplate, CWnd* parent);
    HWND PreModal();
    void PostModal();

    UINT m_nTemplateId = 0;
    bool m_bModal = false;
};

// The dialog procedure of MFC dialogs: WM_INITDIALOG runs OnInitDialog.
LRESULT AfxDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

#endif
