// CTextureSelDlg: the modal "Texture Selector" dialog. It shows a texture
// description in its preview and lets the user open another image file,
// choose how the image becomes a texture (compression, resampling filter,
// maximum size, colour depth), make black or white transparent, tile and
// zoom the picture and pick the texture's origin. QorChooseTexture runs it
// on a caller's description.
#ifndef QOR_TEXTURE_SEL_DLG_H
#define QOR_TEXTURE_SEL_DLG_H

#include "ButtonST.h"
#include "PopupMenu.h"
#include "ResizingDialog.h"
#include "TextureOptionMenu.h"
#include "TextureSelPreview.h"

class CTextureSelDlg : public CResizingDialog {
public:
    enum { IDD = 133 };

    // The dialog always runs without a parent: its owner is the main window.
    explicit CTextureSelDlg(CWnd* parent = nullptr);
    ~CTextureSelDlg() override;

    void SetTexture(CQorTextureInfo& info);
    // A copy of the preview's description. Its texture name belongs to the
    // preview's context; once the dialog is closed it is 0.
    CQorTextureInfo GetTexture();
    // Lets the user pick an origin, with picking on.
    void EnableOrigin(bool allowed);
    void SetOrigin(CVec origin);
    CVec GetOrigin();

    CTextureSelPreview& GetPreview() { return m_Preview; }
    unsigned GetWorkingOptFlags() const { return m_nWorkingFlags; }

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnOpenTexture();
    afx_msg void OnSelectOrigin();
    afx_msg void OnWhiteKey();
    afx_msg void OnBlackKey();
    afx_msg void OnChangeAlpha();
    afx_msg void OnKillFocusAlpha();
    afx_msg void OnTile();
    afx_msg void OnZoomIn();
    afx_msg void OnZoomOut();
    afx_msg void OnCompression();
    afx_msg void OnScaleMethod();
    afx_msg void OnMaximumSize();
    afx_msg void OnColorDepth();
    DECLARE_MESSAGE_MAP()

private:
    void ShowOptionMenu(CQorTextureOptionMenu::EMenu menu, int buttonId);
    void ApplyAlpha(bool rewrite);
    void KeyColorChanged();
    void EnableKeyButtons();
    void ShowViewButtons();
    CRect PlaceholderRect();

    CTextureSelPreview m_Preview;
    CString m_strFilePath;
    CButtonST m_btnOpen, m_btnOrigin, m_btnWhite, m_btnBlack, m_btnCompression, m_btnScale, m_btnMaxSize,
        m_btnDepth, m_btnTile, m_btnZoomIn, m_btnZoomOut;
    CSpinButtonCtrl m_Spin;
    CString m_strAlpha;
    bool m_bOriginAllowed = false;
    bool m_bOriginPicking = false;
    bool m_bWhiteKey = false;
    bool m_bBlackKey = false;
    bool m_bTile = false;
    unsigned m_nWorkingFlags;
    bool m_bExchanging = false;
};

// Runs the dialog once on the description; after OK the description is
// the dialog's and the result true, otherwise it is left alone.
bool QorChooseTexture(CQorTextureInfo& info);

#endif
