// The resizable dialog base; see ResizingDialog.h.
#include "ResizingDialog.h"

#include "QorProfile.h"
#include "ResizeAnchors.h"
#include "SizeGrip.h"

#ifndef HTBOTTOMRIGHT
#define HTBOTTOMRIGHT 17
#endif

BEGIN_MESSAGE_MAP(CResizingDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_NCHITTEST()
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CResizingDialog::CResizingDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent), m_nTemplateId(templateId)
{
}

// An id that is already registered only gets its anchors replaced. A new id added after
// OnInitDialog is recorded at once, because the initial recording pass has already run.
void CResizingDialog::SetControlInfo(WORD controlId, WORD anchors)
{
    for (SControl& control : m_vControls)
        if (control.m_nId == controlId) {
            control.m_nAnchors = anchors;
            return;
        }
    m_vControls.push_back(SControl{controlId, anchors, CRect()});
    if (m_bInitialized)
        RecordControl(m_vControls.back());
}

void CResizingDialog::RecordControl(SControl& control)
{
    // A control's created place, as if the dialog were at its created size.
    CWnd* item = GetDlgItem(control.m_nId);
    // A control id with no window keeps an empty rectangle.
    if (item == nullptr)
        return;
    CRect rect;
    item->GetWindowRect(&rect);
    ScreenToClient(&rect);
    CRect client;
    GetClientRect(&client);
    // Undoing the growth with negated deltas gives the created rectangle. Created client width 200
    // and now 260: a control with flag 1 at left 150 is recorded at left 90.
    CSize grown(client.Width() - m_CreatedClient.cx, client.Height() - m_CreatedClient.cy);
    control.m_Created = QorAnchoredRect(rect, control.m_nAnchors, -grown.cx, -grown.cy);
}

BOOL CResizingDialog::OnInitDialog()
{
    BOOL result = CDialog::OnInitDialog();
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    // Measured before any stored size is applied, so the template's size becomes both the minimum
    // track size and the base for anchoring.
    m_MinSize = window.Size();
    m_CreatedClient = client.Size();
    // Set before the SetWindowPos below, so the OnSize it causes places the controls.
    m_bInitialized = true;
    for (SControl& control : m_vControls)
        RecordControl(control);

    if (m_bRememberSize) {
        std::string section = QorDialogSizeSection(m_nTemplateId);
        // A missing entry reads -1 and so fails the check below.
        int cx = static_cast<int>(QorGetProfileInt(section.c_str(), "CX", -1));
        int cy = static_cast<int>(QorGetProfileInt(section.c_str(), "CY", -1));
        // A stored size below the smallest one is not taken.
        if (cx >= m_MinSize.cx && cy >= m_MinSize.cy)
            SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return result;
}

void CResizingDialog::OnSize(UINT type, int cx, int cy)
{
    CDialog::OnSize(type, cx, cy);
    // A minimized dialog is skipped, so its controls keep the places they had before.
    if (!m_bInitialized || type == SIZE_MINIMIZED)
        return;
    // Offsets are taken from the created client size each time, so positions don't drift over
    // repeated resizes.
    int dx = cx - m_CreatedClient.cx, dy = cy - m_CreatedClient.cy;
    for (const SControl& control : m_vControls)
        if (CWnd* item = GetDlgItem(control.m_nId))
            item->MoveWindow(QorAnchoredRect(control.m_Created, control.m_nAnchors, dx, dy));
    // The grip moves with the corner: repaint where it was and where it is.
    InvalidateRect(&m_GripRect);
    m_GripRect = CRect(cx - kQorSizeGripSize, cy - kQorSizeGripSize, cx, cy);
    InvalidateRect(&m_GripRect);
}

void CResizingDialog::OnGetMinMaxInfo(MINMAXINFO* info)
{
    CDialog::OnGetMinMaxInfo(info);
    // Until OnInitDialog has measured, the base class's limits stand.
    if (m_bInitialized) {
        info->ptMinTrackSize.x = m_MinSize.cx;
        info->ptMinTrackSize.y = m_MinSize.cy;
    }
}

LRESULT CResizingDialog::OnNcHitTest(CPoint point)
{
    CPoint client = point;
    ScreenToClient(&client);
    CRect rect;
    GetClientRect(&rect);
    // Answering bottom-right border lets the system show the sizing cursor and drag the corner
    // from the grip.
    if (QorOnSizeGrip(rect, client))
        return HTBOTTOMRIGHT;
    return CDialog::OnNcHitTest(point);
}

void CResizingDialog::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    QorDrawSizeGrip(dc.GetSafeHdc(), client);
}

void CResizingDialog::OnDestroy()
{
    if (m_bInitialized && m_bRememberSize) {
        CRect window;
        // The window size is stored, not the client size, matching what the SetWindowPos in
        // OnInitDialog takes.
        GetWindowRect(&window);
        std::string section = QorDialogSizeSection(m_nTemplateId);
        QorWriteProfileInt(section.c_str(), "CX", window.Width());
        QorWriteProfileInt(section.c_str(), "CY", window.Height());
    }
    // Cleared so that later size messages no longer move controls.
    m_bInitialized = false;
    CDialog::OnDestroy();
}
