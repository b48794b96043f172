// One message of the error log with its type picture: the first line above,
// the long description below in a fixed-pitch font. Modal, or modeless and
// then deleting itself when its window goes.
#ifndef QOR_ERROR_LONG_DESC_DIALOG_H
#define QOR_ERROR_LONG_DESC_DIALOG_H

#include "ResizingDialog.h"
#include "TransparentImage.h"

class CErrorLongDescDialog : public CResizingDialog {
public:
    enum { IDD = 26001 };
    explicit CErrorLongDescDialog(CWnd* parent = nullptr);
    ~CErrorLongDescDialog() override;

    // Modal from the library's own template; the value DoModal gives.
    INT_PTR RunModal(CWnd* parent);
    // Modeless, visible by its template; the object deletes itself with its
    // window (and at once when the window cannot be made: then false).
    bool CreateModeless(CWnd* parent);

    CFont m_font;
    CBitmap m_bitmap;
    CTransparentImage m_image;
    CStatic m_staticMessage;
    CEdit m_editDescription;
    // Filled by the creator before the window is made.
    CString m_strDescription;
    CString m_strMessage;
    CString m_strCaption;
    UINT m_nBitmapId = 26004;

    // Escape closes the dialog also from its description, which wants
    // every other key, as a multi-line edit in a dialog does.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    // Modeless, closing destroys the window (and so the object); modal, it
    // ends the dialog as usual.
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    bool m_bDeleteWithWindow = false;
};

// The 10-point "Courier" font of the log's texts, for a window's device.
BOOL QorCreateErrorLogFont(CFont& font, CWnd* window);

#endif
