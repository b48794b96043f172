// CGLRenderDialog: "OpenGL Render Options", the size, file and aspect of a
// tiled capture; sizes keep to multiples of 32 and, when asked, to the
// window's aspect ratio.
#ifndef QOR_GL_RENDER_DIALOG_H
#define QOR_GL_RENDER_DIALOG_H

#include "FileEditCtrl.h"
#include "QorMfc.h"

#include <string>

class CGLRenderDialog : public CDialog {
public:
    enum { IDD = 19000, IDD_MODES = 19001 };
    enum {
        IDC_WIDTH = 19000,
        IDC_WIDTH_SPIN = 19001,
        IDC_HEIGHT = 19002,
        IDC_HEIGHT_SPIN = 19003,
        IDC_ALPHA = 19007,
        IDC_FILE = 19008,
        IDC_MODES = 19009,
        IDC_ASPECT = 19010,
        IDC_OPTIONS = 19011
    };

    explicit CGLRenderDialog(CWnd* parent = nullptr);

    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nAlphaPlane = 0;
    CString m_sFileName;
    int m_nMaintainAspect = 1;
    int m_nWindowWidth = 0;
    int m_nWindowHeight = 0;
    int m_nMaxWidth = 30000;
    int m_nMaxHeight = 30000;
    float m_fAspectRatio = 1.0f;
    CFileEditCtrl m_FileEdit;

    // (size + 16) / 32 * 32.
    static int RoundTo32(int size);

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnChangeWidth();
    afx_msg void OnChangeHeight();
    afx_msg void OnKillFocusWidth();
    afx_msg void OnKillFocusHeight();
    afx_msg void OnAspectClicked();
    DECLARE_MESSAGE_MAP()

private:
    void ReadFields();
    // The file dialog's filter, its '|' turned into terminating zeros.
    std::string m_sFilter;
    bool m_bUpdating = false;
};

// The module holding the dialog templates of this library.
HINSTANCE QorMFCOpenGLResourceModule();

#endif
