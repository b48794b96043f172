// Thread message queues and the calls on them: post, peek, get, translate,
// dispatch. The toolkit's thread waits by running the toolkit, other
// threads on a condition.
#include "QorMessageQueue.h"

#include "QorToolkit.h"
#include "QorWindowLayer.h"
#include "QorWindowTable.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace {

struct SEntry {
    MSG m_Msg;
    bool m_bDelivered;
    // Reported by the toolkit as input, not posted by the program.
    bool m_bInput;
};

struct SQueue {
    std::deque<SEntry> m_Entries;
    std::condition_variable m_Posted;
};

struct SQueues {
    std::mutex m_Mutex;
    std::map<DWORD, SQueue> m_Queues;
    DWORD m_nToolkitThread = 0;
    QorInputFilter m_pFilter = nullptr;
};

SQueues& Queues()
{
    static auto* queues = new SQueues();
    return *queues;
}

std::atomic<DWORD> g_nNextThread{1};
thread_local DWORD t_nThread = 0;
thread_local bool t_bLastDelivered = false;
thread_local DWORD t_nLastTime = 0;
thread_local DWORD t_nLastPos = 0;
// A look at the queue (PeekMessage without removing, WaitMessage) found a
// message, which the next call must still find.
thread_local bool t_bReported = false;
// The last look let the toolkit wait.
thread_local bool t_bSkipped = false;

const auto g_Start = std::chrono::steady_clock::now();

bool Matches(const MSG& msg, HWND window, UINT first, UINT last)
{
    if (window == reinterpret_cast<HWND>(static_cast<intptr_t>(-1))) {
        if (msg.hwnd)
            return false;
    } else if (window && msg.hwnd != window && !IsChild(window, msg.hwnd)) {
        return false;
    }
    if (msg.message == WM_QUIT && !window)
        return true;
    if (first == 0 && last == 0)
        return true;
    return msg.message >= first && msg.message <= last;
}

bool OnToolkitThread();

// The window that takes typed keys now: the focus, when it takes input;
// else none.
HWND KeyTarget()
{
    HWND focus = GetFocus();
    SQorWindow* record = focus ? QorWindow(focus) : nullptr;
    return record && QorTakesInput(focus) ? focus : nullptr;
}

// The message as the program reads it. The toolkit gives a key to the
// widget that has its focus when the key comes in, but a click or a Tab
// queued before it moves the focus only when the program handles it: keys
// go to the window that has the focus when they are read, a native control
// too (a Return typed after a Tab that reaches a native button is that
// button's).
MSG AsRead(const SEntry& entry, HWND keyTarget)
{
    MSG msg = entry.m_Msg;
    if (entry.m_bInput && !entry.m_bDelivered && keyTarget && msg.message >= WM_KEYFIRST &&
        msg.message <= WM_KEYLAST)
        msg.hwnd = keyTarget;
    return msg;
}

// Takes (or looks at) the first matching message of this thread's queue.
// Input for a window that takes none now is dropped as it is come to: it
// waited while the program was busy, and a modal dialog opened meanwhile
// keeps its owner from the input it has not read yet.
bool TakeQueued(MSG* out, HWND window, UINT first, UINT last, bool remove)
{
    SQueues& queues = Queues();
    const bool toolkit = OnToolkitThread();
    const HWND keyTarget = toolkit ? KeyTarget() : nullptr;
    std::lock_guard<std::mutex> lock(queues.m_Mutex);
    SQueue& queue = queues.m_Queues[GetCurrentThreadId()];
    for (auto entry = queue.m_Entries.begin(); entry != queue.m_Entries.end();) {
        const MSG msg = AsRead(*entry, keyTarget);
        if (toolkit && entry->m_bInput && !QorTakesInput(msg.hwnd)) {
            entry = queue.m_Entries.erase(entry);
            continue;
        }
        if (!Matches(msg, window, first, last)) {
            ++entry;
            continue;
        }
        if (out)
            *out = msg;
        if (remove) {
            t_bLastDelivered = entry->m_bDelivered;
            t_nLastTime = entry->m_Msg.time;
            t_nLastPos = static_cast<DWORD>(MAKELONG(entry->m_Msg.pt.x, entry->m_Msg.pt.y));
            queue.m_Entries.erase(entry);
        }
        return true;
    }
    return false;
}

// A queued message, else WM_PAINT for a window that waits for one, as the
// system makes it when nothing else is queued. WM_PAINT stays until the
// window is valid, whether removed or not.
bool Take(MSG* out, HWND window, UINT first, UINT last, bool remove)
{
    if (TakeQueued(out, window, first, last, remove))
        return true;
    bool wantsPaint = (first == 0 && last == 0) || (WM_PAINT >= first && WM_PAINT <= last);
    if (!wantsPaint || window == reinterpret_cast<HWND>(static_cast<intptr_t>(-1)) || !OnToolkitThread())
        return false;
    HWND painted = QorWindowToPaint(window);
    if (!painted)
        return false;
    MSG paint{};
    paint.hwnd = painted;
    paint.message = WM_PAINT;
    paint.time = GetTickCount();
    if (out)
        *out = paint;
    if (remove) {
        t_bLastDelivered = false;
        t_nLastTime = paint.time;
    }
    return true;
}

void Append(DWORD thread, const MSG& msg, bool delivered, bool front, bool input = false)
{
    SQueues& queues = Queues();
    {
        std::lock_guard<std::mutex> lock(queues.m_Mutex);
        if (thread == 0)
            thread = queues.m_nToolkitThread ? queues.m_nToolkitThread : GetCurrentThreadId();
        SQueue& queue = queues.m_Queues[thread];
        MSG stamped = msg;
        if (stamped.time == 0)
            stamped.time = GetTickCount();
        if (front)
            queue.m_Entries.push_front(SEntry{stamped, delivered, input});
        else
            queue.m_Entries.push_back(SEntry{stamped, delivered, input});
        queue.m_Posted.notify_all();
        if (thread != queues.m_nToolkitThread)
            return;
    }
    QorToolkitWakeUp();
}

bool OnToolkitThread()
{
    return QorToolkitRunning() && GetCurrentThreadId() == CQorMessageQueue::ToolkitThread();
}

} // namespace

DWORD GetCurrentThreadId()
{
    if (t_nThread == 0)
        t_nThread = g_nNextThread++;
    return t_nThread;
}

DWORD GetTickCount()
{
    return static_cast<DWORD>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_Start).count());
}

void CQorMessageQueue::Post(DWORD thread, const MSG& msg)
{
    Append(thread, msg, false, false);
}

void CQorMessageQueue::PostFront(const MSG& msg)
{
    Append(GetCurrentThreadId(), msg, false, true);
}

void CQorMessageQueue::PostInput(const MSG& msg, bool delivered)
{
    Append(0, msg, delivered, false, true);
}

DWORD CQorMessageQueue::ToolkitThread()
{
    SQueues& queues = Queues();
    std::lock_guard<std::mutex> lock(queues.m_Mutex);
    return queues.m_nToolkitThread;
}

bool CQorMessageQueue::LastWasDelivered()
{
    return t_bLastDelivered;
}

void QorSetToolkitThread()
{
    SQueues& queues = Queues();
    std::lock_guard<std::mutex> lock(queues.m_Mutex);
    queues.m_nToolkitThread = GetCurrentThreadId();
}

QorInputFilter QorSetInputFilter(QorInputFilter filter)
{
    SQueues& queues = Queues();
    std::lock_guard<std::mutex> lock(queues.m_Mutex);
    QorInputFilter previous = queues.m_pFilter;
    queues.m_pFilter = filter;
    return previous;
}

bool QorFilterInput(MSG& msg)
{
    QorInputFilter filter = nullptr;
    {
        SQueues& queues = Queues();
        std::lock_guard<std::mutex> lock(queues.m_Mutex);
        filter = queues.m_pFilter;
    }
    if (filter) {
        QorSetFilteringNative(true);
        bool consumed = filter(msg);
        QorSetFilteringNative(false);
        if (consumed)
            return true;
    }
    // A plain dialog (no MFC object filters for it) still takes its keys.
    const HWND top = QorTopLevelWindow(msg.hwnd);
    SQorWindow* record = QorWindow(top);
    bool plain = record && record->m_pProc == DefDlgProcA;
    return top && (plain || !filter) && QorIsDialogWindow(top) && QorDialogNavigationKey(top, &msg);
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT first, UINT last, UINT remove)
{
    bool keep = (remove & PM_REMOVE) == 0;
    // Right after a look that found something, the toolkit waits one call
    // (never two, so that looking alone cannot starve it).
    bool skip = t_bReported && !t_bSkipped;
    t_bSkipped = skip;
    if (OnToolkitThread() && !skip)
        QorToolkitDispatch(false);
    bool found = Take(msg, window, first, last, !keep);
    // Also a look that let the toolkit wait reports: the next GetMessage
    // takes what it left before the toolkit runs.
    t_bReported = found && keep;
    return found ? TRUE : FALSE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT first, UINT last)
{
    MSG taken{};
    // What a look just reported is taken before the toolkit runs: its paint
    // could make the reported WM_PAINT go, and the wait would have no end.
    bool reported = t_bReported;
    t_bReported = false;
    for (;;) {
        if (OnToolkitThread()) {
            if (!reported)
                QorToolkitDispatch(false);
            reported = false;
            if (Take(&taken, window, first, last, true))
                break;
            QorToolkitDispatch(true);
            continue;
        }
        if (Take(&taken, window, first, last, true))
            break;
        SQueues& queues = Queues();
        std::unique_lock<std::mutex> lock(queues.m_Mutex);
        SQueue& queue = queues.m_Queues[GetCurrentThreadId()];
        queue.m_Posted.wait_for(lock, std::chrono::milliseconds(50), [&] { return !queue.m_Entries.empty(); });
    }
    if (msg)
        *msg = taken;
    return taken.message == WM_QUIT ? FALSE : TRUE;
}

BOOL WaitMessage()
{
    if (OnToolkitThread()) {
        t_bReported = Take(nullptr, nullptr, 0, 0, false);
        if (!t_bReported)
            QorToolkitDispatch(true);
        return TRUE;
    }
    SQueues& queues = Queues();
    std::unique_lock<std::mutex> lock(queues.m_Mutex);
    SQueue& queue = queues.m_Queues[GetCurrentThreadId()];
    queue.m_Posted.wait_for(lock, std::chrono::milliseconds(50), [&] { return !queue.m_Entries.empty(); });
    return TRUE;
}

BOOL TranslateMessage(const MSG* msg)
{
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) || msg->lPrivate == 0)
        return FALSE;
    MSG character = *msg;
    character.message = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
    character.wParam = msg->lPrivate;
    character.lPrivate = 0;
    // A character of a key a native control already had is marked the same way.
    Append(GetCurrentThreadId(), character, CQorMessageQueue::LastWasDelivered(), true);
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg)
{
    if (!msg)
        return 0;
    if (msg->message == WM_TIMER && msg->lParam) {
        auto procedure = reinterpret_cast<TIMERPROC>(msg->lParam);
        procedure(msg->hwnd, WM_TIMER, msg->wParam, GetTickCount());
        return 0;
    }
    if (!msg->hwnd)
        return 0;
    if (msg->message == WM_PAINT)
        return QorDispatchPaint(*msg);
    QorTooltipsObserve(*msg);
    return QorDispatchToWindow(*msg, CQorMessageQueue::LastWasDelivered());
}

BOOL PostThreadMessageA(DWORD thread, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (thread == 0)
        return FALSE;
    MSG msg{};
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    CQorMessageQueue::Post(thread, msg);
    return TRUE;
}

void PostQuitMessage(int exitCode)
{
    MSG msg{};
    msg.message = WM_QUIT;
    msg.wParam = static_cast<WPARAM>(static_cast<intptr_t>(exitCode));
    Append(GetCurrentThreadId(), msg, false, false);
}

DWORD GetMessageTime()
{
    return t_nLastTime;
}

DWORD GetMessagePos()
{
    return t_nLastPos;
}
