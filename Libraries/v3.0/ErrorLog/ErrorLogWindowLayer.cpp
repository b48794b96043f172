// The windows behind the error store, and their attachment at the toolkit's
// start and end.
#include "ErrorLogWindowLayer.h"

#include "ErrorLogDialog.h"
#include "ErrorLogResources.h"
#include "ErrorLongDescDialog.h"
#include "ErrorManager.h"
#include "FaultBoxes.h"

#include <cstring>

namespace {

const int kStatusBarId = 59393;

// Any type other than warning or note, including an unknown value, gets the large error picture.
UINT BitmapForType(int type)
{
    switch (type) {
    case SErrorEntry::Warning:
        return IDB_WARNING;
    case SErrorEntry::Note:
        return IDB_NOTE;
    default:
        return IDB_ERROR;
    }
}

// The match needs a non-null window whose class name equals the status bar class, ignoring case;
// GetClassNameA truncates longer names to 63 characters.
bool IsStatusBar(HWND window)
{
    char name[64] = {};
    return window != nullptr && ::GetClassNameA(window, name, sizeof(name)) > 0 &&
           _strcmpi(name, STATUSCLASSNAMEA) == 0;
}

// The search is depth first: each child is checked, then its whole subtree, before the next
// sibling, so the first match in that order wins.
HWND FindDescendant(HWND parent, int id)
{
    for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == id)
            return child;
        if (HWND deeper = FindDescendant(child, id))
            return deeper;
    }
    return nullptr;
}

CErrorLogWindowLayer& Layer()
{
    // The layer is made once and is never deleted in this file, so the address that Attach hands
    // the manager and that Detach compares against stays the same.
    static CErrorLogWindowLayer* s_Layer = new CErrorLogWindowLayer();
    return *s_Layer;
}

void Attach()
{
    CErrorManager::GetManager().SetWindows(&Layer());
    QorSetFaultBoxesOutOfProcess(true);
}

void Detach()
{
    QorSetFaultBoxesOutOfProcess(false);
    // Boxes go back in process before the log is destroyed, and the manager is cleared only while
    // it still holds this layer, so a seam set elsewhere is kept.
    Layer().DestroyLog();
    CErrorManager& manager = CErrorManager::GetManager();
    if (manager.GetWindows() == &Layer())
        manager.SetWindows(nullptr);
}

struct SAttachAtStart {
    SAttachAtStart() { QorAddToolkitHooks(Attach, Detach); }
} g_AttachAtStart;

} // namespace

HWND QorFindErrorStatusBar(HWND mainWindow)
{
    if (mainWindow == nullptr)
        return nullptr;
    HWND bar = nullptr;
    // A frame's status bar is its direct child under the framework id; any other main window is
    // searched at every depth for kStatusBarId.
    if (QorMfcIsFrame(CWnd::FromHandlePermanent(mainWindow)))
        bar = ::GetDlgItem(mainWindow, AFX_IDW_STATUS_BAR);
    else
        bar = FindDescendant(mainWindow, kStatusBarId);
    return IsStatusBar(bar) ? bar : nullptr;
}

bool CErrorLogWindowLayer::CreateLog(CErrorManager& manager, HWND parent)
{
    m_pManager = &manager;
    auto* log = new CErrorLogDialog();
    log->SetManager(&manager);
    if (!log->CreateLog(CWnd::FromHandle(parent))) {
        delete log;
        m_pLog = nullptr;
        return false;
    }
    m_pLog = log;
    return true;
}

CErrorLogDialog* CErrorLogWindowLayer::GetLogDialog()
{
    // While the manager reports no log, for example after OnLogDestroyed, a leftover m_pLog is
    // never handed out.
    return m_pManager != nullptr && m_pManager->IsLogCreated() ? m_pLog : nullptr;
}

void CErrorLogWindowLayer::RefreshList()
{
    if (CErrorLogDialog* log = GetLogDialog())
        log->RefreshList();
}

void CErrorLogWindowLayer::ShowLog()
{
    if (CErrorLogDialog* log = GetLogDialog()) {
        log->ShowWindow(SW_SHOW);
        log->SetForegroundWindow();
    }
}

void CErrorLogWindowLayer::ShowLongDescription(const SErrorEntry& entry, const std::string& caption,
                                               const std::string& description, bool modeless, HWND parent)
{
    auto fill = [&](CErrorLongDescDialog& dialog) {
        // The caller's strings are copied into the dialog's CStrings here, so both the stack
        // dialog and the heap one outlive the arguments.
        dialog.m_strDescription = description.c_str();
        dialog.m_strCaption = caption.c_str();
        dialog.m_nBitmapId = BitmapForType(entry.m_nType);
        dialog.m_strMessage = entry.m_strMessage.c_str();
    };
    if (!modeless) {
        CErrorLongDescDialog dialog;
        fill(dialog);
        dialog.RunModal(nullptr);
        return;
    }
    // Nothing keeps this pointer: the dialog deletes itself, at once if CreateModeless fails, or
    // later with its window.
    auto* dialog = new CErrorLongDescDialog();
    fill(*dialog);
    dialog->CreateModeless(CWnd::FromHandle(parent));
}

void CErrorLogWindowLayer::RefreshStatusBar(HWND mainWindow)
{
    if (HWND bar = QorFindErrorStatusBar(mainWindow))
        ::InvalidateRect(bar, nullptr, TRUE);
}

void CErrorLogWindowLayer::DestroyLog()
{
    // The log deletes itself with its window.
    if (m_pLog != nullptr && m_pManager != nullptr && m_pManager->IsLogCreated())
        ::DestroyWindow(m_pLog->m_hWnd);
    m_pLog = nullptr;
}
