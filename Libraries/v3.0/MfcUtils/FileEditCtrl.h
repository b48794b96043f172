// CFileEditCtrl: a read-only path field with a small "..." browse button
// at its right end, put in place of a placeholder control of a dialog. The
// button opens a file dialog (file mode) or the folder browser (folder
// mode) and writes the choice into the field; the parent then hears of it
// by WM_NOTIFY (code 1). CFEButton is its browse button.
#ifndef QOR_FILE_EDIT_CTRL_H
#define QOR_FILE_EDIT_CTRL_H

#include "QorFileDialog.h"
#include "QorMfc.h"

#include <string>

#define FEC_FOLDER 0x4000u

class CFEButton : public CButton {
public:
    CFEButton() {}

protected:
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()
};

class CFileEditCtrl : public CEdit {
public:
    enum { IDC_FEC_EDIT = 1, IDC_FEC_BUTTON = 2 };

    CFileEditCtrl();
    ~CFileEditCtrl() override;

    // Over the dialog's control id (hidden; its rectangle is taken), or at
    // (10, 10)-(300, 30) when the dialog has none; folder: browse folders.
    BOOL Create(UINT controlId, CDialog* dialog, bool folder);

    void SetWindowText(LPCSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowText(LPSTR text, int count) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CEdit* GetEditControl() { return &m_Edit; }

    // The settings the owner may change before the user browses; null in the other mode.
    OPENFILENAMEA* GetOpenFileName();
    BROWSEINFOA* GetBrowseInfo();
    POSITION GetStartPosition();
    CString GetNextPathName(POSITION& position);

    // What the button does.
    void Browse();

protected:
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()

private:
    void BrowseFolder();
    void BrowseFile();
    void NotifyParent();

    CQorFileDialog* m_pFileDialog = nullptr;
    BROWSEINFOA* m_pBrowseInfo = nullptr;
    CEdit m_Edit;
    CFEButton m_Button;
    bool m_bFolder = false;
    char m_szPath[CQorFileDialog::kBufferSize];
    CFont m_Font;
    std::string m_sInitialFolder;
};

#endif
