// The file dialog with preview: the pane placed under the anchor box when
// the dialog is ready, previews of selected files (none right after a
// folder change), and the description box following the dialog's width.
#include "PreviewFileDialog.h"

#include "MaterialDialogTemplate.h"
#include "QorFile.h"
#include "QorOpenGLPreviewWnd.h"

// The font mapper's precision values the GDI header leaves out.
#ifndef OUT_STRING_PRECIS
#define OUT_STRING_PRECIS 1
#endif
#ifndef CLIP_CHARACTER_PRECIS
#define CLIP_CHARACTER_PRECIS 1
#endif

BEGIN_MESSAGE_MAP(CPreviewFileDialog, CFileDialog)
    ON_WM_SIZE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPreviewFileDialog::CPreviewFileDialog(CQorOpenGLPreviewWnd* preview, BOOL open, const char* defaultExtension,
                                       const char* fileName, DWORD flags, const char* filter, CWnd* parent)
    : CFileDialog(open, defaultExtension, fileName, flags, filter, parent), m_pPreview(preview)
{
    // The child template is looked up in the controls library's module, not the application's,
    // which is where OFN_ENABLETEMPLATE then finds it.
    m_ofn.hInstance = QorOpenGLControlsResourceModule();
    m_ofn.lpTemplateName = "FILEOPEN_TEMPLATE";
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
}

CPreviewFileDialog::~CPreviewFileDialog() = default;

BOOL CPreviewFileDialog::OnInitDialog()
{
    CFileDialog::OnInitDialog();
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

    CClientDC dc(this);
    // Height for a 10-point font: at 96 dpi, -(10*96)/72 = -13, and the negative value asks for
    // that character height.
    const int height = -(10 * GetDeviceCaps(dc.GetSafeHdc(), LOGPIXELSY)) / 72;
    m_InfoFont.CreateFont(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_STRING_PRECIS,
                          CLIP_CHARACTER_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "Courier");
    CWnd* info = GetDlgItem(IDC_PREVIEW_INFO);
    if (info) {
        info->SetFont(&m_InfoFont);
        const int end = info->GetWindowTextLength();
        // The caret is moved to the end and scrolled into view, so the last line of a long
        // description shows.
        info->SendMessage(EM_SETSEL, static_cast<WPARAM>(end), end);
        info->SendMessage(EM_SCROLLCARET, 0, 0);
    }
    return TRUE;
}

void CPreviewFileDialog::ShowInfo()
{
    if (m_pPreview)
        SetDlgItemText(IDC_PREVIEW_INFO, m_pPreview->GetInfoText().c_str());
}

void CPreviewFileDialog::OnInitDone()
{
    CWnd* anchor = GetDlgItem(IDC_PREVIEW_ANCHOR);
    RECT area{};
    if (anchor) {
        anchor->GetWindowRect(&area);
        // If the anchor is missing the rectangle stays zero and the pane sits at (0,5). An anchor
        // bottom of 120 puts the 256x256 pane at top 125.
        ScreenToClient(&area);
    }
    m_PreviewRect.left = area.left;
    m_PreviewRect.top = area.bottom + 5;
    m_PreviewRect.right = m_PreviewRect.left + 256;
    m_PreviewRect.bottom = m_PreviewRect.top + 256;
    if (!m_pPreview)
        return;
    // The pane is created only when it has no window yet.
    if (!m_pPreview->m_hWnd)
        m_pPreview->Create("OpenGL", "OpenGL", WS_CHILD | WS_VISIBLE, m_PreviewRect, this, IDC_PREVIEW_PANE);
    // The folder and file name are joined with no separator added: "C:\img\" and "a.png" give
    // "C:\img\a.png".
    std::string first = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
    first += m_ofn.lpstrFile ? m_ofn.lpstrFile : "";
    m_pPreview->PreviewFile(first);
    ShowInfo();
}

void CPreviewFileDialog::OnFileNameChange()
{
    if (!m_bSkipNextChange && m_pPreview) {
        const std::string path = static_cast<const char*>(GetPathName());
        // A folder selected in the list is not previewed; the previous preview stays.
        if (!CQorFile(path).IsDirectory()) {
            m_pPreview->PreviewFile(path);
            ShowInfo();
        }
    }
    // The skip lasts for exactly one change.
    m_bSkipNextChange = false;
}

void CPreviewFileDialog::OnFolderChange()
{
    // The selection change that follows a folder change is not a choice.
    m_bSkipNextChange = true;
    // The pane's area is repainted after the folder changes.
    if (m_hWnd)
        InvalidateRect(&m_PreviewRect, TRUE);
}

void CPreviewFileDialog::OnSize(UINT type, int cx, int cy)
{
    CFileDialog::OnSize(type, cx, cy);
    CWnd* info = GetDlgItem(IDC_PREVIEW_INFO);
    if (!info)
        return;
    RECT box{};
    info->GetWindowRect(&box);
    ScreenToClient(&box);
    const int height = box.bottom - box.top;
    int left = box.left;
    int right = box.right;
    // The first layout sets the box to x 0..412 and records the offset cx-442. For cx 600 the
    // offset is 158; a later cx of 700 with left 0 gives right = 0-158+700-30 = 512, so the box
    // grows with the dialog.
    if (!m_bInfoLaidOut) {
        m_bInfoLaidOut = true;
        left = 0;
        right = 412;
        m_nInfoWidthOffset = cx - 442;
    } else {
        // A box lying past the left edge of the client area starts at 0.
        if (left < 0) {
            right -= left;
            left = 0;
        }
        right = left - m_nInfoWidthOffset + cx - 30;
    }
    info->MoveWindow(left, box.top, right - left, height, TRUE);
}

void CPreviewFileDialog::OnPaint()
{
    // The background comes from the erase message; nothing else to draw.
    ValidateRect(nullptr);
}
