// CDialog over the dialog manager.
#include "QorMfcDialog.h"

#include "QorMfcApp.h"
#include "QorMfcDataExchange.h"
#include "QorMfcGdiObjects.h"
#include "QorWindowLayer.h"

// The message map sends IDOK and IDCANCEL to the virtual OnOK and OnCancel, and passes
// WM_INITDIALOG and WM_SETFONT through their handlers to default processing.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_MESSAGE(WM_SETFONT, HandleSetFont)
END_MESSAGE_MAP()

LRESULT AfxDlgProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    // Returning 0 for every other message leaves them to the dialog manager's default handling.
    if (message != WM_INITDIALOG)
        return 0;
    // The object is found because CreateFromTemplate hooks creation so that the new handle is
    // attached to it before WM_INITDIALOG arrives. A dialog without a CDialog object gets TRUE so
    // that the dialog manager sets the focus.
    auto* object = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
    if (!object)
        return TRUE;
    // The rectangle is taken before OnInitDialog so that a move made by it can be detected.
    // Example: a MoveWindow to a new position stops the centring, while a size-only SetWindowPos
    // keeps left and top, so the dialog is still centred.
    RECT before{0, 0, 0, 0}, after{0, 0, 0, 0};
    ::GetWindowRect(dialog, &before);
    // IsWindow is checked because OnInitDialog may have destroyed the dialog.
    LRESULT result = object->OnInitDialog();
    // A pop-up dialog that its initialisation left in place opens centred
    // on its owner; one that only took another size (a remembered one) too.
    if (::IsWindow(dialog) && !(::GetWindowLongA(dialog, GWL_STYLE) & (WS_CHILD | WS_VISIBLE)) &&
        ::GetWindowRect(dialog, &after) && before.left == after.left && before.top == after.top)
        object->CenterWindow();
    return result;
}

CDialog::CDialog() = default;

// The id is kept both as an integer-resource name, for the template lookup, and as the default
// help id.
CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_nTemplateId(templateId)
{
    m_lpszTemplateName = MAKEINTRESOURCEA(templateId);
    m_nIDHelp = templateId;
}

// An integer resource passed as a pointer also sets the numeric id; a real name leaves the id at
// 0.
CDialog::CDialog(const char* templateName, CWnd* parent) : m_lpszTemplateName(templateName), m_pParentWnd(parent)
{
    if (templateName && IS_INTRESOURCE(templateName))
        m_nTemplateId = static_cast<UINT>(reinterpret_cast<uintptr_t>(templateName));
}

CDialog::~CDialog()
{
    if (m_hWnd)
        DestroyWindow();
}

// A template given directly, through CreateIndirect or InitModalIndirect, takes precedence over a
// lookup by name.
const SQorDialogTemplate* CDialog::FindTemplate() const
{
    if (m_lpDialogTemplate)
        return m_lpDialogTemplate;
    return QorFindDialogTemplateByName(nullptr, m_lpszTemplateName);
}

// The module that holds the template supplies the instance handle, with the application's instance
// used when none is found. The hook attaches this object to the handle during creation, and
// success needs the new handle to be the one attached to this object.
BOOL CDialog::CreateFromTemplate(const SQorDialogTemplate* dialogTemplate, CWnd* parent)
{
    if (!dialogTemplate)
        return FALSE;
    HINSTANCE module = nullptr;
    QorFindDialogTemplate(nullptr, dialogTemplate->m_nId, &module);
    HookWindowCreate(this);
    HWND made = ::CreateDialogIndirectParamA(module ? module : AfxGetInstanceHandle(), dialogTemplate,
                                             parent ? parent->m_hWnd : nullptr, AfxDlgProc, 0);
    if (!UnhookWindowCreate())
        PostNcDestroy();
    return made != nullptr && m_hWnd == made ? TRUE : FALSE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nTemplateId = templateId;
    m_lpszTemplateName = MAKEINTRESOURCEA(templateId);
    return Create(m_lpszTemplateName, parent);
}

// Clearing m_bModal makes EndDialog only record the result instead of ending a loop. Without a
// parent, the main window is the owner.
BOOL CDialog::Create(const char* templateName, CWnd* parent)
{
    m_lpszTemplateName = templateName;
    if (parent)
        m_pParentWnd = parent;
    m_bModal = false;
    CWnd* owner = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return CreateFromTemplate(FindTemplate(), owner);
}

BOOL CDialog::CreateIndirect(const SQorDialogTemplate* dialogTemplate, CWnd* parent)
{
    m_lpDialogTemplate = dialogTemplate;
    if (parent)
        m_pParentWnd = parent;
    m_bModal = false;
    return CreateFromTemplate(dialogTemplate, m_pParentWnd ? m_pParentWnd : AfxGetMainWnd());
}

// This only records the template and the parent; DoModal later uses them because FindTemplate
// prefers m_lpDialogTemplate.
BOOL CDialog::InitModalIndirect(const SQorDialogTemplate* dialogTemplate, CWnd* parent)
{
    m_lpDialogTemplate = dialogTemplate;
    m_pParentWnd = parent;
    return dialogTemplate != nullptr;
}

HWND CDialog::PreModal()
{
    CWnd* parent = m_pParentWnd ? m_pParentWnd : AfxGetMainWnd();
    return QorTopLevelWindow(parent ? parent->m_hWnd : nullptr);
}

void CDialog::PostModal() {}

// Returns -1 when there is no template or the window cannot be made, since m_nModalResult is reset
// to -1 first. The owner is disabled only if it was enabled, and only then enabled again
// afterwards.
INT_PTR CDialog::DoModal()
{
    const SQorDialogTemplate* dialogTemplate = FindTemplate();
    if (!dialogTemplate)
        return -1;
    HWND owner = PreModal();
    bool enableOwner = false;
    if (owner && ::IsWindowEnabled(owner)) {
        ::EnableWindow(owner, FALSE);
        enableOwner = true;
    }
    m_bModal = true;
    m_nModalResult = -1;
    m_bContinueModal = TRUE;
    if (CreateFromTemplate(dialogTemplate, CWnd::FromHandle(owner))) {
        QorSetModal(m_hWnd, true);
        // EndDialog called from OnInitDialog has already cleared m_bContinueModal, so the loop is
        // skipped.
        if (m_bContinueModal)
            RunModalLoop(0);
        // The handle is checked again because the loop can end with the dialog already destroyed.
        if (m_hWnd)
            QorSetModal(m_hWnd, false);
        // The dialog is hidden before its owner is enabled again.
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (enableOwner)
        ::EnableWindow(owner, TRUE);
    // Hidden while its owner was disabled, the dialog left no window active.
    HWND active = ::GetActiveWindow();
    // Activation goes back to the owner when the dialog still holds it or when nothing is active.
    if (owner && (active == m_hWnd || !active))
        ::SetActiveWindow(owner);
    if (m_hWnd)
        DestroyWindow();
    m_bModal = false;
    PostModal();
    return m_nModalResult;
}

// The loop stops when EndDialog clears the flag or when the window is gone.
BOOL CDialog::ContinueModal()
{
    return m_bContinueModal && m_hWnd;
}

// Loads the members into the controls; returning TRUE lets the dialog manager choose the focus.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    return Default();
}

LRESULT CDialog::HandleSetFont(WPARAM wParam, LPARAM)
{
    OnSetFont(CFont::FromHandle(reinterpret_cast<HFONT>(wParam)));
    return Default();
}

// When UpdateData(TRUE) fails, the dialog stays open and the focus is on the control that failed.
void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

// A modal dialog ends its loop, while a modeless one only stores the result; in both cases the
// dialog manager is told to end the dialog.
void CDialog::EndDialog(int result)
{
    if (m_bModal)
        EndModalLoop(result);
    else
        m_nModalResult = result;
    if (m_hWnd)
        ::EndDialog(m_hWnd, result);
}

// In WM_NEXTDLGCTL, an lParam of 0 makes wParam a direction: 0 means next and 1 means previous.
void CDialog::NextDlgCtrl() const
{
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

void CDialog::PrevDlgCtrl() const
{
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

// An lParam of 1 makes wParam the control's handle. A null control is ignored.
void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->m_hWnd), 1);
}

void CDialog::SetDefID(UINT id)
{
    ::SendMessageA(m_hWnd, DM_SETDEFID, id, 0);
}

DWORD CDialog::GetDefID() const
{
    return static_cast<DWORD>(::SendMessageA(m_hWnd, DM_GETDEFID, 0, 0));
}

void CDialog::MapDialogRect(LPRECT rect) const
{
    ::MapDialogRect(m_hWnd, rect);
}

// Only keyboard messages go to IsDialogMessage, which handles Tab, the arrow keys, Enter and
// Escape within the dialog.
BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (CWnd::PreTranslateMessage(msg))
        return TRUE;
    if (msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && m_hWnd)
        return ::IsDialogMessageA(m_hWnd, msg);
    return FALSE;
}
