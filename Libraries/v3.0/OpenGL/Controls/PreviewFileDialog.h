// CPreviewFileDialog: the open-file dialog extended by the child template
// "FILEOPEN_TEMPLATE": an OpenGL preview pane beside the file list shows the
// selected file, and a read-only box below the list describes it.
#ifndef QOR_PREVIEW_FILE_DIALOG_H
#define QOR_PREVIEW_FILE_DIALOG_H

#include "QorMfc.h"
#include "QorMfcFileDialog.h"

class CQorOpenGLPreviewWnd;

enum EQorFileOpenTemplateIds {
    IDC_PREVIEW_ANCHOR = 6000, // the pane is placed under this group box
    IDC_PREVIEW_INFO = 26007,  // the description box
    IDC_PREVIEW_PANE = 1
};

class CPreviewFileDialog : public CFileDialog {
public:
    CPreviewFileDialog(CQorOpenGLPreviewWnd* preview, BOOL open, const char* defaultExtension,
                       const char* fileName, DWORD flags, const char* filter, CWnd* parent);
    ~CPreviewFileDialog() override;

    BOOL OnInitDialog() override;
    CQorOpenGLPreviewWnd* GetPreview() const { return m_pPreview; }
    const RECT& GetPreviewRect() const { return m_PreviewRect; }
    bool IsSkippingNextChange() const { return m_bSkipNextChange; }

protected:
    void OnInitDone() override;
    void OnFileNameChange() override;
    void OnFolderChange() override;

    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

    // The description box's text.
    void ShowInfo();

private:
    CFont m_InfoFont;
    CQorOpenGLPreviewWnd* m_pPreview;
    RECT m_PreviewRect{};
    bool m_bSkipNextChange = false;
    int m_nInfoWidthOffset = 0;
    bool m_bInfoLaidOut = false;
};

// The template as registered with the controls library's module.
const SQorDialogTemplate* QorFileOpenTemplate();

#endif
