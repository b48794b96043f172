// CWnd: an MFC window object over a window handle. Messages reach the
// object's message map through its window procedure; what the map leaves
// goes to the procedure the window had before (the class's own), as in MFC.
// Temporary objects stand for handles that have no object of their own.
#ifndef QOR_MFC_WND_H
#define QOR_MFC_WND_H

#include "QorCommonControls.h"
#include "QorMfcCmdTarget.h"

class CDataExchange;
class CFont;
class CRgn;
struct CCreateContext;
class CMenu;
class CScrollBar;
class CToolTipCtrl;

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    // Stays null while the object has no window, and GetSafeHwnd and the HWND conversion then
    // return null as well; two objects with no window therefore compare equal under operator==.
    HWND m_hWnd = nullptr;

    CWnd();
    ~CWnd() override;
    // Copying is deleted, so a CWnd can only be passed by pointer or reference; a second CWnd for
    // the same handle cannot come from copying this one.
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The implicit conversion lets a CWnd be passed directly to any Win32 call that takes an HWND.
    operator HWND() const { return m_hWnd; }
    HWND GetSafeHwnd() const { return m_hWnd; }
    // Equality is by handle, not by object address: a temporary from FromHandle and another object
    // over the same HWND compare equal, while both being distinct objects.
    bool operator==(const CWnd& other) const { return m_hWnd == other.m_hWnd; }
    bool operator!=(const CWnd& other) const { return m_hWnd != other.m_hWnd; }

    // The object of a handle: its own, or a temporary that lives until idle time.
    static CWnd* PASCAL FromHandle(HWND window);
    static CWnd* PASCAL FromHandlePermanent(HWND window);
    BOOL Attach(HWND window);
    HWND Detach();
    BOOL SubclassWindow(HWND window);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    // The Win32 creation call's menu argument carries a child window's control id. That is how
    // this overload's UINT id and the raw CreateEx's HMENU menu stand for the same value.
    virtual BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, CCreateContext* context = nullptr);
    // This overload takes raw coordinates and a parent handle, so it can create a window whose
    // parent has no CWnd of its own.
    virtual BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, int x, int y,
                          int width, int height, HWND parent, HMENU menu, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();
    // The CREATESTRUCT comes by non-const reference, so an override can change class, styles or
    // position in place.
    virtual BOOL PreCreateWindow(CREATESTRUCT& create);
    virtual void PreSubclassWindow();
    virtual void PostNcDestroy();
    virtual void CalcWindowRect(LPRECT clientRect, UINT adjustType = 0);

    // The BOOL result of OnWndMsg keeps apart whether the message map took the message and the
    // LRESULT it writes through result for Windows. Whatever the map leaves reaches DefWindowProc
    // and so the procedure held in m_pfnSuper.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Reflection runs through a child's own object. ReflectLastMsg is static and takes the child's
    // handle, so a parent can call it without holding the child's CWnd.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static BOOL PASCAL ReflectLastMsg(HWND child, LRESULT* result = nullptr);
    BOOL SendChildNotifyLastMsg(LRESULT* result = nullptr);
    // Default takes no message arguments: what it forwards is the message currently being handled,
    // the same one GetCurrentMessage exposes. The afx_msg defaults below rely on it.
    LRESULT Default();
    static BOOL PASCAL WalkPreTranslateTree(HWND stop, MSG* msg);
    // ContinueModal, EndModalLoop and RunModalLoop share the protected m_bContinueModal and
    // m_nModalResult. CDialog is a friend and can reach them directly.
    virtual BOOL ContinueModal();
    virtual void EndModalLoop(int result);
    int RunModalLoop(DWORD flags = 0);
    virtual void DoDataExchange(CDataExchange* exchange);
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // The tool under a client point for the window's tooltips: by default
    // the child control there (its id; the tool is the child's window).
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* toolInfo) const;
    // Tooltips for the window's children, whose texts come by TTN_NEEDTEXT.
    BOOL EnableToolTips(BOOL enable = TRUE);
    static void PASCAL CancelToolTips(BOOL keys = FALSE);
    // FilterToolTipMessage takes the message before dispatch, which places it alongside
    // PreTranslateMessage and WalkPreTranslateTree in the pre-translation path.
    void FilterToolTipMessage(MSG* msg);
    // Lays out the control bars among the children with ids first..last
    // (each takes its side of the rest) and gives the rest to leftOver.
    enum RepositionFlags { reposDefault = 0, reposQuery = 1, reposExtra = 2, reposNoPosLeftOver = 0x8000 };
    void RepositionBars(UINT first, UINT last, UINT leftOver, UINT flags = reposDefault, LPRECT param = nullptr,
                        LPCRECT client = nullptr, BOOL stretch = TRUE);

    // Window calls.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL deep = TRUE);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
    void MapWindowPoints(CWnd* to, LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    void BringWindowToTop();
    CWnd* SetActiveWindow();
    static CWnd* PASCAL GetActiveWindow();
    BOOL SetForegroundWindow();
    static CWnd* PASCAL GetForegroundWindow();
    BOOL FlashWindow(BOOL invert);
    void SetWindowText(const char* text);
    int GetWindowText(char* text, int count) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    HICON SetIcon(HICON icon, BOOL big);
    HICON GetIcon(BOOL big) const;
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    // The static overload works on a bare handle, so a window with no CWnd can still have its
    // style changed.
    static BOOL PASCAL ModifyStyle(HWND window, DWORD remove, DWORD add, UINT flags);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    CWnd* GetDlgItem(int id) const;
    // This overload gives back only the child's handle through the out-parameter. No CWnd is
    // returned at all.
    void GetDlgItem(int id, HWND* window) const;
    void SetDlgItemText(int id, const char* text);
    int GetDlgItemText(int id, char* text, int count) const;
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int first, int last, int check);
    int GetCheckedRadioButton(int first, int last);
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    CWnd* GetNextDlgTabItem(CWnd* control, BOOL previous = FALSE) const;
    CWnd* GetNextDlgGroupItem(CWnd* control, BOOL previous = FALSE) const;
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* parent);
    CWnd* GetOwner() const;
    void SetOwner(CWnd* owner);
    CWnd* GetTopLevelParent() const;
    CWnd* GetParentOwner() const;
    CWnd* GetParentFrame() const;
    CWnd* GetTopLevelFrame() const;
    CWnd* GetWindow(UINT relation) const;
    CWnd* GetTopWindow() const;
    // With the default GW_HWNDNEXT it steps to the next sibling in z-order below this window.
    CWnd* GetNextWindow(UINT relation = GW_HWNDNEXT) const;
    BOOL IsChild(const CWnd* window) const;
    static CWnd* PASCAL FindWindow(const char* className, const char* windowName);
    static CWnd* PASCAL WindowFromPoint(POINT point);
    CWnd* ChildWindowFromPoint(POINT point) const;
    CWnd* SetFocus();
    static CWnd* PASCAL GetFocus();
    CWnd* SetCapture();
    static CWnd* PASCAL GetCapture();
    static CWnd* PASCAL GetDesktopWindow();
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* menu);
    void DrawMenuBar();
    CMenu* GetSystemMenu(BOOL revert) const;

    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void InvalidateRgn(CRgn* region, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    // By Win32 RedrawWindow semantics, the default flags mark the area invalid, erase its
    // background and repaint it before returning. A null rect and null region mean the whole
    // client area.
    BOOL RedrawWindow(LPCRECT rect = nullptr, CRgn* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    BOOL GetUpdateRect(LPRECT rect, BOOL erase = FALSE);
    // Win32 requires that a common DC obtained for a window be released. Each CDC from GetDC or
    // GetWindowDC is meant to go back through ReleaseDC on the same window.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* dc);
    void ScrollWindow(int dx, int dy, LPCRECT rect = nullptr, LPCRECT clip = nullptr);
    // Win32 lets only one window at a time be locked, so a second window's LockWindowUpdate fails
    // until UnlockWindowUpdate is called.
    BOOL LockWindowUpdate();
    void UnlockWindowUpdate();
    void SetRedraw(BOOL redraw = TRUE);

    // With a null procedure, Win32 posts WM_TIMER to this window instead, where it can reach
    // OnTimer with the same id. KillTimer must be given that id.
    UINT_PTR SetTimer(UINT_PTR id, UINT period, TIMERPROC procedure);
    BOOL KillTimer(UINT_PTR id);
    BOOL SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL);
    int SetScrollPos(int bar, int position, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void SetScrollRange(int bar, int low, int high, BOOL redraw = TRUE);
    void GetScrollRange(int bar, int* low, int* high) const;
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    int MessageBox(const char* text, const char* caption = nullptr, UINT type = MB_OK);
    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    void DragAcceptFiles(BOOL accept = TRUE);

    // Default handlers: each passes the current message on (Default).
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg void OnNcPaint();
    // For WM_ERASEBKGND, a nonzero return tells Windows the background has been erased.
    afx_msg BOOL OnEraseBkgnd(CDC* dc);
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnSizing(UINT side, LPRECT rect);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnTimer(UINT_PTR id);
    afx_msg void OnLButtonDown(UINT flags, CPoint point);
    afx_msg void OnLButtonUp(UINT flags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnRButtonDown(UINT flags, CPoint point);
    afx_msg void OnRButtonUp(UINT flags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMButtonDown(UINT flags, CPoint point);
    afx_msg void OnMButtonUp(UINT flags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT flags, CPoint point);
    afx_msg void OnMouseMove(UINT flags, CPoint point);
    // Per Win32, delta counts in multiples of WHEEL_DELTA (120). For example, -240 is two notches
    // toward the user.
    afx_msg BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnChar(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysKeyUp(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSysChar(UINT key, UINT repeat, UINT flags);
    afx_msg void OnSetFocus(CWnd* old);
    afx_msg void OnKillFocus(CWnd* next);
    afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    // The returned brush is what Windows paints the control's background with for WM_CTLCOLOR*
    // messages.
    afx_msg HBRUSH OnCtlColor(CDC* dc, CWnd* window, UINT kind);
    afx_msg void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
    afx_msg BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    afx_msg void OnContextMenu(CWnd* window, CPoint point);
    afx_msg BOOL OnHelpInfo(HELPINFO* help);
    afx_msg void OnShowWindow(BOOL show, UINT status);
    afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
    afx_msg void OnCaptureChanged(CWnd* window);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnEnable(BOOL enable);
    afx_msg void OnSysCommand(UINT id, LPARAM lParam);
    // The LRESULT is a hit-test code such as HTCLIENT or HTCAPTION, which decides how Windows
    // treats the mouse at that point.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnWindowPosChanged(WINDOWPOS* position);
    afx_msg void OnInitMenuPopup(CMenu* menu, UINT index, BOOL systemMenu);
    afx_msg void OnStyleChanged(int which, STYLESTRUCT* style);
    afx_msg void OnDropFiles(HANDLE drop);
    afx_msg void OnNcLButtonDown(UINT hitTest, CPoint point);

    // The window procedure every window with an object runs.
    static LRESULT AfxWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Holds the procedure the window had before it was given AfxWndProc. Messages the map does not
    // handle are sent here.
    WNDPROC m_pfnSuper = nullptr;
    // The creation about to attach to this thread's next window.
    static void PASCAL HookWindowCreate(CWnd* window);
    // UnhookWindowCreate pairs with HookWindowCreate. Its BOOL reports whether the pending
    // creation was taken up by a window.
    static BOOL PASCAL UnhookWindowCreate();

protected:
    // The map declared here links window messages to the afx_msg handlers above; OnWndMsg searches
    // it.
    DECLARE_MESSAGE_MAP()
    virtual WNDPROC* GetSuperWndProcAddr() { return &m_pfnSuper; }
    BOOL m_bContinueModal = FALSE;
    // Starts at -1 before any modal loop has recorded a result; RunModalLoop's int result is the
    // same kind of value.
    int m_nModalResult = -1;
    const MSG* GetCurrentMessage();
    BOOL ExecuteDlgInit(const char*) { return TRUE; }
    void HandleReflectedDraw(UINT message, LPARAM lParam);
    friend class CDialog;
};

// Every member starts null, matching Create's default null context. A caller fills in only the
// fields it needs.
struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    // Because of the elaborated type specifiers (class CDocument* etc.), each named class is
    // declared in the enclosing namespace. No separate forward declaration is needed for these
    // members.
    class CDocument* m_pCurrentDoc = nullptr;
    class CDocTemplate* m_pNewDocTemplate = nullptr;
    class CView* m_pLastView = nullptr;
    class CFrameWnd* m_pCurrentFrame = nullptr;
};

// A window class name registered for the styles (as MFC registers "Afx..." classes).
const char* AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                                HICON icon = nullptr);
// The temporary objects' clean-up (idle time).
void QorMfcDeleteTemporaries();
// Whether the window object is a frame window (CFrameWnd or derived).
bool QorMfcIsFrame(CWnd* window);

#endif
