// The preview button: the grid made on the first paint, opened by a press
// through timer 1, and the grid's notifications passed on to the dialog.
#include "MaterialMenu.h"

#include "GLPopupWnd.h"
#include "MaterialPreviewSettings.h"

#include <algorithm>
#include <memory>

namespace {
// The only timer this button uses; OnTimer passes any other id on to CButton.
const UINT_PTR kGridTimer = 1;
} // namespace

BEGIN_MESSAGE_MAP(CMaterialMenu, CButton)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
END_MESSAGE_MAP()

CMaterialMenu::CMaterialMenu() = default;

CMaterialMenu::~CMaterialMenu()
{
    // The button owns the heap grid: the grid's window is destroyed first if it still exists, then
    // the object is deleted.
    if (m_pGrid) {
        if (m_pGrid->m_hWnd)
            m_pGrid->DestroyWindow();
        delete m_pGrid;
        m_pGrid = nullptr;
    }
}

void CMaterialMenu::SetMaterial(const CQorMaterial& material)
{
    // Before the first paint, the material waits in the process-wide pending slot, which
    // CreateGrid hands to the new grid.
    if (m_pGrid)
        m_pGrid->SetMaterial(material);
    else
        QorPendingMaterial() = material;
}

CQorMaterial CMaterialMenu::GetMaterial() const
{
    return m_pGrid ? m_pGrid->GetMaterial() : CQorMaterial();
}

void CMaterialMenu::SetGroup(int group)
{
    // The group is kept even while there is no grid, so CreateGrid and each paint can apply it.
    m_nGroup = group;
    if (m_pGrid)
        m_pGrid->SetGroup(group);
}

void CMaterialMenu::UpdatePreview()
{
    if (!m_pGrid)
        return;
    m_pGrid->SetBackgroundMode(m_nBackgroundMode);
    m_pGrid->SetLightsMode(m_nLightsMode);
    DrawPreviewIntoButton();
}

void CMaterialMenu::DrawPreviewIntoButton()
{
    // Both the grid and the button's window are needed, because drawing goes through a client DC
    // of the button.
    if (!m_pGrid || !m_hWnd)
        return;
    CClientDC dc(this);
    m_pGrid->DrawPreview(dc.GetSafeHdc());
}

void CMaterialMenu::DrawItem(LPDRAWITEMSTRUCT)
{
    // The button draws itself with OpenGL in its paint handler.
}

void CMaterialMenu::Widen()
{
    const int edge = GetSystemMetrics(SM_CXEDGE);
    int thumb = GetSystemMetrics(SM_CXHTHUMB);
    thumb = std::max(thumb, GetSystemMetrics(SM_CYVTHUMB));
    thumb = std::max(thumb, 5 * GetSystemMetrics(SM_CXEDGE));
    thumb = std::max(thumb, 5 * GetSystemMetrics(SM_CYEDGE));
    // thumb is the largest of the two thumb metrics and five times either edge; for example, a
    // thumb of 17 and an edge of 2 give a width of 38 pixels.
    const int wanted = 2 * (thumb + edge);
    RECT area{};
    GetWindowRect(&area);
    // Only a narrower button is resized, and its height and position stay the same.
    if (area.right - area.left >= wanted)
        return;
    SetWindowPos(nullptr, 0, 0, wanted, area.bottom - area.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMaterialMenu::PreSubclassWindow()
{
    // The owner-draw style stops the standard push-button face; DrawItem paints nothing, and
    // OnPaint draws the preview.
    ModifyStyle(0, BS_OWNERDRAW);
    // A button subclassed from the template is widened here; a button created by code is widened
    // in OnCreate.
    Widen();
    CButton::PreSubclassWindow();
}

int CMaterialMenu::OnCreate(LPCREATESTRUCT create)
{
    if (CButton::OnCreate(create) == -1)
        return -1;
    Widen();
    return 0;
}

bool CMaterialMenu::CreateGrid()
{
    RECT area{};
    GetWindowRect(&area);
    CWnd* top = GetTopLevelParent();
    // The unique_ptr holds the grid until CreateEx succeeds, so a failed creation deletes it and
    // leaves m_pGrid null.
    std::unique_ptr<CGLPopupWnd> grid(new CGLPopupWnd(this));
    grid->SetGroup(m_nGroup);
    grid->SetBackgroundMode(m_nBackgroundMode);
    grid->SetLightsMode(m_nLightsMode);
    grid->SetMaterial(QorPendingMaterial());
    // Placed at the button's lower-left screen corner and owned by the top-level window, so the
    // popup floats over the dialog.
    if (!grid->CreateEx(0, "OpenGLMat", "OpenGLMat", WS_POPUP | WS_VISIBLE, area.left, area.bottom,
                        CGLPopupWnd::GRID_WIDTH, CGLPopupWnd::GRID_HEIGHT, top ? top->m_hWnd : nullptr, nullptr))
        return false;
    // Created visible, then hidden at once; a press shows it through the timer.
    grid->ShowWindow(SW_HIDE);
    m_pGrid = grid.release();
    return true;
}

void CMaterialMenu::OnPaint()
{
    // No BeginPaint is used, so the whole area is validated here, or WM_PAINT would keep coming.
    ValidateRect(nullptr);
    // The flag is set before the attempt, so a failed CreateGrid is never retried and the button
    // stays blank.
    if (!m_bGridCreated) {
        m_bGridCreated = true;
        CreateGrid();
    }
    if (!m_pGrid)
        return;
    DrawPreviewIntoButton();
    m_pGrid->SetGroup(m_nGroup);
}

void CMaterialMenu::OnLButtonDown(UINT flags, CPoint point)
{
    // Period 0: the grid opens as soon as the press has been handled.
    SetTimer(kGridTimer, 0, nullptr);
    CButton::OnLButtonDown(flags, point);
}

void CMaterialMenu::OnTimer(UINT_PTR id)
{
    if (id != kGridTimer) {
        CButton::OnTimer(id);
        return;
    }
    SetFocus();
    if (m_pGrid && m_pGrid->m_hWnd) {
        // A hidden grid is moved under the button's current position, then shown and given focus
        // and mouse capture so the release lands on it; a visible grid is hidden, so a second
        // press closes it.
        if (!m_pGrid->IsWindowVisible()) {
            m_pGrid->SetCapture();
            RECT area{};
            GetWindowRect(&area);
            m_pGrid->SetWindowPos(nullptr, area.left, area.bottom, CGLPopupWnd::GRID_WIDTH,
                                  CGLPopupWnd::GRID_HEIGHT, SWP_NOZORDER | SWP_NOACTIVATE);
            m_pGrid->ShowWindow(SW_SHOW);
            m_pGrid->SetFocus();
            m_pGrid->SetCapture();
        } else {
            m_pGrid->ShowWindow(SW_HIDE);
        }
    }
    // A timer with period 0 would fire again, so it is killed after its first run.
    KillTimer(kGridTimer);
    CButton::OnTimer(id);
}

void CMaterialMenu::OnLButtonUp(UINT flags, CPoint point)
{
    // Reached only when the grid did not take the mouse.
    KillTimer(kGridTimer);
    HideGrid();
    FocusTopLevel();
    CButton::OnLButtonUp(flags, point);
}

void CMaterialMenu::OnKeyDown(UINT, UINT, UINT)
{
    // Keys are ignored: the grid takes them while it shows.
}

void CMaterialMenu::OnClicked() {}

void CMaterialMenu::HideGrid()
{
    if (m_pGrid && m_pGrid->m_hWnd)
        m_pGrid->ShowWindow(SW_HIDE);
}

void CMaterialMenu::FocusTopLevel()
{
    CWnd* top = m_hWnd ? GetTopLevelParent() : nullptr;
    if (top)
        top->SetFocus();
}

BOOL CMaterialMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Only notifications from this button's own grid are handled here; all others go to CButton.
    if (!header || !m_pGrid || header->hwndFrom != m_pGrid->m_hWnd)
        return CButton::OnNotify(wParam, lParam, result);
    switch (header->code) {
    // Cancel hides the grid and returns focus without changing the material.
    case CGLPopupWnd::CODE_CANCELLED:
        HideGrid();
        FocusTopLevel();
        return TRUE;
    // A redraw repaints the button and still lets CButton see the notification.
    case CGLPopupWnd::CODE_REDRAW:
        DrawPreviewIntoButton();
        return CButton::OnNotify(wParam, lParam, result);
    case CGLPopupWnd::CODE_PICKED: {
        DrawPreviewIntoButton();
        HideGrid();
        FocusTopLevel();
        // The same NMHDR is sent on synchronously, so it is still valid when the dialog reads the
        // grid's material; without a live owner dialog, a pick only updates the button.
        if (m_pOwnerDialog && m_pOwnerDialog->m_hWnd)
            m_pOwnerDialog->SendMessage(WM_NOTIFY, 0, lParam);
        return TRUE;
    }
    default:
        return CButton::OnNotify(wParam, lParam, result);
    }
}
