// Runtime classes, the root of message maps and command-UI updates.
#include "QorMfcCmdTarget.h"

#include "QorMfcMenu.h"
#include "QorMfcWnd.h"

#include <new>
#include <stdexcept>

// The root runtime class has no creator and no base, so every IsDerivedFrom walk ends here.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr,
                                       &CObject::_GetBaseClass};

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

// GetRuntimeClass is virtual, so the test starts from the object's most derived registered class.
BOOL CObject::IsKindOf(const CRuntimeClass* runtimeClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(runtimeClass);
}

CObject* CRuntimeClass::CreateObject() const
{
    // Null for classes registered without a creator, as IMPLEMENT_DYNAMIC registers them.
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Walks the base chain through each class's _GetBaseClass. A CMenu tested against CObject
    // visits CMenu, then CObject, and matches there. A class counts as derived from itself.
    for (const CRuntimeClass* runtime = this; runtime;
         runtime = runtime->m_pfnGetBaseClass ? runtime->m_pfnGetBaseClass() : nullptr)
        if (runtime == base)
            return TRUE;
    return FALSE;
}

void AfxThrowMemoryException()
{
    throw std::bad_alloc();
}

void AfxThrowNotSupportedException()
{
    throw std::logic_error("not supported");
}

void AfxThrowResourceException()
{
    throw std::runtime_error("resource not found");
}

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const SQorMsgMap* PASCAL CCmdTarget::GetThisMessageMap()
{
    // The map holds only its terminating entry and has no base map. A lookup that reaches
    // CCmdTarget therefore finds no handler and stops.
    static const SQorMsgMapEntry s_Entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const SQorMsgMap s_Map = {nullptr, s_Entries};
    return &s_Map;
}

const SQorMsgMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

void CCmdTarget::BeginWaitCursor()
{
    ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
}

void CCmdTarget::EndWaitCursor()
{
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
}

// Sets the wait cursor again after something else has replaced it.
void CCmdTarget::RestoreWaitCursor()
{
    BeginWaitCursor();
}

void CCmdUI::Enable(BOOL on)
{
    // A menu item is addressed by its position in m_nIndex. Without a menu, the control window in
    // m_pOther is enabled or disabled instead.
    if (m_pMenu)
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    else if (m_pOther)
        m_pOther->EnableWindow(on);
    // Records that enablement was decided, which DoUpdate reads afterwards.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    // Any nonzero check marks a menu item. A control is sent the raw value as its button check
    // state.
    if (m_pMenu)
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    else if (m_pOther)
        m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check), 0);
}

void CCmdUI::SetRadio(BOOL on)
{
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const char* text)
{
    if (m_pMenu)
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING, m_nID, text);
    else if (m_pOther)
        m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Cleared first, so only an Enable made during this update counts.
    m_bEnableChanged = FALSE;
    BOOL handled = target ? target->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr) : FALSE;
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        // This runs only when the caller asked for it and the update handler left enablement
        // alone. The target is asked for a CN_COMMAND handler, and the item is enabled if one is
        // found and disabled otherwise.
        bool hasHandler = target && target->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(hasHandler ? TRUE : FALSE);
    }
    // Reports whether the update query was handled, not the outcome of the CN_COMMAND query.
    return handled;
}
