// CWnd: attaching objects to windows (at creation, by subclassing), the
// window procedure into the message map, command and notification routing
// with reflection to the controls, and the window calls.
#include "QorMfcWnd.h"

#include "QorMfcApp.h"
#include "QorMfcDC.h"
#include "QorMfcDataExchange.h"
#include "QorMfcMenu.h"
#include "QorMfcTemporaries.h"
#include "QorWindowLayer.h"

#include "QorSystemMetrics.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

// Dynamic creation registers CWnd's runtime class, which QorMfcIsFrame walks by name.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// The object waiting to be attached to the next window created on this thread; HookWindowCreate
// sets it and CreateHook takes it.
thread_local CWnd* t_pWndInit = nullptr;
// Plain data, so that windows destroyed by exit handlers still find it.
const int g_nCurrentDepth = 64;
// A stack of the messages being handled on this thread, innermost last, which Default and
// reflection read to resend the message now in hand.
thread_local MSG t_CurrentMsgs[g_nCurrentDepth];
thread_local int t_nCurrentMsgs = 0;

// Pushes the message for the lifetime of one AfxWndProc call. The count still grows past the 64
// slots, so deeper messages are not stored and GetCurrentMessage returns null until nesting falls
// back to 64.
struct SCurrentMsg {
    explicit SCurrentMsg(const MSG& msg)
    {
        if (t_nCurrentMsgs < g_nCurrentDepth)
            t_CurrentMsgs[t_nCurrentMsgs] = msg;
        ++t_nCurrentMsgs;
    }
    ~SCurrentMsg() { --t_nCurrentMsgs; }
};

// Installed as the create hook below. When a window comes through while HookWindowCreate has an
// object waiting, the object is taken once, attached, and the window procedure is swapped for
// AfxWndProc, with the class procedure kept in m_pfnSuper for DefWindowProc. t_pWndInit is cleared
// before Attach, so a window created inside PreSubclassWindow does not take the same object.
void CreateHook(HWND window, CREATESTRUCTA*)
{
    CWnd* object = t_pWndInit;
    if (!object)
        return;
    t_pWndInit = nullptr;
    object->Attach(window);
    object->PreSubclassWindow();
    object->m_pfnSuper = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc)));
}

// Installed at static initialisation, so windows made through CreateEx on any thread pass through
// CreateHook.
const bool g_bHooked = (QorSetCreateHook(CreateHook), true);

bool IsControlColor(UINT message)
{
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// The entry of a window message in a map chain, or null.
const SQorMsgMapEntry* FindEntry(const SQorMsgMap* map, UINT message)
{
    // Maps are searched from this class's own map to its bases, so the first match wins and a
    // derived entry hides a base one. Registered messages match only through their registered id;
    // command and notification entries are skipped because OnCmdMsg reaches them.
    for (; map; map = map->m_pfnGetBaseMap ? map->m_pfnGetBaseMap() : nullptr) {
        for (const SQorMsgMapEntry* entry = map->m_pEntries; entry && entry->m_nMessage; ++entry) {
            if (entry->m_pRegistered) {
                if (*entry->m_pRegistered == message && message != 0)
                    return entry;
                continue;
            }
            UINT wanted = entry->m_nMessage;
            if (wanted == WM_COMMAND || wanted == WM_NOTIFY || wanted == WM_REFLECT_BASE + WM_COMMAND ||
                wanted == WM_REFLECT_BASE + WM_NOTIFY)
                continue;
            if (wanted == message)
                return entry;
            // One colour entry answers every control-colour message.
            if (wanted == WM_CTLCOLORSTATIC && IsControlColor(message))
                return entry;
            // Reflected colour messages are offset by WM_REFLECT_BASE, so a reflected
            // WM_CTLCOLOREDIT, for example, is caught by an entry for the reflected
            // WM_CTLCOLORSTATIC.
            if (wanted == WM_REFLECT_BASE + WM_CTLCOLORSTATIC && message >= WM_REFLECT_BASE &&
                IsControlColor(message - WM_REFLECT_BASE))
                return entry;
        }
        if (!map->m_pfnGetBaseMap)
            break;
    }
    return nullptr;
}

} // namespace

// Walks the runtime class chain by name, so any class derived from CFrameWnd counts as a frame.
bool QorMfcIsFrame(CWnd* window)
{
    if (!window)
        return false;
    for (CRuntimeClass* runtime = window->GetRuntimeClass(); runtime;
         runtime = runtime->m_pfnGetBaseClass ? runtime->m_pfnGetBaseClass() : nullptr)
        if (std::strcmp(runtime->m_lpszClassName, "CFrameWnd") == 0)
            return true;
    return false;
}

// Only a null address is rejected; the size and the write flag are not checked.
BOOL AfxIsValidAddress(const void* address, size_t, BOOL)
{
    return address != nullptr;
}

BOOL AfxIsValidString(const char* text, int)
{
    return text != nullptr;
}

CWnd::CWnd() = default;

// Only the window's own permanent object destroys it; after DestroyWindow the map is checked again
// because WM_NCDESTROY may already have detached the object.
CWnd::~CWnd()
{
    if (m_hWnd && QorPermanentWnd(m_hWnd) == this) {
        // A window outliving its object would call into freed memory.
        HWND window = m_hWnd;
        ::DestroyWindow(window);
        if (QorPermanentWnd(window) == this)
            Detach();
    }
}

CWnd* PASCAL CWnd::FromHandle(HWND window)
{
    // Gives the permanent object if there is one, else a temporary that lasts until the next
    // QorMfcDeleteTemporaries; null for a null or destroyed handle.
    return QorTemporaryWnd(window);
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND window)
{
    return QorPermanentWnd(window);
}

BOOL CWnd::Attach(HWND window)
{
    // Fails for a null or dead handle, or when this object already has a window. Any temporary for
    // the handle is deleted first, so the handle then maps only to this object.
    if (!window || !IsWindow(window) || m_hWnd)
        return FALSE;
    QorForgetTemporaryWnd(window);
    m_hWnd = window;
    QorSetPermanentWnd(window, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND window = m_hWnd;
    // Clears the map only when this object is the one mapped, so detaching any other object leaves
    // the mapped object's entry alone.
    if (window && QorPermanentWnd(window) == this)
        QorSetPermanentWnd(window, nullptr);
    m_hWnd = nullptr;
    return window;
}

BOOL CWnd::SubclassWindow(HWND window)
{
    if (!Attach(window))
        return FALSE;
    // PreSubclassWindow runs after attaching but before the procedure is swapped, so it sees the
    // handle while messages still go to the old procedure.
    PreSubclassWindow();
    WNDPROC previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::AfxWndProc)));
    // previous is not stored when it is AfxWndProc itself, because DefWindowProc would then loop
    // back into this object.
    if (previous != &CWnd::AfxWndProc)
        m_pfnSuper = previous;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent)
        return FALSE;
    HWND control = ::GetDlgItem(parent->m_hWnd, static_cast<int>(id));
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // Puts back the procedure saved when subclassing, then detaches; a window whose previous
    // procedure was not saved keeps AfxWndProc, which then sends its messages to the default
    // procedure.
    if (m_pfnSuper && m_hWnd)
        SetWindowLongPtrA(m_hWnd, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void PASCAL CWnd::HookWindowCreate(CWnd* window)
{
    t_pWndInit = window;
}

BOOL PASCAL CWnd::UnhookWindowCreate()
{
    // TRUE means CreateHook took the object; a pointer still set means no window took it.
    bool hooked = t_pWndInit == nullptr;
    t_pWndInit = nullptr;
    return hooked ? TRUE : FALSE;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  CCreateContext* context)
{
    // WS_CHILD is always added, and id travels as the menu handle, which is where child windows
    // take their id. A rect of {10, 20, 110, 70}, for example, gives x 10, y 20, width 100 and
    // height 50.
    return CreateEx(0, className, windowName, style | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), context);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param)
{
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), param);
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu, LPVOID param)
{
    CREATESTRUCT create{};
    create.dwExStyle = exStyle;
    create.lpszClass = className;
    create.lpszName = windowName;
    create.style = static_cast<LONG>(style);
    create.x = x;
    create.y = y;
    create.cx = width;
    create.cy = height;
    create.hwndParent = parent;
    create.hMenu = menu;
    create.hInstance = AfxGetInstanceHandle();
    create.lpCreateParams = param;
    // PreCreateWindow may change any field, so the window is made from create rather than from the
    // arguments; when it refuses, PostNcDestroy runs and FALSE is returned.
    if (!PreCreateWindow(create)) {
        PostNcDestroy();
        return FALSE;
    }
    HookWindowCreate(this);
    HWND made = ::CreateWindowExA(create.dwExStyle, create.lpszClass, create.lpszName, static_cast<DWORD>(create.style),
                                  create.x, create.y, create.cx, create.cy, create.hwndParent, create.hMenu,
                                  create.hInstance, create.lpCreateParams);
    // When the object was never taken, PostNcDestroy runs here because no WM_NCDESTROY reaches it;
    // the return value reflects only whether a handle was made.
    if (!UnhookWindowCreate())
        PostNcDestroy();
    return made != nullptr ? TRUE : FALSE;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& create)
{
    // With no class named, a class is registered with double-click messages, the arrow cursor and
    // the window-colour system brush; COLOR_WINDOW + 1 is how a system colour is given as a brush.
    if (!create.lpszClass)
        create.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorA(nullptr, IDC_ARROW),
                                               reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1)));
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

// Grows the client rectangle in place by the frame that the current styles give, assuming no menu
// bar.
void CWnd::CalcWindowRect(LPRECT clientRect, UINT)
{
    ::AdjustWindowRectEx(clientRect, GetStyle(), FALSE, GetExStyle());
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd)
        return FALSE;
    HWND window = m_hWnd;
    // A permanent object lets go of its window at WM_NCDESTROY and may be
    // deleted there (PostNcDestroy): it must not be touched afterwards. Only
    // the handle map, never the object, tells whether that happened.
    bool permanent = QorPermanentWnd(window) == this;
    BOOL result = ::DestroyWindow(window);
    if (::IsWindow(window))
        return result;
    // Still mapped: the object never saw WM_NCDESTROY (attached, not
    // subclassed) and so is alive; temporaries are never mapped.
    if (permanent ? QorPermanentWnd(window) == this : m_hWnd == window)
        Detach();
    return result;
}

LRESULT CWnd::AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Windows with no permanent object, such as those detached, fall through to the default
    // procedure.
    CWnd* object = QorPermanentWnd(window);
    if (!object)
        return ::DefWindowProcA(window, message, wParam, lParam);
    MSG msg{};
    msg.hwnd = window;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    // The message is recorded for the length of WindowProc so that Default and reflection can
    // resend it.
    SCurrentMsg current(msg);
    return object->WindowProc(message, wParam, lParam);
}

const MSG* CWnd::GetCurrentMessage()
{
    if (t_nCurrentMsgs <= 0 || t_nCurrentMsgs > g_nCurrentDepth)
        return nullptr;
    return &t_CurrentMsgs[t_nCurrentMsgs - 1];
}

LRESULT CWnd::Default()
{
    // Resends the message being handled to DefWindowProc, which is the saved class procedure when
    // the window is subclassed; with no current message it returns 0.
    const MSG* msg = GetCurrentMessage();
    if (!msg)
        return 0;
    MSG copy = *msg;
    return DefWindowProc(copy.message, copy.wParam, copy.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // Map handlers come first; anything they do not handle falls to the previous procedure.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    LRESULT local = 0;
    // result may be null, in which case answers go to a local.
    if (!result)
        result = &local;
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *result = 1;
            return TRUE;
        }
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        // A notification must carry a header that names its sender, since routing uses hwndFrom.
        if (header && header->hwndFrom && OnNotify(wParam, lParam, result))
            return TRUE;
        return FALSE;
    }
    return DispatchMapMessage(message, wParam, lParam, result);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    HWND control = reinterpret_cast<HWND>(lParam);
    int code = HIWORD(wParam);
    if (!control) {
        // Menus and accelerators; a disabled command is not run.
        code = CN_COMMAND;
    } else {
        // The control's own object gets the command first through reflection; if it handles the
        // command, the parent does not.
        if (ReflectLastMsg(control))
            return TRUE;
        // A control of another window's keeps its notifications to itself.
        if (::GetParent(control) != m_hWnd && !::IsChild(m_hWnd, control) && code != CN_COMMAND)
            return FALSE;
    }
    // For a menu command, such as id 32771 from an accelerator, code is CN_COMMAND and OnCmdMsg
    // looks for the plain command entries with that id.
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    HWND control = header->hwndFrom;
    // Reflection comes first here too; result carries the child's answer back as the
    // notification's return value.
    if (ReflectLastMsg(control, result))
        return TRUE;
    AFX_NOTIFY notify{result, header};
    // The id is the sending window's own (a tooltip's is 0, whatever tool it names).
    UINT id = ::IsWindow(control) ? static_cast<UINT>(::GetDlgCtrlID(control)) : static_cast<UINT>(header->idFrom);
    // The notification code goes in the low word and WM_NOTIFY in the high word, so OnCmdMsg looks
    // among notify entries.
    return OnCmdMsg(id, static_cast<int>(MAKELONG(static_cast<WORD>(header->code), WM_NOTIFY)), &notify, nullptr);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    // Only controls with a permanent object get reflected messages; temporaries are skipped.
    CWnd* object = QorPermanentWnd(child);
    if (!object)
        return FALSE;
    return object->SendChildNotifyLastMsg(result);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* result)
{
    // The current message is the parent's, so the child handles exactly the message the parent
    // received.
    const MSG* msg = GetCurrentMessage();
    if (!msg)
        return FALSE;
    MSG copy = *msg;
    return OnChildNotify(copy.message, copy.wParam, copy.lParam, result);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Commands and notifications are routed through OnCmdMsg with id 0 and the reflected message
    // in the high word of the code, so reflected entries must cover id 0. The other listed
    // messages, and every control-colour message, go through the map offset by WM_REFLECT_BASE;
    // anything else is not reflected.
    switch (message) {
    case WM_COMMAND: {
        int code = HIWORD(wParam);
        return OnCmdMsg(0, static_cast<int>(MAKELONG(static_cast<WORD>(code), static_cast<WORD>(WM_REFLECT_BASE + WM_COMMAND))),
                        nullptr, nullptr);
    }
    case WM_NOTIFY: {
        NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT local = 0;
        AFX_NOTIFY notify{result ? result : &local, header};
        return OnCmdMsg(0, static_cast<int>(MAKELONG(static_cast<WORD>(header->code), static_cast<WORD>(WM_REFLECT_BASE + WM_NOTIFY))),
                        &notify, nullptr);
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        return DispatchMapMessage(WM_REFLECT_BASE + message, wParam, lParam, result);
    default:
        if (IsControlColor(message))
            return DispatchMapMessage(WM_REFLECT_BASE + message, wParam, lParam, result);
        return FALSE;
    }
}

BOOL CCmdTarget::DispatchMapMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const SQorMsgMapEntry* entry = FindEntry(GetMessageMap(), message);
    if (!entry)
        return FALSE;
    // Handlers read their arguments from call and leave their answer in m_Result, which is copied
    // out even when the handler declines.
    SQorMsgCall call{message, wParam, lParam, 0, 0, nullptr, 0};
    BOOL handled = entry->m_pHandler(this, call);
    if (result)
        *result = call.m_Result;
    return handled;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    // The code packs the message in its high word and the notification in its low word; a code
    // with a zero high word, or CN_UPDATE_COMMAND_UI, is a plain WM_COMMAND notification.
    // OnNotify's MAKELONG(code, WM_NOTIFY), for example, splits back into WM_NOTIFY and code.
    UINT packed = static_cast<UINT>(code);
    UINT message = WM_COMMAND;
    UINT notification = packed;
    if (packed != CN_UPDATE_COMMAND_UI && HIWORD(packed) != 0) {
        message = HIWORD(packed);
        notification = LOWORD(packed);
    }
    for (const SQorMsgMap* map = GetMessageMap(); map; map = map->m_pfnGetBaseMap ? map->m_pfnGetBaseMap() : nullptr) {
        for (const SQorMsgMapEntry* entry = map->m_pEntries; entry && entry->m_nMessage; ++entry) {
            if (entry->m_nMessage != message || entry->m_pRegistered)
                continue;
            // Notification codes are 16 bits in the packed code, negative ones included.
            UINT entryCode = message == WM_COMMAND ? entry->m_nCode : static_cast<UINT>(LOWORD(entry->m_nCode));
            if (entryCode != notification)
                continue;
            // Entries cover an inclusive id range, so a single-id entry has m_nId equal to
            // m_nLastId.
            if (id < entry->m_nId || id > entry->m_nLastId)
                continue;
            // With handlerInfo, only the target and the handler are reported and nothing is
            // called.
            if (handlerInfo) {
                handlerInfo->pTarget = this;
                handlerInfo->pmf = reinterpret_cast<void*>(entry->m_pHandler);
                return TRUE;
            }
            SQorMsgCall call{message, 0, 0, id, notification, extra, 0};
            // For update-UI, routing stops at the handler unless it asks to continue by setting
            // m_bContinueRouting again; the handler's BOOL result is then ignored.
            if (notification == CN_UPDATE_COMMAND_UI && extra)
                static_cast<CCmdUI*>(extra)->m_bContinueRouting = FALSE;
            BOOL handled = entry->m_pHandler(this, call);
            if (notification == CN_UPDATE_COMMAND_UI && extra)
                return !static_cast<CCmdUI*>(extra)->m_bContinueRouting;
            return handled;
        }
        if (!map->m_pfnGetBaseMap)
            break;
    }
    return FALSE;
}

BOOL CWnd::PreTranslateMessage(MSG* msg)
{
    // Tooltips see each mouse message; FALSE lets the message be dispatched as usual.
    FilterToolTipMessage(msg);
    return FALSE;
}

BOOL PASCAL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    // Walks from the message's window up through its parents, giving each permanent object a
    // chance, and stops after stop, so parents beyond it are not asked.
    for (HWND window = msg->hwnd; window; window = ::GetParent(window)) {
        CWnd* object = QorPermanentWnd(window);
        if (object && object->PreTranslateMessage(msg))
            return TRUE;
        if (window == stop)
            break;
    }
    return FALSE;
}

BOOL CWnd::ContinueModal()
{
    return m_bContinueModal;
}

void CWnd::EndModalLoop(int result)
{
    m_nModalResult = result;
    if (m_bContinueModal) {
        // The posted empty message wakes the loop if it is waiting, so it checks ContinueModal
        // again; a second call only updates the result.
        m_bContinueModal = FALSE;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0);
    }
}

int CWnd::RunModalLoop(DWORD)
{
    m_bContinueModal = TRUE;
    if (m_hWnd && !(GetStyle() & WS_VISIBLE))
        ShowWindow(SW_SHOWNORMAL);
    while (ContinueModal() && m_hWnd) {
        // When the pump reports the end of the program, the quit is posted again so that outer
        // loops end too, and -1 is returned instead of the modal result.
        if (!QorMfcPumpMessage()) {
            ::PostQuitMessage(0);
            m_bContinueModal = FALSE;
            return -1;
        }
    }
    return m_nModalResult;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    // DoDataExchange signals a failed field by throwing CQorDataExchangeFailure, which becomes
    // FALSE here; other exceptions pass through.
    try {
        DoDataExchange(&exchange);
    } catch (const CQorDataExchangeFailure&) {
        return FALSE;
    }
    return TRUE;
}


LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL deep)
{
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessageA(child, message, wParam, lParam);
        // Deep recursion goes through FromHandle, so children without objects get temporaries
        // along the way.
        if (deep) {
            if (CWnd* object = FromHandle(child))
                object->SendMessageToDescendants(message, wParam, lParam, TRUE);
        }
    }
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::IsIconic() const { return ::IsIconic(m_hWnd); }
BOOL CWnd::IsZoomed() const { return ::IsZoomed(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags)
{
    return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, width, height, flags);
}

void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }
void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }
void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }

void CWnd::ClientToScreen(LPRECT rect) const
{
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ClientToScreen(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->left));
    ::ScreenToClient(m_hWnd, reinterpret_cast<POINT*>(&rect->right));
}

void CWnd::MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, points, count);
}

void CWnd::MapWindowPoints(CWnd* to, LPRECT rect) const
{
    ::MapWindowPoints(m_hWnd, to ? to->m_hWnd : nullptr, reinterpret_cast<POINT*>(rect), 2);
}

void CWnd::CenterWindow(CWnd* alternateOwner)
{
    // Children centre in their parent's client area; other windows centre in the owner's window
    // rectangle when the owner is visible and not minimised, and otherwise in the work area. Only
    // this window's width and height matter.
    RECT workArea = QorWorkArea(m_hWnd);
    RECT area = workArea;
    HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
    bool child = (GetStyle() & WS_CHILD) != 0;
    if (child) {
        ::GetClientRect(owner, &area);
    } else if (owner && ::IsWindowVisible(owner) && !::IsIconic(owner)) {
        ::GetWindowRect(owner, &area);
    }
    RECT own;
    GetWindowRect(&own);
    int width = own.right - own.left, height = own.bottom - own.top;
    int x = area.left + (area.right - area.left - width) / 2;
    int y = area.top + (area.bottom - area.top - height) / 2;
    // A 400-pixel-wide window centred over an owner spanning 1800 to 2000, on a work area from 0
    // to 1920, gives x 1700, which is clamped to 1520.
    if (!child && workArea.right > workArea.left && workArea.bottom > workArea.top) {
        // Keep the window on the work area.
        x = std::max<int>(workArea.left, std::min<int>(x, workArea.right - width));
        y = std::max<int>(workArea.top, std::min<int>(y, workArea.bottom - height));
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CWnd::BringWindowToTop() { ::BringWindowToTop(m_hWnd); }
CWnd* CWnd::SetActiveWindow() { return FromHandle(::SetActiveWindow(m_hWnd)); }
CWnd* PASCAL CWnd::GetActiveWindow() { return FromHandle(::GetActiveWindow()); }
BOOL CWnd::SetForegroundWindow() { return ::SetForegroundWindow(m_hWnd); }
CWnd* PASCAL CWnd::GetForegroundWindow() { return FromHandle(::GetForegroundWindow()); }
BOOL CWnd::FlashWindow(BOOL invert) { return ::FlashWindow(m_hWnd, invert); }
void CWnd::SetWindowText(const char* text) { ::SetWindowTextA(m_hWnd, text); }
int CWnd::GetWindowText(char* text, int count) const { return ::GetWindowTextA(m_hWnd, text, count); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }

void CWnd::GetWindowText(CString& text) const
{
    int length = ::GetWindowTextLengthA(m_hWnd);
    // GetWindowTextA's count includes the terminator, so length + 1 lets all length characters be
    // copied.
    char* buffer = text.GetBufferSetLength(length);
    ::GetWindowTextA(m_hWnd, buffer, length + 1);
    text.ReleaseBuffer();
}

void CWnd::SetFont(CFont* font, BOOL redraw)
{
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font ? font->m_hObject : nullptr), redraw);
}

CFont* CWnd::GetFont() const
{
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
    // A zero answer means the window uses the system font, which is reported as null.
    return font ? CFont::FromHandle(static_cast<HFONT>(font)) : nullptr;
}

HICON CWnd::SetIcon(HICON icon, BOOL big)
{
    // big picks the large (1) or the small (0) icon; the previous icon is returned.
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, big ? 1 : 0, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL big) const
{
    return reinterpret_cast<HICON>(::SendMessageA(m_hWnd, WM_GETICON, big ? 1 : 0, 0));
}

DWORD CWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }
DWORD CWnd::GetExStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)); }

// The new style is (old & ~remove) | add; if that equals the old style, nothing is written and
// FALSE is returned. Nonzero flags, such as SWP_FRAMECHANGED, go to SetWindowPos so the frame is
// updated without moving, resizing or activating the window.
BOOL PASCAL CWnd::ModifyStyle(HWND window, DWORD remove, DWORD add, UINT flags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongA(window, GWL_STYLE));
    DWORD changed = (style & ~remove) | add;
    if (style == changed)
        return FALSE;
    ::SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(changed));
    if (flags)
        ::SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    return ModifyStyle(m_hWnd, remove, add, flags);
}

// The same rules as ModifyStyle, applied to the extended style.
BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    DWORD style = GetExStyle();
    DWORD changed = (style & ~remove) | add;
    if (style == changed)
        return FALSE;
    ::SetWindowLongA(m_hWnd, GWL_EXSTYLE, static_cast<LONG>(changed));
    if (flags)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
int CWnd::SetDlgCtrlID(int id) { return static_cast<int>(::SetWindowLongA(m_hWnd, GWL_ID, id)); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
void CWnd::GetDlgItem(int id, HWND* window) const { *window = ::GetDlgItem(m_hWnd, id); }
void CWnd::SetDlgItemText(int id, const char* text) { ::SetDlgItemTextA(m_hWnd, id, text); }
int CWnd::GetDlgItemText(int id, char* text, int count) const { return static_cast<int>(::GetDlgItemTextA(m_hWnd, id, text, count)); }

int CWnd::GetDlgItemText(int id, CString& text) const
{
    HWND control = ::GetDlgItem(m_hWnd, id);
    // text is emptied first, so a missing control gives an empty string and 0.
    text.Empty();
    if (!control)
        return 0;
    FromHandle(control)->GetWindowText(text);
    return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) { ::SetDlgItemInt(m_hWnd, id, value, isSigned); }
UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const { return ::GetDlgItemInt(m_hWnd, id, translated, isSigned); }
void CWnd::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CWnd::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CWnd::CheckRadioButton(int first, int last, int check) { ::CheckRadioButton(m_hWnd, first, last, check); }

// The first checked button in the inclusive id range wins; 0 means none is checked.
int CWnd::GetCheckedRadioButton(int first, int last)
{
    for (int id = first; id <= last; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id))
            return id;
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendDlgItemMessageA(m_hWnd, id, message, wParam, lParam);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgTabItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* control, BOOL previous) const
{
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, control ? control->m_hWnd : nullptr, previous));
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
CWnd* CWnd::SetParent(CWnd* parent) { return FromHandle(::SetParent(m_hWnd, parent ? parent->m_hWnd : nullptr)); }
// The owner if the window has one, otherwise its parent.
CWnd* CWnd::GetOwner() const { return FromHandle(::GetWindow(m_hWnd, GW_OWNER) ? ::GetWindow(m_hWnd, GW_OWNER) : ::GetParent(m_hWnd)); }
void CWnd::SetOwner(CWnd* owner) { ::SetWindowLongPtrA(m_hWnd, GWL_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner ? owner->m_hWnd : nullptr)); }

CWnd* CWnd::GetTopLevelParent() const
{
    return FromHandle(QorTopLevelWindow(m_hWnd));
}

CWnd* CWnd::GetParentOwner() const
{
    return FromHandle(QorTopLevelWindow(m_hWnd));
}

// Walks up through the parents, which may be temporaries, and returns the first one that is a
// frame.
CWnd* CWnd::GetParentFrame() const
{
    for (CWnd* parent = GetParent(); parent; parent = parent->GetParent())
        if (QorMfcIsFrame(parent))
            return parent;
    return nullptr;
}

// Starts from this window if it is a frame and keeps taking the enclosing frame, so the outermost
// frame is returned.
CWnd* CWnd::GetTopLevelFrame() const
{
    CWnd* frame = QorMfcIsFrame(const_cast<CWnd*>(this)) ? const_cast<CWnd*>(this) : GetParentFrame();
    while (frame) {
        CWnd* outer = frame->GetParentFrame();
        if (!outer)
            break;
        frame = outer;
    }
    return frame;
}

CWnd* CWnd::GetWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
CWnd* CWnd::GetTopWindow() const { return FromHandle(::GetTopWindow(m_hWnd)); }
CWnd* CWnd::GetNextWindow(UINT relation) const { return FromHandle(::GetWindow(m_hWnd, relation)); }
BOOL CWnd::IsChild(const CWnd* window) const { return window ? ::IsChild(m_hWnd, window->m_hWnd) : FALSE; }
CWnd* PASCAL CWnd::FindWindow(const char* className, const char* windowName) { return FromHandle(::FindWindowA(className, windowName)); }
CWnd* PASCAL CWnd::WindowFromPoint(POINT point) { return FromHandle(::WindowFromPoint(point)); }
CWnd* CWnd::ChildWindowFromPoint(POINT point) const { return FromHandle(::ChildWindowFromPoint(m_hWnd, point)); }
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* PASCAL CWnd::GetFocus() { return FromHandle(::GetFocus()); }
CWnd* CWnd::SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
CWnd* PASCAL CWnd::GetCapture() { return FromHandle(::GetCapture()); }
CWnd* PASCAL CWnd::GetDesktopWindow() { return nullptr; }
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }
void CWnd::DrawMenuBar() { ::DrawMenuBar(m_hWnd); }
CMenu* CWnd::GetSystemMenu(BOOL) const { return nullptr; }

void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::InvalidateRgn(CRgn* region, BOOL erase) { ::InvalidateRgn(m_hWnd, region ? static_cast<HRGN>(region->m_hObject) : nullptr, erase); }
void CWnd::ValidateRect(LPCRECT rect) { ::ValidateRect(m_hWnd, rect); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

BOOL CWnd::RedrawWindow(LPCRECT rect, CRgn* region, UINT flags)
{
    return ::RedrawWindow(m_hWnd, rect, region ? static_cast<HRGN>(region->m_hObject) : nullptr, flags);
}

BOOL CWnd::GetUpdateRect(LPRECT rect, BOOL erase) { return ::GetUpdateRect(m_hWnd, rect, erase); }
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
// A null dc releases nothing and returns 0.
int CWnd::ReleaseDC(CDC* dc) { return dc ? ::ReleaseDC(m_hWnd, dc->m_hDC) : 0; }
void CWnd::ScrollWindow(int dx, int dy, LPCRECT rect, LPCRECT clip) { ::ScrollWindow(m_hWnd, dx, dy, rect, clip); }
BOOL CWnd::LockWindowUpdate() { return ::LockWindowUpdate(m_hWnd); }
void CWnd::UnlockWindowUpdate() { ::LockWindowUpdate(nullptr); }
void CWnd::SetRedraw(BOOL redraw) { SendMessage(WM_SETREDRAW, redraw, 0); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT period, TIMERPROC procedure) { return ::SetTimer(m_hWnd, id, period, procedure); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
// SetScrollInfo returns the new position, so this is TRUE for any non-negative position.
BOOL CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw) { return ::SetScrollInfo(m_hWnd, bar, info, redraw) >= 0; }

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask)
{
    if (!info)
        return FALSE;
    // cbSize and the mask are filled in here, so the caller only chooses which fields to get.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::SetScrollPos(int bar, int position, BOOL redraw) { return ::SetScrollPos(m_hWnd, bar, position, redraw); }
int CWnd::GetScrollPos(int bar) const { return ::GetScrollPos(m_hWnd, bar); }
void CWnd::SetScrollRange(int bar, int low, int high, BOOL redraw) { ::SetScrollRange(m_hWnd, bar, low, high, redraw); }
void CWnd::GetScrollRange(int bar, int* low, int* high) const { ::GetScrollRange(m_hWnd, bar, low, high); }
void CWnd::ShowScrollBar(UINT bar, BOOL show) { ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show); }

int CWnd::MessageBox(const char* text, const char* caption, UINT type)
{
    // A null caption uses the application's name.
    if (!caption)
        caption = AfxGetAppName();
    return ::MessageBoxA(m_hWnd, text, caption, type);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
// Adds or removes WS_EX_ACCEPTFILES through ModifyStyleEx.
void CWnd::DragAcceptFiles(BOOL accept) { ModifyStyleEx(accept ? 0u : WS_EX_ACCEPTFILES, accept ? WS_EX_ACCEPTFILES : 0u); }

// The default handlers hand the message on.
int CWnd::OnCreate(LPCREATESTRUCT) { return static_cast<int>(Default()); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnNcPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return static_cast<BOOL>(Default()); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnSizing(UINT, LPRECT) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return static_cast<BOOL>(Default()); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnSysChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return static_cast<BOOL>(Default()); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
BOOL CWnd::OnHelpInfo(HELPINFO*) { return static_cast<BOOL>(Default()); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnActivate(UINT, CWnd*, BOOL) { Default(); }
void CWnd::OnCaptureChanged(CWnd*) { Default(); }
UINT CWnd::OnGetDlgCode() { return static_cast<UINT>(Default()); }
void CWnd::OnEnable(BOOL) { Default(); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
LRESULT CWnd::OnNcHitTest(CPoint) { return Default(); }
void CWnd::OnWindowPosChanged(WINDOWPOS*) { Default(); }
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) { Default(); }
void CWnd::OnStyleChanged(int, STYLESTRUCT*) { Default(); }
void CWnd::OnDropFiles(HANDLE) { Default(); }
void CWnd::OnNcLButtonDown(UINT, CPoint) { Default(); }

// Messages from controls go to the control's own object first.
void CWnd::OnHScroll(UINT, UINT, CScrollBar* bar)
{
    if (bar && reinterpret_cast<CWnd*>(bar)->SendChildNotifyLastMsg())
        return;
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar* bar)
{
    if (bar && reinterpret_cast<CWnd*>(bar)->SendChildNotifyLastMsg())
        return;
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* window, UINT)
{
    LRESULT result = 0;
    // The child's reflected handler answers with a brush, which is returned as is; otherwise the
    // previous procedure chooses the brush.
    if (window && ReflectLastMsg(window->m_hWnd, &result))
        return reinterpret_cast<HBRUSH>(result);
    return reinterpret_cast<HBRUSH>(Default());
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item)
{
    if (item && ReflectLastMsg(item->hwndItem))
        return;
    Default();
}

void CWnd::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (item) {
        // The measure data carries no window handle, so the control is found by its id.
        HWND control = ::GetDlgItem(m_hWnd, id);
        if (control && ReflectLastMsg(control))
            return;
    }
    Default();
}

void CWnd::OnNcDestroy()
{
    HWND window = m_hWnd;
    CWinThread* thread = AfxGetThread();
    // The main window going ends the program's loop.
    if (thread && thread->m_pMainWnd == this) {
        thread->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    // The previous procedure sees WM_NCDESTROY before the object lets go of the window;
    // PostNcDestroy comes last because the object may be deleted there.
    Default();
    if (QorPermanentWnd(window) == this) {
        // m_pfnSuper is cleared so that a later attachment starts without the old procedure.
        m_pfnSuper = nullptr;
        Detach();
    }
    PostNcDestroy();
}

const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // The map is never freed and its entries are never removed, so the returned names stay valid
    // for the life of the process.
    static std::map<std::string, std::string>* s_Names = new std::map<std::string, std::string>();
    char name[96];
    // There is one name for each combination of style, cursor, brush and icon, so asking twice
    // returns the same class.
    std::snprintf(name, sizeof(name), "Afx:%x:%p:%p:%p", classStyle, static_cast<void*>(cursor),
                  static_cast<void*>(background), static_cast<void*>(icon));
    auto found = s_Names->find(name);
    if (found != s_Names->end())
        return found->second.c_str();
    std::string& kept = (*s_Names)[name];
    kept = name;
    WNDCLASSA description{};
    description.style = classStyle;
    description.lpfnWndProc = ::DefWindowProcA;
    description.hCursor = cursor;
    description.hbrBackground = background;
    description.hIcon = icon;
    description.lpszClassName = kept.c_str();
    WNDCLASSA existing{};
    // A class of that name that the system already knows is not registered again.
    if (!::GetClassInfoA(nullptr, kept.c_str(), &existing))
        ::RegisterClassA(&description);
    return kept.c_str();
}
