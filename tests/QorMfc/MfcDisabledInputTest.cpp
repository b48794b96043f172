// Real input through the virtual X server on the children of a disabled
// window, as a modal dialog leaves its owner: an OpenGL child, a native
// button, a native edit and a window of our own drawing take no clicks,
// wheel turns or keys (also with the focus left in them), neither input made
// while disabled nor input that waited in the queue from before, and take
// them again once enabled. The disabled window is the top-level window or a
// child between it and the controls. Each step ends with a click on a
// window that stays enabled: the server's events reach the program in order,
// so once that click is read the input before it has been handled.
#include "MfcServerWindow.h"
#include "QorWgl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char* const kProbeClass = "QorDisabledInputProbe";
const char* const kOwnerTitle = "disabled input owner";

// The input and notifications each window saw.
struct SSeen {
    std::vector<UINT> m_Input;    // mouse and key messages
    std::vector<UINT> m_Notified; // WM_COMMAND codes from children
};
std::map<HWND, SSeen>& Seen()
{
    static std::map<HWND, SSeen> seen;
    return seen;
}
std::map<HWND, WNDPROC>& NativeProcs()
{
    static std::map<HWND, WNDPROC> procs;
    return procs;
}

void Record(HWND window, UINT message, WPARAM wParam)
{
    if ((message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) || (message >= WM_KEYFIRST && message <= WM_KEYLAST))
        Seen()[window].m_Input.push_back(message);
    if (message == WM_COMMAND)
        Seen()[window].m_Notified.push_back(HIWORD(wParam));
}

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Record(window, message, wParam);
    if (message == WM_PAINT) {
        // Each level of children in a colour of its own, so that the screen
        // tells when they are in place.
        int depth = 0;
        for (HWND at = window; GetWindowLongA(at, GWL_STYLE) & WS_CHILD; at = GetParent(at))
            ++depth;
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (depth > 0) {
            HBRUSH brush = CreateSolidBrush(depth == 1 ? RGB(0, 160, 0) : RGB(0, 0, 200));
            FillRect(dc, &paint.rcPaint, brush);
            DeleteObject(brush);
        }
        EndPaint(window, &paint);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK NativeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Record(window, message, wParam);
    return CallWindowProcA(NativeProcs()[window], window, message, wParam, lParam);
}

std::string Names(const std::vector<UINT>& messages, size_t from)
{
    std::string text;
    for (size_t i = from; i < messages.size(); ++i) {
        char name[16];
        std::snprintf(name, sizeof(name), "0x%04x ", messages[i]);
        text += name;
    }
    return text.empty() ? "nothing" : text;
}

bool ContainsFrom(const std::vector<UINT>& messages, size_t from, UINT wanted)
{
    return std::find(messages.begin() + static_cast<std::ptrdiff_t>(std::min(from, messages.size())), messages.end(),
                     wanted) != messages.end();
}

enum EChild { eGL, eButton, eEdit, eOwn, eChildren };

// One kind of input on one child: what is sent and what shows it arrived.
struct SInput {
    const char* m_pName;
    EChild m_eChild;
    const char* m_pAction; // "click N" (4: the wheel) at the child's middle, or "key K" with the focus in it
    UINT m_nMessage;       // the message it makes in the child (it waits in the queue), or 0
    UINT m_nNotified;      // the notification it makes in the parent, or 0
};

const SInput g_Inputs[] = {
    {"LeftClickOnTheGLChild", eGL, "click 1", WM_LBUTTONDOWN, 0},
    {"RightClickOnTheGLChild", eGL, "click 3", WM_RBUTTONDOWN, 0},
    {"WheelOnTheGLChild", eGL, "click 4", WM_MOUSEWHEEL, 0},
    {"KeyWithTheFocusInTheGLChild", eGL, "key a", WM_KEYDOWN, 0},
    {"ClickOnTheNativeButton", eButton, "click 1", 0, BN_CLICKED},
    {"SpaceWithTheFocusInTheNativeButton", eButton, "key space", 0, BN_CLICKED},
    {"KeyWithTheFocusInTheNativeEdit", eEdit, "key b", 0, EN_CHANGE},
    {"LeftClickOnOurOwnChild", eOwn, "click 1", WM_LBUTTONDOWN, 0},
    {"MiddleClickOnOurOwnChild", eOwn, "click 2", WM_MBUTTONDOWN, 0},
    {"WheelOnOurOwnChild", eOwn, "click 4", WM_MOUSEWHEEL, 0},
    {"KeyWithTheFocusInOurOwnChild", eOwn, "key c", WM_KEYDOWN, 0},
};

// Which window is disabled: the top-level owner, or the child panel that
// holds the controls.
enum EDisabled { eTopLevel, ePanel };

struct SCase {
    SInput m_Input;
    EDisabled m_eDisabled;
};

void PrintTo(const SCase& test, std::ostream* out)
{
    *out << test.m_Input.m_pName << (test.m_eDisabled == eTopLevel ? " (top level disabled)" : " (panel disabled)");
}

class CDisabledInputTest : public ::testing::TestWithParam<SCase> {
protected:
    void SetUp() override
    {
        WNDCLASSA probe{};
        probe.lpfnWndProc = ProbeProc;
        probe.lpszClassName = kProbeClass;
        probe.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        RegisterClassA(&probe);
        Seen().clear();
        NativeProcs().clear();
        // A caption-less window that stays enabled, as a modal dialog does;
        // clicks on it leave the keyboard focus where it is. Made first, so
        // that the owner takes the keys.
        m_hWitness = CreateWindowExA(0, kProbeClass, "", WS_POPUP | WS_VISIBLE, 520, 40, 80, 80, nullptr, nullptr,
                                     nullptr, nullptr);
        ASSERT_NE(m_hWitness, nullptr) << "a display is needed";
        m_hOwner = CreateWindowExA(0, kProbeClass, kOwnerTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 440, 200,
                                   nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hOwner, nullptr);
        m_hPanel = Child(m_hOwner, kProbeClass, 0, 5, 5, 420, 110);
        m_Children[eGL] = Child(m_hPanel, kProbeClass, 0, 5, 5, 120, 80);
        m_Children[eButton] = Child(m_hPanel, "BUTTON", BS_PUSHBUTTON, 140, 5, 100, 30);
        m_Children[eEdit] = Child(m_hPanel, "EDIT", ES_AUTOHSCROLL | WS_BORDER, 140, 50, 120, 26);
        m_Children[eOwn] = Child(m_hPanel, kProbeClass, WS_BORDER, 280, 5, 120, 80);
        ASSERT_NE(m_hPanel, nullptr);
        for (HWND child : m_Children)
            ASSERT_NE(child, nullptr);
        for (HWND native : {m_Children[eButton], m_Children[eEdit]})
            NativeProcs()[native] = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrA(native, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NativeProc)));

        HDC dc = GetDC(m_Children[eGL]);
        PIXELFORMATDESCRIPTOR request{};
        request.nSize = sizeof(request);
        request.nVersion = 1;
        request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        request.iPixelType = PFD_TYPE_RGBA;
        request.cColorBits = 24;
        const int format = ChoosePixelFormat(dc, &request);
        ASSERT_GT(format, 0);
        ASSERT_TRUE(SetPixelFormat(dc, format, &request));
        ReleaseDC(m_Children[eGL], dc);

        ASSERT_TRUE(m_Server.WaitShown(true)) << m_Server.Seen();
        std::string seen;
        ASSERT_TRUE(WaitPictureOnScreen(m_Children[eOwn], &seen)) << seen;
    }
    void TearDown() override
    {
        if (m_hOwner)
            DestroyWindow(m_hOwner);
        if (m_hWitness)
            DestroyWindow(m_hWitness);
        UnregisterClassA(kProbeClass, nullptr);
    }

    HWND Child(HWND parent, const char* className, DWORD style, int x, int y, int width, int height)
    {
        return CreateWindowExA(0, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(100 + x + y)), nullptr, nullptr);
    }
    HWND Target() const { return m_Children[GetParam().m_Input.m_eChild]; }
    HWND Disabled() const { return GetParam().m_eDisabled == eTopLevel ? m_hOwner : m_hPanel; }
    bool IsKey() const { return std::string(GetParam().m_Input.m_pAction).rfind("key ", 0) == 0; }

    // Gives the keys' child the focus (with the caret at the end of a text).
    void Focus()
    {
        if (!IsKey())
            return;
        SetFocus(Target());
        ASSERT_EQ(GetFocus(), Target());
        if (Target() == m_Children[eEdit]) {
            const LPARAM end = GetWindowTextLengthA(Target());
            SendMessageA(Target(), EM_SETSEL, static_cast<WPARAM>(end), end);
        }
    }
    // Sends the input: a click at the middle of the child, or a key once
    // the owner holds the display's keyboard focus.
    void Send()
    {
        const std::string action = GetParam().m_Input.m_pAction;
        if (IsKey()) {
            ASSERT_TRUE(m_Server.WaitShown(true)) << "the keys go to the owner; " << m_Server.Seen();
            ASSERT_TRUE(XdoTool(action));
            return;
        }
        RECT client;
        GetClientRect(Target(), &client);
        ASSERT_TRUE(ClickAt(Target(), client.right / 2, client.bottom / 2, "", std::stoi(action.substr(6))));
    }
    // Clicks the enabled window and runs messages until that click is read.
    void Barrier()
    {
        const size_t before = Seen()[m_hWitness].m_Input.size();
        ASSERT_TRUE(ClickAt(m_hWitness, 40, 40));
        ASSERT_TRUE(PumpUntil([&] { return ContainsFrom(Seen()[m_hWitness].m_Input, before, WM_LBUTTONUP); }))
            << "the click on the enabled window never came";
    }
    std::string EditText() const
    {
        char text[64] = {};
        GetWindowTextA(m_Children[eEdit], text, sizeof(text));
        return text;
    }

    struct SMark {
        size_t m_nInput;
        size_t m_nNotified;
        std::string m_sText;
    };
    SMark Mark()
    {
        return SMark{Seen()[Target()].m_Input.size(), Seen()[GetParent(Target())].m_Notified.size(), EditText()};
    }
    bool Arrived(const SMark& mark)
    {
        const SInput& input = GetParam().m_Input;
        return (!input.m_nMessage || ContainsFrom(Seen()[Target()].m_Input, mark.m_nInput, input.m_nMessage)) &&
               (!input.m_nNotified ||
                ContainsFrom(Seen()[GetParent(Target())].m_Notified, mark.m_nNotified, input.m_nNotified)) &&
               (Target() != m_Children[eEdit] || EditText().size() > mark.m_sText.size());
    }
    void ExpectNothingSince(const SMark& mark)
    {
        EXPECT_EQ(Seen()[Target()].m_Input.size(), mark.m_nInput)
            << "the child saw " << Names(Seen()[Target()].m_Input, mark.m_nInput);
        EXPECT_EQ(Seen()[GetParent(Target())].m_Notified.size(), mark.m_nNotified) << "the parent was notified";
        EXPECT_EQ(EditText(), mark.m_sText);
    }
    void ExpectArrives()
    {
        Focus();
        const SMark mark = Mark();
        Send();
        EXPECT_TRUE(PumpUntil([&] { return Arrived(mark); }))
            << "the child saw " << Names(Seen()[Target()].m_Input, mark.m_nInput) << "; the edit holds '"
            << EditText() << "'";
        Barrier();
    }

    HWND m_hOwner = nullptr;
    HWND m_hPanel = nullptr;
    HWND m_hWitness = nullptr;
    HWND m_Children[eChildren] = {};
    CServerWindow m_Server{kOwnerTitle}; // made before the owner
};

// Input made while a window above the child is disabled reaches nothing;
// the child keeps reporting its own enabled state, and takes input again
// once the window is enabled.
TEST_P(CDisabledInputTest, InputMadeWhileDisabledReachesNothing)
{
    ExpectArrives();

    // The focus was given while enabled and is left there.
    Focus();
    EnableWindow(Disabled(), FALSE);
    EXPECT_TRUE(IsWindowEnabled(Target())) << "a child keeps its own state";
    EXPECT_FALSE(IsWindowEnabled(Disabled()));
    const SMark mark = Mark();
    Send();
    Barrier();
    ExpectNothingSince(mark);

    EnableWindow(Disabled(), TRUE);
    ExpectArrives();
}

// Input still waiting in the queue when the window is disabled (a press
// read by the loop of the modal dialog the press before it opened) is not
// handed to the child. Native controls handle their input as it comes.
class CQueuedInputTest : public CDisabledInputTest {};

TEST_P(CQueuedInputTest, InputQueuedBeforeTheDisableIsNotHandedOn)
{
    const SInput& input = GetParam().m_Input;
    ExpectArrives();

    Focus();
    const SMark mark = Mark();
    Send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds());
    MSG msg;
    while (!PeekMessageA(&msg, Target(), input.m_nMessage, input.m_nMessage, PM_NOREMOVE)) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the input never came into the queue";
        usleep(1000);
    }
    EnableWindow(Disabled(), FALSE);
    Barrier();
    ExpectNothingSince(mark);

    EnableWindow(Disabled(), TRUE);
    ExpectArrives();
}

// Every input with each window disabled; only those that wait in the queue.
std::vector<SCase> Cases(bool queuedOnly)
{
    std::vector<SCase> cases;
    for (EDisabled disabled : {eTopLevel, ePanel})
        for (const SInput& input : g_Inputs)
            if (!queuedOnly || input.m_nMessage)
                cases.push_back(SCase{input, disabled});
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<SCase>& info)
{
    return std::string(info.param.m_Input.m_pName) +
           (info.param.m_eDisabled == eTopLevel ? "_TopLevelDisabled" : "_PanelDisabled");
}

INSTANTIATE_TEST_SUITE_P(Inputs, CDisabledInputTest, ::testing::ValuesIn(Cases(false)), CaseName);
INSTANTIATE_TEST_SUITE_P(Inputs, CQueuedInputTest, ::testing::ValuesIn(Cases(true)), CaseName);

} // namespace
