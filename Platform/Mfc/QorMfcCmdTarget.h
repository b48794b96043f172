// CCmdTarget and message maps. A map is a table of entries, each with a
// small handler that calls the class's member with the message's arguments
// unpacked as MFC unpacks them; maps chain to their base class's map.
#ifndef QOR_MFC_CMD_TARGET_H
#define QOR_MFC_CMD_TARGET_H

#include "QorMfcObject.h"

// Defines the tables that route Windows messages, commands and notifications to members of
// command-target classes. BEGIN_MESSAGE_MAP and END_MESSAGE_MAP turn a class's list of ON_*
// entries into a function-local static array closed by a zero entry, paired with the base class's
// map function. Each entry holds a message number, a code, an identifier range and a captureless
// lambda. The lambda casts the target back to the declaring class, unpacks an SQorMsgCall into the
// member's arguments and writes any return into m_Result. Reflected entries use message numbers
// offset by WM_REFLECT_BASE, and CCmdUI carries the state an update handler changes.
class CCmdTarget;
class CCmdUI;
class CWnd;
class CDC;
class CMenu;
class CScrollBar;

// Reflected messages are numbered as this base plus the original message. The reflect entries
// below are therefore filed under WM_REFLECT_BASE + WM_NOTIFY, + WM_COMMAND, + WM_CTLCOLORSTATIC
// and + the scroll messages, not under the numbers a parent receives.
#define WM_REFLECT_BASE 0xBC00u
// Code of a plain command in a WM_COMMAND entry; ON_COMMAND and its range and EX forms store it in
// m_nCode.
#define CN_COMMAND 0
// All bits set, so it never equals CN_COMMAND's zero; update entries store it, and their handler
// reads a CCmdUI* from m_pExtra.
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#define CN_EVENT 0xFFFFFFFDu
// Puts the notification code in the low word and WM_NOTIFY in the high word; code 5 gives
// 0x004E0005.
#define CN_NOTIFY_CODE(code) MAKELONG(code, WM_NOTIFY)

// One call of a handler: the message and, for commands and notifications,
// the control's identifier, the code and the extra record.
struct SQorMsgCall {
    // Number of the message being dispatched; the ctlcolor entries subtract from it to learn which
    // kind of control is asking.
    UINT m_nMessage;
    WPARAM m_wParam;
    LPARAM m_lParam;
    // Identifier of the command or control; range and EX handlers receive it, so one member can
    // serve many identifiers.
    UINT m_nId;
    UINT m_nCode;
    // Points to a CCmdUI for update requests and to an AFX_NOTIFY for WM_NOTIFY entries. The
    // lambdas cast it without checking, so the caller must pass the kind that matches the entry.
    void* m_pExtra;
    // Value handed back for the message; entries that set nothing leave whatever the caller put
    // here.
    LRESULT m_Result;
};

struct SQorMsgMapEntry {
    UINT m_nMessage; // 0 ends a map
    // Command or notification code the entry is for; zero in the plain window-message entries,
    // which take no code.
    UINT m_nCode;
    // First identifier of the entry's range. Single-identifier entries repeat it in m_nLastId, and
    // reflect entries use 0 through 0xFFFFFFFF, which spans every UINT value.
    UINT m_nId;
    UINT m_nLastId;
    // Non-null only in ON_REGISTERED_MESSAGE entries; keeping the variable's address instead of
    // its value lets the number be assigned at run time, after the constant table exists.
    const UINT* m_pRegistered; // registered messages: where their number is kept
    // Returns TRUE when the entry handled the call. Most entries return TRUE unconditionally, the
    // EX forms return their member's BOOL, and the ctlcolor reflect entry returns whether a brush
    // came back.
    BOOL (*m_pHandler)(CCmdTarget* target, SQorMsgCall& call);
};

struct SQorMsgMap {
    // A function and not a map pointer, because each map is a static inside its class's
    // GetThisMessageMap and is reached only by calling it.
    const SQorMsgMap* (*m_pfnGetBaseMap)();
    // Entries in the order they were written between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP.
    const SQorMsgMapEntry* m_pEntries;
};

// Carried in SQorMsgCall::m_pExtra for WM_NOTIFY and reflected notify entries; handlers read the
// header through pNMHDR and report back through *pResult.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    void* pmf;
};

// Base for classes with message maps; DECLARE_MESSAGE_MAP overrides the virtual GetMessageMap
// declared here, so a derived class's map is found through a CCmdTarget pointer.
class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    // Commands, notifications and update requests by identifier and code.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo);
    // Runs the map's handler of a window message; FALSE when there is none.
    BOOL DispatchMapMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

protected:
    // Static, so a derived map can name it as its base map without an object; protected, so only
    // this class and its derived classes can reach it.
    static const SQorMsgMap* PASCAL GetThisMessageMap();
    // Virtual, so a call through a base pointer yields the map of the most derived class that
    // declares one.
    virtual const SQorMsgMap* GetMessageMap() const;
};

// Updates the state of a command's user-interface element.
class CCmdUI {
public:
    // Identifier of the command whose user-interface element is being updated.
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CWnd* m_pOther = nullptr;
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    // Set by ContinueRouting to record that the update handler asked for the request to go on past
    // it.
    BOOL m_bContinueRouting = FALSE;
    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const char* text);
    void ContinueRouting() { m_bContinueRouting = TRUE; }
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// Must sit in a class derived from CCmdTarget, because override needs the virtual GetMessageMap.
// It also switches access to protected, so members written after it stay protected until the next
// access label.
#define DECLARE_MESSAGE_MAP()                                                                                          \
protected:                                                                                                             \
    static const SQorMsgMap* PASCAL GetThisMessageMap();                                                               \
    const SQorMsgMap* GetMessageMap() const override;

// Defines both functions that DECLARE_MESSAGE_MAP declared and opens the entries array. ThisClass
// and TheBaseClass are the typedefs that QOR_SELF and END_MESSAGE_MAP rely on, so every ON_* macro
// must appear between this macro and END_MESSAGE_MAP.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                         \
    const SQorMsgMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                  \
    const SQorMsgMap* PASCAL theClass::GetThisMessageMap()                                                             \
    {                                                                                                                  \
        typedef theClass ThisClass;                                                                                    \
        typedef baseClass TheBaseClass;                                                                                \
        static_assert(sizeof(ThisClass) > 0, "message map of a complete class");                                       \
        static const SQorMsgMapEntry s_Entries[] = {

// Adds the zero terminator after the last entry, closes the array and builds the map with the base
// class's GetThisMessageMap as its parent. Both statics are local to the function, so each class
// has exactly one map.
#define END_MESSAGE_MAP()                                                                                              \
        {0, 0, 0, 0, nullptr, nullptr}};                                                                               \
        static const SQorMsgMap s_Map = {&TheBaseClass::GetThisMessageMap, s_Entries};                                 \
        return &s_Map;                                                                                                 \
    }

// The entries. Handlers keep MFC's signatures.
#define QOR_SELF static_cast<ThisClass*>(target)
// Makes one entry whose handler is a captureless lambda, which converts to the plain function
// pointer the entry stores. The body sees target through QOR_SELF as ThisClass, which assumes only
// objects of that class are passed, and it must end in a return. The void cast stops bodies that
// ignore call from raising an unused-parameter warning.
#define QOR_ENTRY(message, code, id, lastId, body)                                                                     \
    {message, code, id, lastId, nullptr, [](CCmdTarget* target, SQorMsgCall& call) -> BOOL {                          \
         static_cast<void>(call);                                                                                      \
         body;                                                                                                         \
     }},
// Builds a point from the low 32 bits of lParam, where window messages pack the x and y
// coordinates; any higher bits of a 64-bit LPARAM are dropped.
#define QOR_POINT_OF(lParam) CPoint(static_cast<DWORD>(lParam))

// lParam carries the CREATESTRUCT, and OnCreate's int becomes the message result.
#define ON_WM_CREATE()                                                                                                 \
    QOR_ENTRY(WM_CREATE, 0, 0, 0,                                                                                      \
              call.m_Result = QOR_SELF->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.m_lParam)); return TRUE)
#define ON_WM_DESTROY() QOR_ENTRY(WM_DESTROY, 0, 0, 0, QOR_SELF->OnDestroy(); return TRUE)
#define ON_WM_NCDESTROY() QOR_ENTRY(WM_NCDESTROY, 0, 0, 0, QOR_SELF->OnNcDestroy(); return TRUE)
#define ON_WM_CLOSE() QOR_ENTRY(WM_CLOSE, 0, 0, 0, QOR_SELF->OnClose(); return TRUE)
#define ON_WM_PAINT() QOR_ENTRY(WM_PAINT, 0, 0, 0, QOR_SELF->OnPaint(); return TRUE)
#define ON_WM_NCPAINT() QOR_ENTRY(WM_NCPAINT, 0, 0, 0, QOR_SELF->OnNcPaint(); return TRUE)
// The HDC in wParam is wrapped by CDC::FromHandle, and the BOOL from OnEraseBkgnd becomes the
// result.
#define ON_WM_ERASEBKGND()                                                                                             \
    QOR_ENTRY(WM_ERASEBKGND, 0, 0, 0,                                                                                  \
              call.m_Result = QOR_SELF->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(call.m_wParam)));         \
              return TRUE)
// Width and height are the low and high words of lParam read as signed shorts, so lParam
// 0x01E00280 gives 640 and 480; wParam carries the sizing type.
#define ON_WM_SIZE()                                                                                                   \
    QOR_ENTRY(WM_SIZE, 0, 0, 0,                                                                                        \
              QOR_SELF->OnSize(static_cast<UINT>(call.m_wParam), static_cast<SHORT>(LOWORD(call.m_lParam)),            \
                               static_cast<SHORT>(HIWORD(call.m_lParam)));                                             \
              return TRUE)
// The handler may change the RECT in place, and the result is set to TRUE whatever it does.
#define ON_WM_SIZING()                                                                                                 \
    QOR_ENTRY(WM_SIZING, 0, 0, 0,                                                                                      \
              QOR_SELF->OnSizing(static_cast<UINT>(call.m_wParam), reinterpret_cast<LPRECT>(call.m_lParam));          \
              call.m_Result = TRUE; return TRUE)
// Coordinates are the words of lParam read as signed shorts, so a low word of 0xFFF6 arrives as x
// = -10.
#define ON_WM_MOVE()                                                                                                   \
    QOR_ENTRY(WM_MOVE, 0, 0, 0,                                                                                        \
              QOR_SELF->OnMove(static_cast<SHORT>(LOWORD(call.m_lParam)), static_cast<SHORT>(HIWORD(call.m_lParam))); \
              return TRUE)
// The timer identifier comes from wParam.
#define ON_WM_TIMER()                                                                                                  \
    QOR_ENTRY(WM_TIMER, 0, 0, 0, QOR_SELF->OnTimer(static_cast<UINT_PTR>(call.m_wParam)); return TRUE)
// Shared shape of the mouse entries: key-state flags from wParam and the cursor point from lParam
// through QOR_POINT_OF.
#define QOR_MOUSE_ENTRY(message, handler)                                                                              \
    QOR_ENTRY(message, 0, 0, 0,                                                                                        \
              QOR_SELF->handler(static_cast<UINT>(call.m_wParam), QOR_POINT_OF(call.m_lParam)); return TRUE)
#define ON_WM_LBUTTONDOWN() QOR_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() QOR_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() QOR_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() QOR_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() QOR_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() QOR_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() QOR_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() QOR_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() QOR_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
#define ON_WM_MOUSEMOVE() QOR_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
// The high word of wParam is read as a signed short, so 0xFF88 gives a delta of -120. The low word
// holds the key flags, and the handler's BOOL becomes the result.
#define ON_WM_MOUSEWHEEL()                                                                                             \
    QOR_ENTRY(WM_MOUSEWHEEL, 0, 0, 0,                                                                                  \
              call.m_Result = QOR_SELF->OnMouseWheel(LOWORD(call.m_wParam),                                            \
                                                     static_cast<short>(HIWORD(call.m_wParam)),                        \
                                                     QOR_POINT_OF(call.m_lParam));                                    \
              return TRUE)
// Shared shape of the key entries: the key or character code from wParam, the repeat count from
// the low word of lParam and the remaining flags from its high word.
#define QOR_KEY_ENTRY(message, handler)                                                                                \
    QOR_ENTRY(message, 0, 0, 0,                                                                                        \
              QOR_SELF->handler(static_cast<UINT>(call.m_wParam), LOWORD(call.m_lParam),                               \
                                HIWORD(call.m_lParam));                                                                \
              return TRUE)
#define ON_WM_KEYDOWN() QOR_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() QOR_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() QOR_KEY_ENTRY(WM_CHAR, OnChar)
#define ON_WM_SYSKEYDOWN() QOR_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() QOR_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() QOR_KEY_ENTRY(WM_SYSCHAR, OnSysChar)
// wParam is the handle of the window that lost focus, wrapped by CWnd::FromHandle.
#define ON_WM_SETFOCUS()                                                                                               \
    QOR_ENTRY(WM_SETFOCUS, 0, 0, 0, QOR_SELF->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.m_wParam)));    \
              return TRUE)
// wParam is the handle of the window receiving focus.
#define ON_WM_KILLFOCUS()                                                                                              \
    QOR_ENTRY(WM_KILLFOCUS, 0, 0, 0, QOR_SELF->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(call.m_wParam)));  \
              return TRUE)
// The low word of wParam is the scroll code, and the high word is the position read as a signed
// short; lParam is the scroll bar's handle.
#define ON_WM_HSCROLL()                                                                                                \
    QOR_ENTRY(WM_HSCROLL, 0, 0, 0,                                                                                     \
              QOR_SELF->OnHScroll(LOWORD(call.m_wParam), static_cast<SHORT>(HIWORD(call.m_wParam)),                    \
                                  reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(call.m_lParam))));\
              return TRUE)
// Same unpacking as ON_WM_HSCROLL, for the vertical message.
#define ON_WM_VSCROLL()                                                                                                \
    QOR_ENTRY(WM_VSCROLL, 0, 0, 0,                                                                                     \
              QOR_SELF->OnVScroll(LOWORD(call.m_wParam), static_cast<SHORT>(HIWORD(call.m_wParam)),                    \
                                  reinterpret_cast<CScrollBar*>(CWnd::FromHandle(reinterpret_cast<HWND>(call.m_lParam))));\
              return TRUE)
// Filed under WM_CTLCOLORSTATIC, but kind is computed from call.m_nMessage, so the handler gets
// the offset of whichever ctlcolor message it is called with. WM_CTLCOLORSTATIC gives 6, which is
// CTLCOLOR_STATIC. The returned brush handle becomes the result.
#define ON_WM_CTLCOLOR()                                                                                               \
    {WM_CTLCOLORSTATIC, 0, 0, 0, nullptr, [](CCmdTarget* target, SQorMsgCall& call) -> BOOL {                          \
         UINT kind = call.m_nMessage - WM_CTLCOLORMSGBOX;                                                              \
         call.m_Result = reinterpret_cast<LRESULT>(QOR_SELF->OnCtlColor(                                               \
             CDC::FromHandle(reinterpret_cast<HDC>(call.m_wParam)),                                                    \
             CWnd::FromHandle(reinterpret_cast<HWND>(call.m_lParam)), kind));                                          \
         return TRUE;                                                                                                  \
     }},
// Offsets of the WM_CTLCOLOR* messages from WM_CTLCOLORMSGBOX, in the same order; this is the kind
// value the ctlcolor entries pass to the handler.
#define CTLCOLOR_MSGBOX 0
#define CTLCOLOR_EDIT 1
#define CTLCOLOR_LISTBOX 2
#define CTLCOLOR_BTN 3
#define CTLCOLOR_DLG 4
#define CTLCOLOR_SCROLLBAR 5
#define CTLCOLOR_STATIC 6
// wParam is the control identifier and lParam the DRAWITEMSTRUCT; the result is TRUE whatever the
// handler does.
#define ON_WM_DRAWITEM()                                                                                               \
    QOR_ENTRY(WM_DRAWITEM, 0, 0, 0,                                                                                    \
              QOR_SELF->OnDrawItem(static_cast<int>(call.m_wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(call.m_lParam));\
              call.m_Result = TRUE; return TRUE)
// As with ON_WM_DRAWITEM, the handler fills in the MEASUREITEMSTRUCT's sizes and the result is
// always TRUE.
#define ON_WM_MEASUREITEM()                                                                                            \
    QOR_ENTRY(WM_MEASUREITEM, 0, 0, 0,                                                                                 \
              QOR_SELF->OnMeasureItem(static_cast<int>(call.m_wParam),                                                 \
                                      reinterpret_cast<LPMEASUREITEMSTRUCT>(call.m_lParam));                           \
              call.m_Result = TRUE; return TRUE)
// The handler edits the MINMAXINFO in place; no result is set.
#define ON_WM_GETMINMAXINFO()                                                                                          \
    QOR_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, QOR_SELF->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.m_lParam));     \
              return TRUE)
// The hit-test code is the low word of lParam read as a signed short, so 0xFFFE arrives as -2. The
// high word is the mouse message, and the handler's BOOL becomes the result.
#define ON_WM_SETCURSOR()                                                                                              \
    QOR_ENTRY(WM_SETCURSOR, 0, 0, 0,                                                                                   \
              call.m_Result = QOR_SELF->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(call.m_wParam)),           \
                                                    static_cast<SHORT>(LOWORD(call.m_lParam)), HIWORD(call.m_lParam)); \
              return TRUE)
// wParam is the window that was clicked, and the point comes packed in lParam.
#define ON_WM_CONTEXTMENU()                                                                                            \
    QOR_ENTRY(WM_CONTEXTMENU, 0, 0, 0,                                                                                 \
              QOR_SELF->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(call.m_wParam)),                         \
                                      QOR_POINT_OF(call.m_lParam));                                                   \
              return TRUE)
// Filed under WM_HELP; lParam points to the HELPINFO, and the handler's BOOL becomes the result.
#define ON_WM_HELPINFO()                                                                                               \
    QOR_ENTRY(WM_HELP, 0, 0, 0, call.m_Result = QOR_SELF->OnHelpInfo(reinterpret_cast<HELPINFO*>(call.m_lParam));     \
              return TRUE)
// wParam says whether the window is being shown, and lParam gives the reason.
#define ON_WM_SHOWWINDOW()                                                                                             \
    QOR_ENTRY(WM_SHOWWINDOW, 0, 0, 0,                                                                                  \
              QOR_SELF->OnShowWindow(static_cast<BOOL>(call.m_wParam), static_cast<UINT>(call.m_lParam)); return TRUE)
// The low word of wParam is the activation state, a nonzero high word becomes the minimized flag,
// and lParam is the other window.
#define ON_WM_ACTIVATE()                                                                                               \
    QOR_ENTRY(WM_ACTIVATE, 0, 0, 0,                                                                                    \
              QOR_SELF->OnActivate(LOWORD(call.m_wParam), CWnd::FromHandle(reinterpret_cast<HWND>(call.m_lParam)),     \
                                   HIWORD(call.m_wParam) != 0);                                                        \
              return TRUE)
// lParam is the window taking the capture.
#define ON_WM_CAPTURECHANGED()                                                                                         \
    QOR_ENTRY(WM_CAPTURECHANGED, 0, 0, 0,                                                                              \
              QOR_SELF->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(call.m_lParam))); return TRUE)
#define ON_WM_GETDLGCODE() QOR_ENTRY(WM_GETDLGCODE, 0, 0, 0, call.m_Result = QOR_SELF->OnGetDlgCode(); return TRUE)
#define ON_WM_ENABLE() QOR_ENTRY(WM_ENABLE, 0, 0, 0, QOR_SELF->OnEnable(static_cast<BOOL>(call.m_wParam)); return TRUE)
// The command is in wParam, and the whole lParam goes through unchanged.
#define ON_WM_SYSCOMMAND()                                                                                             \
    QOR_ENTRY(WM_SYSCOMMAND, 0, 0, 0, QOR_SELF->OnSysCommand(static_cast<UINT>(call.m_wParam), call.m_lParam);        \
              return TRUE)
// The hit-test value the handler returns becomes the result.
#define ON_WM_NCHITTEST() QOR_ENTRY(WM_NCHITTEST, 0, 0, 0, call.m_Result = QOR_SELF->OnNcHitTest(QOR_POINT_OF(call.m_lParam)); return TRUE)
#define ON_WM_WINDOWPOSCHANGED()                                                                                       \
    QOR_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, QOR_SELF->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.m_lParam)); \
              return TRUE)
// The low word of lParam is the menu's position, and a nonzero high word becomes the window-menu
// flag.
#define ON_WM_INITMENUPOPUP()                                                                                          \
    QOR_ENTRY(WM_INITMENUPOPUP, 0, 0, 0,                                                                               \
              QOR_SELF->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(call.m_wParam)),                     \
                                        LOWORD(call.m_lParam), HIWORD(call.m_lParam) != 0);                            \
              return TRUE)
// wParam says which style set changed, and lParam points to the old and new values.
#define ON_WM_STYLECHANGED()                                                                                           \
    QOR_ENTRY(WM_STYLECHANGED, 0, 0, 0,                                                                                \
              QOR_SELF->OnStyleChanged(static_cast<int>(call.m_wParam), reinterpret_cast<STYLESTRUCT*>(call.m_lParam));\
              return TRUE)
// wParam is passed as a plain HANDLE.
#define ON_WM_DROPFILES() QOR_ENTRY(WM_DROPFILES, 0, 0, 0, QOR_SELF->OnDropFiles(reinterpret_cast<HANDLE>(call.m_wParam)); return TRUE)
#define ON_WM_NCLBUTTONDOWN()                                                                                          \
    QOR_ENTRY(WM_NCLBUTTONDOWN, 0, 0, 0, QOR_SELF->OnNcLButtonDown(static_cast<UINT>(call.m_wParam),                  \
                                                                   QOR_POINT_OF(call.m_lParam));                      \
              return TRUE)

// For any message without its own macro: the raw wParam and lParam go to the handler, and its
// LRESULT becomes the result.
#define ON_MESSAGE(message, handler)                                                                                   \
    QOR_ENTRY(message, 0, 0, 0, call.m_Result = QOR_SELF->handler(call.m_wParam, call.m_lParam); return TRUE)
// Stores 0xC000 as the message and the address of numberVariable. The table keeps that pointer for
// as long as the map exists, so the variable must outlive it.
#define ON_REGISTERED_MESSAGE(numberVariable, handler)                                                                 \
    {0xC000u, 0, 0, 0, &(numberVariable), [](CCmdTarget* target, SQorMsgCall& call) -> BOOL {                          \
         call.m_Result = QOR_SELF->handler(call.m_wParam, call.m_lParam);                                              \
         return TRUE;                                                                                                  \
     }},

// Commands and control notifications (WM_COMMAND), by identifier and code.
#define ON_COMMAND(id, handler) QOR_ENTRY(WM_COMMAND, CN_COMMAND, id, id, QOR_SELF->handler(); return TRUE)
// The member gets the identifier, and its BOOL becomes the entry's return value instead of TRUE.
#define ON_COMMAND_EX(id, handler) QOR_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return QOR_SELF->handler(call.m_nId))
// Covers identifiers id through lastId inclusive and passes the one in call.m_nId to the member.
#define ON_COMMAND_RANGE(id, lastId, handler)                                                                          \
    QOR_ENTRY(WM_COMMAND, CN_COMMAND, id, lastId, QOR_SELF->handler(call.m_nId); return TRUE)
// The CCmdUI comes from m_pExtra, and the member changes the element through it.
#define ON_UPDATE_COMMAND_UI(id, handler)                                                                              \
    QOR_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, QOR_SELF->handler(static_cast<CCmdUI*>(call.m_pExtra));       \
              return TRUE)
#define ON_UPDATE_COMMAND_UI_RANGE(id, lastId, handler)                                                                \
    QOR_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, lastId, QOR_SELF->handler(static_cast<CCmdUI*>(call.m_pExtra));   \
              return TRUE)
// code is the control's notification code, such as BN_CLICKED; the ON_BN_, ON_EN_, ON_CBN_,
// ON_LBN_ and ON_STN_ macros below are this entry with the code filled in.
#define ON_CONTROL(code, id, handler) QOR_ENTRY(WM_COMMAND, code, id, id, QOR_SELF->handler(); return TRUE)
// Range form: the member receives the identifier from call.m_nId.
#define ON_CONTROL_RANGE(code, id, lastId, handler)                                                                    \
    QOR_ENTRY(WM_COMMAND, code, id, lastId, QOR_SELF->handler(call.m_nId); return TRUE)
#define ON_BN_CLICKED(id, handler) ON_CONTROL(BN_CLICKED, id, handler)
#define ON_BN_DOUBLECLICKED(id, handler) ON_CONTROL(BN_DOUBLECLICKED, id, handler)
#define ON_BN_SETFOCUS(id, handler) ON_CONTROL(BN_SETFOCUS, id, handler)
#define ON_BN_KILLFOCUS(id, handler) ON_CONTROL(BN_KILLFOCUS, id, handler)
#define ON_EN_CHANGE(id, handler) ON_CONTROL(EN_CHANGE, id, handler)
#define ON_EN_UPDATE(id, handler) ON_CONTROL(EN_UPDATE, id, handler)
#define ON_EN_SETFOCUS(id, handler) ON_CONTROL(EN_SETFOCUS, id, handler)
#define ON_EN_KILLFOCUS(id, handler) ON_CONTROL(EN_KILLFOCUS, id, handler)
#define ON_EN_MAXTEXT(id, handler) ON_CONTROL(EN_MAXTEXT, id, handler)
#define ON_CBN_SELCHANGE(id, handler) ON_CONTROL(CBN_SELCHANGE, id, handler)
#define ON_CBN_SELENDOK(id, handler) ON_CONTROL(CBN_SELENDOK, id, handler)
#define ON_CBN_DBLCLK(id, handler) ON_CONTROL(CBN_DBLCLK, id, handler)
#define ON_CBN_EDITCHANGE(id, handler) ON_CONTROL(CBN_EDITCHANGE, id, handler)
#define ON_CBN_EDITUPDATE(id, handler) ON_CONTROL(CBN_EDITUPDATE, id, handler)
#define ON_CBN_DROPDOWN(id, handler) ON_CONTROL(CBN_DROPDOWN, id, handler)
#define ON_CBN_CLOSEUP(id, handler) ON_CONTROL(CBN_CLOSEUP, id, handler)
#define ON_CBN_SETFOCUS(id, handler) ON_CONTROL(CBN_SETFOCUS, id, handler)
#define ON_CBN_KILLFOCUS(id, handler) ON_CONTROL(CBN_KILLFOCUS, id, handler)
#define ON_LBN_SELCHANGE(id, handler) ON_CONTROL(LBN_SELCHANGE, id, handler)
#define ON_LBN_DBLCLK(id, handler) ON_CONTROL(LBN_DBLCLK, id, handler)
#define ON_STN_CLICKED(id, handler) ON_CONTROL(STN_CLICKED, id, handler)
#define ON_STN_DBLCLK(id, handler) ON_CONTROL(STN_DBLCLK, id, handler)

// Notifications (WM_NOTIFY) by identifier and code; reflected ones reach the control itself.
#define ON_NOTIFY(code, id, handler)                                                                                   \
    QOR_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, id,                                                              \
              AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(call.m_pExtra);                                            \
              QOR_SELF->handler(notify->pNMHDR, notify->pResult); return TRUE)
// The code is cast to UINT because notification codes are often negative, so -2 is stored as
// 0xFFFFFFFE. The member also receives the identifier from call.m_nId.
#define ON_NOTIFY_RANGE(code, id, lastId, handler)                                                                     \
    QOR_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, lastId,                                                          \
              AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(call.m_pExtra);                                            \
              QOR_SELF->handler(call.m_nId, notify->pNMHDR, notify->pResult); return TRUE)
// The member's BOOL becomes the entry's return value instead of TRUE.
#define ON_NOTIFY_EX(code, id, handler)                                                                                \
    QOR_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, id,                                                              \
              AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(call.m_pExtra);                                            \
              return QOR_SELF->handler(call.m_nId, notify->pNMHDR, notify->pResult))
// Range form of ON_NOTIFY_EX: identifier, header and result pointer go to the member, and its BOOL
// is returned.
#define ON_NOTIFY_EX_RANGE(code, id, lastId, handler)                                                                  \
    QOR_ENTRY(WM_NOTIFY, static_cast<UINT>(code), id, lastId,                                                          \
              AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(call.m_pExtra);                                            \
              return QOR_SELF->handler(call.m_nId, notify->pNMHDR, notify->pResult))
// Filed under the reflected WM_NOTIFY number, with an identifier range that spans every UINT
// value; the control's own member gets the header and the result pointer.
#define ON_NOTIFY_REFLECT(code, handler)                                                                               \
    QOR_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0xFFFFFFFFu,                                    \
              AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(call.m_pExtra);                                            \
              QOR_SELF->handler(notify->pNMHDR, notify->pResult); return TRUE)
#define ON_NOTIFY_REFLECT_EX(code, handler)                                                                            \
    QOR_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<UINT>(code), 0, 0xFFFFFFFFu,                                    \
              AFX_NOTIFY* notify = static_cast<AFX_NOTIFY*>(call.m_pExtra);                                            \
              return QOR_SELF->handler(notify->pNMHDR, notify->pResult))
// Reflected WM_COMMAND entry: the control handles its own notification code, with an identifier
// range that spans every UINT value.
#define ON_CONTROL_REFLECT(code, handler)                                                                              \
    QOR_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0xFFFFFFFFu, QOR_SELF->handler(); return TRUE)
// The member's BOOL is returned in place of TRUE.
#define ON_CONTROL_REFLECT_EX(code, handler)                                                                           \
    QOR_ENTRY(WM_REFLECT_BASE + WM_COMMAND, code, 0, 0xFFFFFFFFu, return QOR_SELF->handler())
// Subtracts both WM_REFLECT_BASE and WM_CTLCOLORMSGBOX from the message number to get the
// CTLCOLOR_ kind. It returns FALSE when CtlColor gives a null brush, in which case the result is
// 0.
#define ON_WM_CTLCOLOR_REFLECT()                                                                                       \
    {WM_REFLECT_BASE + WM_CTLCOLORSTATIC, 0, 0, 0, nullptr, [](CCmdTarget* target, SQorMsgCall& call) -> BOOL {        \
         call.m_Result = reinterpret_cast<LRESULT>(                                                                    \
             QOR_SELF->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(call.m_wParam)), call.m_nMessage - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX)); \
         return call.m_Result != 0;                                                                                    \
     }},
// Reflected scroll messages pass only the code and the position; the target is the control itself,
// so no scroll bar argument is given.
#define ON_WM_HSCROLL_REFLECT()                                                                                        \
    QOR_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0,                                                                   \
              QOR_SELF->HScroll(LOWORD(call.m_wParam), static_cast<SHORT>(HIWORD(call.m_wParam))); return TRUE)
// Vertical counterpart of ON_WM_HSCROLL_REFLECT.
#define ON_WM_VSCROLL_REFLECT()                                                                                        \
    QOR_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0,                                                                   \
              QOR_SELF->VScroll(LOWORD(call.m_wParam), static_cast<SHORT>(HIWORD(call.m_wParam))); return TRUE)

#endif
