// The long-description dialog.
#include "ErrorLongDescDialog.h"

#include "ErrorLogResources.h"
#include "ResizeAnchors.h"

namespace {
// Character output and clipping precision.
const BYTE kOutCharacterPrecis = 2;
const BYTE kClipCharacterPrecis = 1;
} // namespace

BOOL QorCreateErrorLogFont(CFont& font, CWnd* window)
{
    CClientDC dc(window);
    // The height is 10 points in pixels for the device's vertical dpi, negative so it sets the
    // character height; at 96 dpi, -(10 * 96) / 72 gives -13.
    int height = -(10 * dc.GetDeviceCaps(LOGPIXELSY)) / 72;
    return font.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, kOutCharacterPrecis,
                           kClipCharacterPrecis, DEFAULT_QUALITY, DEFAULT_PITCH, "Courier");
}

CErrorLongDescDialog::CErrorLongDescDialog(CWnd* parent) : CResizingDialog(IDD, parent)
{
    // The message line only widens with the dialog, keeping its height and place.
    SetControlInfo(IDC_LONG_MESSAGE, ANCHOR_SIZE_X);
    // Stretches right and down; moving down as well would slide it out by
    // twice the height change.
    SetControlInfo(IDC_LONG_DESCRIPTION, ANCHOR_SIZE_X | ANCHOR_SIZE_Y);
}

CErrorLongDescDialog::~CErrorLongDescDialog() = default;

INT_PTR CErrorLongDescDialog::RunModal(CWnd* parent)
{
    // The template comes from the library's resource module rather than the program's.
    InitModalIndirect(QorFindDialogTemplate(QorErrorLogResourceModule(), IDD), parent);
    return DoModal();
}

bool CErrorLongDescDialog::CreateModeless(CWnd* parent)
{
    // The flag is set first: on failure the object is deleted just below, and on success OnOK,
    // OnCancel and PostNcDestroy rely on it to destroy and delete the object.
    m_bDeleteWithWindow = true;
    if (!CreateIndirect(QorFindDialogTemplate(QorErrorLogResourceModule(), IDD), parent)) {
        delete this;
        return false;
    }
    return true;
}

void CErrorLongDescDialog::DoDataExchange(CDataExchange* exchange)
{
    CResizingDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_LONG_PICTURE, m_image);
    DDX_Control(exchange, IDC_LONG_MESSAGE, m_staticMessage);
    DDX_Control(exchange, IDC_LONG_DESCRIPTION, m_editDescription);
    DDX_Text(exchange, IDC_LONG_DESCRIPTION, m_strDescription);
    DDX_Text(exchange, IDC_LONG_MESSAGE, m_strMessage);
}

BOOL CErrorLongDescDialog::OnInitDialog()
{
    CResizingDialog::OnInitDialog();
    SetWindowText(m_strCaption);
    QorCreateErrorLogFont(m_font, this);
    m_editDescription.SetFont(&m_font);
    m_staticMessage.SetFont(&m_font);
    // A start of -1 removes any selection, so the text does not open highlighted; EM_SCROLLCARET
    // then brings the caret into view.
    m_editDescription.SetSel(-1, -1);
    m_editDescription.SendMessage(EM_SCROLLCARET);
    HBITMAP picture = ::LoadBitmapA(QorErrorLogResourceModule(), MAKEINTRESOURCE(m_nBitmapId));
    // A picture that fails to load leaves the image control as its template has it.
    if (picture != nullptr) {
        // Any bitmap held before is released first, so m_bitmap never owns two handles.
        m_bitmap.DeleteObject();
        m_bitmap.Attach(picture);
        m_image.SetBitmap(m_bitmap);
    }
    return TRUE;
}

BOOL CErrorLongDescDialog::PreTranslateMessage(MSG* msg)
{
    // Only Escape sent to the description edit is taken here; other keys, and Escape elsewhere,
    // follow the usual dialog path.
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && msg->hwnd == m_editDescription.m_hWnd) {
        OnCancel();
        return TRUE;
    }
    return CResizingDialog::PreTranslateMessage(msg);
}

// The window call, not CWnd::DestroyWindow: the object is gone when it returns.
void CErrorLongDescDialog::OnOK()
{
    if (m_bDeleteWithWindow)
        ::DestroyWindow(m_hWnd);
    else
        CResizingDialog::OnOK();
}

void CErrorLongDescDialog::OnCancel()
{
    if (m_bDeleteWithWindow)
        ::DestroyWindow(m_hWnd);
    else
        CResizingDialog::OnCancel();
}

void CErrorLongDescDialog::PostNcDestroy()
{
    // The base cleanup runs first; after delete this, no member may be touched.
    CResizingDialog::PostNcDestroy();
    if (m_bDeleteWithWindow)
        delete this;
}
