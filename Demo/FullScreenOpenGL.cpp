// The window class: paint cycle, pixel-format trace, input forwarding.
#include "FullScreenOpenGL.h"

#include <GL/gl.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// These are shared by every window in the process and are read only when a pixel format is chosen.
int g_nColourDepth = 32;
bool g_bDoubleBuffer = true;

[[noreturn]] void ExitProcess(int code)
{
    std::exit(code);
}

// This is the hook that QorDemoExit calls; QorSetDemoExit replaces it.
QorExitFunction g_pExit = ExitProcess;

} // namespace

void QorDemoExit(int code)
{
    // A hook that throws leaves through its exception, so the process does not end.
    g_pExit(code);
    // An exit hook must not return; end here if one does.
    std::exit(code);
}

// A null hook restores the default. The previous hook is returned so a caller can put it back.
QorExitFunction QorSetDemoExit(QorExitFunction exitFunction)
{
    QorExitFunction previous = g_pExit;
    g_pExit = exitFunction != nullptr ? exitFunction : ExitProcess;
    return previous;
}

namespace {

// No modes and no changes: the window keeps the desktop's mode.
class CNoModeSource : public CQorModeSource {
public:
    // EnumMode refuses index 0, so the changer sees an empty list. ChangeMode accepts only a null
    // mode, which is the request to restore the desktop.
    bool EnumMode(DWORD, DEVMODEA&) override { return false; }
    LONG ChangeMode(DEVMODEA* mode, DWORD) override { return mode == nullptr ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE; }
};

CQorModeSource* g_pModeSource = nullptr;

CQorModeSource& ModeSource()
{
    // The object is made on first use and lives to the end of the process, so the changer's
    // reference stays valid.
    static CNoModeSource s_NoModes;
    return g_pModeSource != nullptr ? *g_pModeSource : s_NoModes;
}

} // namespace

// Only the constructor reads this, so windows made earlier keep the source they already had.
void CFullScreenOpenGL::SetModeSource(CQorModeSource* source)
{
    g_pModeSource = source;
}

CFullScreenOpenGL::CFullScreenOpenGL() : m_ResolutionChanger(ModeSource()) {}

CFullScreenOpenGL::~CFullScreenOpenGL() = default;

void CFullScreenOpenGL::SetColourDepth(int bits) { g_nColourDepth = bits; }
int CFullScreenOpenGL::GetColourDepth() { return g_nColourDepth; }
void CFullScreenOpenGL::SetDoubleBuffer(bool on) { g_bDoubleBuffer = on; }
bool CFullScreenOpenGL::GetDoubleBuffer() { return g_bDoubleBuffer; }

void CFullScreenOpenGL::PostQuit(int code)
{
    m_bQuitPosted = true;
    m_nQuitCode = code;
}

void CFullScreenOpenGL::Draw()
{
    // The default frame clears the whole buffer to red.
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void CFullScreenOpenGL::OnKey(CKeyState)
{
    // By default, any key quits with code 0.
    PostQuit(0);
}

void CFullScreenOpenGL::OnIdle()
{
    // This asks the host for a repaint, which leads to the next HandlePaint.
    if (m_pHost != nullptr)
        m_pHost->Invalidate();
}

void CFullScreenOpenGL::SetupPixelFormat()
{
    const std::string hashes(44, '#');
    std::cerr << hashes << "\n"
              << "SetupPixelFormat = " << g_nColourDepth << "\t" << (g_bDoubleBuffer ? 1 : 0) << "\n"
              << hashes << std::endl;
    // A failed 32-bit choice retries at 16, and any other failed depth retries at 32 (24 then 32,
    // for example). Without a host, or when both tries fail, the printed index is 0. The
    // double-buffer setting is only printed.
    int index = 0;
    if (m_pHost != nullptr) {
        index = m_pHost->ChoosePixelFormat(g_nColourDepth);
        if (index == 0)
            index = m_pHost->ChoosePixelFormat(g_nColourDepth == 32 ? 16 : 32);
    }
    std::cerr << "Standard Pixelformat = " << index << std::endl;
}

void CFullScreenOpenGL::CreateContext()
{
    SetupPixelFormat();
    // The result is not checked: a failed context shows as a window that
    // draws nothing (the program host refuses to start without one).
    if (m_pHost != nullptr)
        m_pHost->CreateContext();
    // The context is marked as made even when there is no host, so EnsureContext does not retry on
    // every message.
    m_bContext = true;
}

void CFullScreenOpenGL::DestroyContext()
{
    if (m_bContext) {
        if (m_pHost != nullptr)
            m_pHost->SetFocus();
        // OnUninitialize runs before the host deletes the context, so derived classes can release
        // their GL objects while it still exists.
        EnsureContext();
        OnUninitialize();
        if (m_pHost != nullptr)
            m_pHost->DeleteContext();
        m_bContext = false;
    }
}

void CFullScreenOpenGL::EnsureContext()
{
    if (!m_bContext)
        CreateContext();
}

void CFullScreenOpenGL::HandleSize(int width, int height)
{
    // Before the first paint the size is only stored; HandlePaint applies it then.
    m_nClientWidth = width;
    m_nClientHeight = height;
    if (m_bInitialised) {
        EnsureContext();
        glViewport(0, 0, width, height);
        OnResize(width, height);
    }
}

void CFullScreenOpenGL::HandlePaint()
{
    // On the first paint, the viewport and OnResize come before Initialize. m_bInitialised is set
    // before Initialize, so a resize during Initialize reaches OnResize.
    if (!m_bInitialised) {
        EnsureContext();
        glViewport(0, 0, m_nClientWidth, m_nClientHeight);
        OnResize(m_nClientWidth, m_nClientHeight);
        m_bInitialised = true;
        Initialize();
    }
    EnsureContext();
    Draw();
    // Each frame runs Draw, shows the result, then calls AfterSwap.
    if (m_pHost != nullptr)
        m_pHost->SwapBuffers();
    AfterSwap();
}

void CFullScreenOpenGL::SetHeldButtons(unsigned held)
{
    // Each button's state comes from its own bit. For example, held 0x0012 gives middle and right
    // down, and left up.
    m_MouseState.SetButtonDown(CMouseState::LEFT, (held & QOR_MK_LBUTTON) != 0);
    m_MouseState.SetButtonDown(CMouseState::MIDDLE, (held & QOR_MK_MBUTTON) != 0);
    m_MouseState.SetButtonDown(CMouseState::RIGHT, (held & QOR_MK_RBUTTON) != 0);
}

void CFullScreenOpenGL::HandleButtonDown(int button, int x, int y, unsigned held)
{
    // Any press starts capture; HandleButtonUp ends it.
    m_bMouseCaptured = true;
    // Message y counts from the top and callbacks count from the bottom. With a height of 600, y
    // 100 becomes 500.
    CPoint point(x, FlipY(y));
    m_MouseState.SetCoords(point);
    m_MouseState.SetEventButton(static_cast<CMouseState::EMouseButtonType>(button));
    SetHeldButtons(held);
    if (m_pHost != nullptr) {
        m_pHost->SetFocus();
        m_pHost->SetCapture(true);
    }
    EnsureContext();
    OnMouseDown(m_MouseState);
}

void CFullScreenOpenGL::HandleButtonUp(int button, int x, int y, unsigned held)
{
    CPoint point(x, FlipY(y));
    m_MouseState.SetCoords(point);
    m_MouseState.SetEventButton(static_cast<CMouseState::EMouseButtonType>(button));
    SetHeldButtons(held);
    // OnMouseUp follows only a press that started capture. Capture ends only when no button is
    // held, so releasing one of two held buttons keeps it.
    if (m_bMouseCaptured) {
        EnsureContext();
        OnMouseUp(m_MouseState);
    }
    if ((held & (QOR_MK_LBUTTON | QOR_MK_MBUTTON | QOR_MK_RBUTTON)) == 0) {
        if (m_pHost != nullptr)
            m_pHost->SetCapture(false);
        m_bMouseCaptured = false;
    }
}

void CFullScreenOpenGL::HandleDoubleClick(int button, int x, int y, unsigned held)
{
    CPoint point(x, FlipY(y));
    m_MouseState.SetCoords(point);
    m_MouseState.SetEventButton(static_cast<CMouseState::EMouseButtonType>(button));
    SetHeldButtons(held);
    if (m_pHost != nullptr)
        m_pHost->SetFocus();
    EnsureContext();
    OnMouseDoubleClick(m_MouseState);
}

void CFullScreenOpenGL::HandleMotion(int x, int y, unsigned held)
{
    const int flippedY = FlipY(y);
    // Deltas are taken against the last stored position in flipped coordinates, so moving up the
    // screen gives a positive dy.
    const int dx = x - m_MouseState.GetX();
    const int dy = flippedY - m_MouseState.GetY();
    CPoint point(x, flippedY);
    m_MouseState.SetCoords(point);
    // A motion event belongs to no button.
    m_MouseState.SetEventButton(CMouseState::NONE);
    SetHeldButtons(held);
    EnsureContext();
    OnMouseMotion(m_MouseState, dx, dy);
}

void CFullScreenOpenGL::HandleWheel(int x, int y, int delta, unsigned held)
{
    // The event button stays as the last press or release set it.
    SetHeldButtons(held);
    CPoint point(x, FlipY(y));
    m_MouseState.SetCoords(point);
    EnsureContext();
    OnMouseWheel(m_MouseState, delta);
}

void CFullScreenOpenGL::HandleKeyDown(int virtualKey)
{
    unsigned char code = 0;
    m_KeyMap.KeyDown(virtualKey, code);
    // The lock keys give no character and no callback.
    if (code == 255)
        return;
    CKeyState key;
    key.SetKeyAsChar(code);
    EnsureContext();
    OnKey(key);
}

void CFullScreenOpenGL::HandleKeyUp(int virtualKey)
{
    unsigned char code = 0;
    // Only the key map's state changes; no callback is made on release.
    m_KeyMap.KeyUp(virtualKey, code);
}

void CFullScreenOpenGL::HandleDestroy()
{
    // The context is released through DestroyContext, which calls OnUninitialize first.
    DestroyContext();
}
