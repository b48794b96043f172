// SDL2 window host: window and context creation, the message loop, key
// messages with the modifier state of their own moment, message boxes.
#include "SdlWindowHost.h"

#include "SdlKeys.h"

#include <FullScreenOpenGL.h>
#include <QorKeyState.h>
#include <QorWin32Gui.h>

#include <cstdint>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace {

// The modifiers of the key message being handled: the key map asks for
// Shift, Control, Alt and Caps Lock as they were when the key went down, as
// Windows answers GetKeyState during a message.
SDL_Keymod g_EventModifiers = KMOD_NONE;

// The high bit of a SHORT marks a key as down, the way GetKeyState reports it; 0x8000 cast to
// SHORT is negative, so a caller testing for a negative state sees a held key.
SHORT HeldBit(bool held)
{
    return held ? static_cast<SHORT>(0x8000) : 0;
}

// This is the key-state source only while a CKeyMessageScope is open. Modifier keys are answered
// from g_EventModifiers and other keys from the default source. A left or right key tests only its
// own side's bit, while the generic key tests either side: with KMOD_LSHIFT alone, VK_SHIFT and
// VK_LSHIFT read as held and VK_RSHIFT does not.
SHORT EventKeyState(int virtualKey)
{
    const SDL_Keymod mod = g_EventModifiers;
    switch (virtualKey) {
    case VK_SHIFT: return HeldBit((mod & KMOD_SHIFT) != 0);
    case VK_LSHIFT: return HeldBit((mod & KMOD_LSHIFT) != 0);
    case VK_RSHIFT: return HeldBit((mod & KMOD_RSHIFT) != 0);
    case VK_CONTROL: return HeldBit((mod & KMOD_CTRL) != 0);
    case VK_LCONTROL: return HeldBit((mod & KMOD_LCTRL) != 0);
    case VK_RCONTROL: return HeldBit((mod & KMOD_RCTRL) != 0);
    case VK_MENU: return HeldBit((mod & KMOD_ALT) != 0);
    case VK_LMENU: return HeldBit((mod & KMOD_LALT) != 0);
    case VK_RMENU: return HeldBit((mod & KMOD_RALT) != 0);
    // Caps Lock reports its lock state in the low bit rather than the held bit, because KMOD_CAPS
    // is SDL's lock flag.
    case VK_CAPITAL: return (mod & KMOD_CAPS) != 0 ? 1 : 0;
    default: break;
    }
    // Other keys: the X server's state, as outside a message.
    QorSetKeyStateSource(nullptr);
    const SHORT state = GetKeyState(virtualKey);
    QorSetKeyStateSource(EventKeyState);
    return state;
}

// While a key message is handled, the modifiers come from the message.
class CKeyMessageScope {
public:
    // The modifiers are stored before the source is installed, so the first query already sees
    // them. The previous source is kept so that nested scopes unwind in order.
    explicit CKeyMessageScope(SDL_Keymod mod)
    {
        g_EventModifiers = mod;
        m_pPrevious = QorSetKeyStateSource(EventKeyState);
    }
    // Restores the source that was active before, which may be null, once the key handler has
    // returned.
    ~CKeyMessageScope() { QorSetKeyStateSource(m_pPrevious); }

private:
    QorKeyStateSource m_pPrevious;
};

// Writes straight to file descriptor 2 and loops, because write may accept only part of the text.
// It stops on an error or a zero-byte write instead of spinning.
void WriteAll(const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(2, text.data() + done, text.size() - done);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

// The window's handle for the window calls is SDL's id of the window, which
// SDL turns back into the window, or into none once it has gone.
HWND HandleOf(SDL_Window* window)
{
    // WindowOf treats 0 as no window, so a handle made here round-trips only while SDL still knows
    // the id.
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(SDL_GetWindowID(window)));
}

SDL_Window* WindowOf(HWND handle)
{
    const uintptr_t id = reinterpret_cast<uintptr_t>(handle);
    // A handle of 0, or one wider than 32 bits, is rejected before SDL is asked. An id whose
    // window was destroyed also gives null from SDL_GetWindowFromID.
    return id != 0 && id <= UINT32_MAX ? SDL_GetWindowFromID(static_cast<Uint32>(id)) : nullptr;
}

// "caption: text" on the error stream, then a box where one can show, tied
// to its owner: above it and placed over it.
int SdlMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    // A null caption or text is replaced first, so neither the concatenation nor the SDL call ever
    // receives a null pointer.
    const std::string safeCaption = caption != nullptr ? caption : "Error";
    const std::string safeText = text != nullptr ? text : "";
    // The line goes to standard error in every case, so the message is still seen without a
    // display.
    WriteAll(safeCaption + ": " + safeText + "\n");
    // A box is tried only while SDL video is initialised. Before Start, or after Shutdown's
    // SDL_Quit, only the error line appears.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
        // The icon nibble (0xF0) of the Windows style picks SDL's flag. For example,
        // MB_ICONERROR|MB_OK gives an error box, and any icon other than error or warning gives an
        // information box.
        if ((type & 0xF0u) == MB_ICONERROR)
            flags = SDL_MESSAGEBOX_ERROR;
        else if ((type & 0xF0u) == MB_ICONWARNING)
            flags = SDL_MESSAGEBOX_WARNING;
        SDL_ShowSimpleMessageBox(flags, safeCaption.c_str(), safeText.c_str(), WindowOf(owner));
    }
    // SDL's simple box has a single button, so a yes/no question is answered IDYES and every other
    // button set IDOK.
    return (type & 0xFu) == MB_YESNO ? IDYES : IDOK;
}

// Maps SDL's buttons to the window's indices: 0 left, 1 middle, 2 right. Other buttons give -1,
// which Dispatch ignores.
int ButtonOf(Uint8 sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_MIDDLE: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    default: return -1;
    }
}

} // namespace

// Shutdown returns at once when the host is not started, so destruction after an explicit Shutdown
// does nothing more.
CSdlWindowHost::~CSdlWindowHost()
{
    Shutdown();
}

bool CSdlWindowHost::Start()
{
    // Video and events are initialised together. On failure m_bStarted stays false, so Shutdown
    // will not call SDL_Quit.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_sError = std::string("no display (") + SDL_GetError() + ")";
        return false;
    }
    // This is set before the driver check, so Shutdown still quits SDL even when the driver is
    // rejected below.
    m_bStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL's stand-in drivers draw nowhere: no display for a demonstration.
    if (driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
        std::strcmp(driver, "evdev") == 0) {
        m_sError = std::string("no display (video driver ") + (driver != nullptr ? driver : "none") + ")";
        return false;
    }
    // From here on, message boxes from the rest of the program go through SdlMessageBox; the other
    // two hooks stay unset. Shutdown clears all three again.
    SQorGuiHooks hooks = {SdlMessageBox, nullptr, nullptr};
    QorSetGuiHooks(hooks);
    return true;
}

// Full screen is wanted only when the mode source has recorded a mode. The window is tried first
// at the asked depth and then at the other one. The first depth SDL accepts is kept in
// m_nWindowBits for ChoosePixelFormat.
bool CSdlWindowHost::CreateWindow(CFullScreenOpenGL& window, int width, int height, int colourBits)
{
    m_pWindow = &window;
    window.SetHost(this);
    SDL_DisplayMode wanted;
    const bool fullScreen = m_Modes.GetWantedMode(wanted);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (fullScreen)
        flags |= SDL_WINDOW_FULLSCREEN;
    // For example, 24 tries 24 then 32, 16 tries 16 then 32, and 32 tries 32 then 16.
    const int depths[2] = {colourBits, colourBits == 32 ? 16 : 32};
    for (int bits : depths) {
        // A 16-bit depth asks for 5-6-5 red, green and blue; any other depth asks for 8 bits each.
        // Blue reuses red's size.
        const int red = bits == 16 ? 5 : 8;
        const int green = bits == 16 ? 6 : 8;
        // Attributes are reset on each attempt so that nothing from the failed try carries over.
        // They must be set before SDL_CreateWindow, because SDL reads them when it makes the
        // OpenGL window.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, red);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        // The window sits at the top left and stays hidden until its mode and message-box owner
        // are in place.
        m_pSdlWindow = SDL_CreateWindow("OpenGL", 0, 0, width, height, flags);
        if (m_pSdlWindow != nullptr) {
            m_nWindowBits = bits;
            break;
        }
        // m_sError keeps only the latest failure's reason. After a later success it still holds
        // that text, but CreateWindow returns true.
        m_sError = std::string("cannot make the window (") + SDL_GetError() + ")";
    }
    if (m_pSdlWindow == nullptr)
        return false;
    // SDL_SetWindowDisplayMode sets the mode the window uses when it is full screen, so the
    // recorded mode takes effect here.
    if (fullScreen)
        SDL_SetWindowDisplayMode(m_pSdlWindow, &wanted);
    // From here LeaveFullScreen acts on this window.
    m_Modes.SetWindow(m_pSdlWindow);
    // The owner of the program's message boxes.
    QorSetMainWindow(HandleOf(m_pSdlWindow));
    SDL_ShowWindow(m_pSdlWindow);
    SDL_RaiseWindow(m_pSdlWindow);
    // No window manager gives the focus under a bare X server.
    SDL_SetWindowInputFocus(m_pSdlWindow);
    // The size SDL actually gave, which full screen can change, becomes the window's first size
    // message.
    int clientWidth = width;
    int clientHeight = height;
    SDL_GetWindowSize(m_pSdlWindow, &clientWidth, &clientHeight);
    window.HandleSize(clientWidth, clientHeight);
    return true;
}

// The order matters here. Full screen is left while the window still exists, and the mode source
// lets go of the window before it is destroyed. The context is released before its window.
void CSdlWindowHost::Shutdown()
{
    if (!m_bStarted)
        return;
    m_Modes.LeaveFullScreen();
    m_Modes.SetWindow(nullptr);
    if (m_Context != nullptr) {
        SDL_GL_MakeCurrent(m_pSdlWindow, nullptr);
        SDL_GL_DeleteContext(m_Context);
        m_Context = nullptr;
    }
    if (m_pSdlWindow != nullptr) {
        // The main window is cleared only when it is still this window, so a handle set elsewhere
        // survives.
        if (QorGetMainWindow() == HandleOf(m_pSdlWindow))
            QorSetMainWindow(nullptr);
        SDL_DestroyWindow(m_pSdlWindow);
        m_pSdlWindow = nullptr;
    }
    SQorGuiHooks none = {nullptr, nullptr, nullptr};
    QorSetGuiHooks(none);
    // SDL_Quit shuts down every SDL subsystem, not only those that Start initialised.
    SDL_Quit();
    m_bStarted = false;
}

// 1 stands for the single format, the window's own. A depth other than the one the window got, or
// no window at all, gives 0.
int CSdlWindowHost::ChoosePixelFormat(int colourBits)
{
    return m_pSdlWindow != nullptr && colourBits == m_nWindowBits ? 1 : 0;
}

// On failure the SDL error goes to standard error and QorDemoExit is called with 1. A new context
// is made current straight away.
bool CSdlWindowHost::CreateContext()
{
    m_Context = m_pSdlWindow != nullptr ? SDL_GL_CreateContext(m_pSdlWindow) : nullptr;
    if (m_Context == nullptr) {
        std::cerr << "FrondelRTDemo: no OpenGL context (" << SDL_GetError() << ")" << std::endl;
        QorDemoExit(1);
    }
    SDL_GL_MakeCurrent(m_pSdlWindow, m_Context);
    return true;
}

// Does nothing before CreateContext or after DeleteContext.
void CSdlWindowHost::MakeCurrent()
{
    if (m_Context != nullptr)
        SDL_GL_MakeCurrent(m_pSdlWindow, m_Context);
}

// The binding is released before the context is deleted. Setting m_Context to null makes a second
// call, and Shutdown's own deletion, do nothing.
void CSdlWindowHost::DeleteContext()
{
    if (m_Context != nullptr) {
        SDL_GL_MakeCurrent(m_pSdlWindow, nullptr);
        SDL_GL_DeleteContext(m_Context);
        m_Context = nullptr;
    }
}

void CSdlWindowHost::SwapBuffers()
{
    if (m_pSdlWindow != nullptr)
        SDL_GL_SwapWindow(m_pSdlWindow);
}

// SDL applies the interval to the current context, so this needs CreateContext first.
void CSdlWindowHost::SetSwapInterval(int interval)
{
    SDL_GL_SetSwapInterval(interval);
}

// Left, top, right and bottom, in the layout of a Windows RECT. For example, a 640×480 window at
// 0,0 gives {0, 0, 640, 480}; with no window all four are 0.
void CSdlWindowHost::GetWindowRect(int rect[4])
{
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    if (m_pSdlWindow != nullptr) {
        SDL_GetWindowPosition(m_pSdlWindow, &x, &y);
        SDL_GetWindowSize(m_pSdlWindow, &w, &h);
    }
    rect[0] = x;
    rect[1] = y;
    rect[2] = x + w;
    rect[3] = y + h;
}

void CSdlWindowHost::ShowCursor(bool show)
{
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void CSdlWindowHost::SetTopmost()
{
    if (m_pSdlWindow != nullptr)
        SDL_SetWindowAlwaysOnTop(m_pSdlWindow, SDL_TRUE);
}

void CSdlWindowHost::SetFocus()
{
    if (m_pSdlWindow != nullptr)
        SDL_SetWindowInputFocus(m_pSdlWindow);
}

// SDL_CaptureMouse keeps mouse events coming while a drag leaves the window.
void CSdlWindowHost::SetCapture(bool capture)
{
    SDL_CaptureMouse(capture ? SDL_TRUE : SDL_FALSE);
}

// Only looks at the queue: SDL_HasEvent and SDL_PEEKEVENT leave every event in place for
// RunMessageLoop to dispatch later. The returned bits tell the caller that a quit or an Escape
// press is waiting.
int CSdlWindowHost::PumpEvents()
{
    SDL_PumpEvents();
    int seen = 0;
    if (SDL_HasEvent(SDL_QUIT))
        seen |= QorHostQuitRequested;
    SDL_Event events[64];
    // The range SDL_WINDOWEVENT to SDL_KEYDOWN takes in window, system-window and key-down events.
    // Only the first 64 are looked at, so an Escape further back is not seen by this call.
    const int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_KEYDOWN);
    for (int i = 0; i < count; ++i) {
        if (events[i].type == SDL_WINDOWEVENT && events[i].window.event == SDL_WINDOWEVENT_CLOSE)
            seen |= QorHostQuitRequested;
        if (events[i].type == SDL_KEYDOWN && events[i].key.keysym.sym == SDLK_ESCAPE)
            seen |= QorHostEscapeQueued;
    }
    return seen;
}

// Reads SDL's current button state, not the event's, and turns SDL's bits into the QOR_MK_ flags
// that the window handlers take.
unsigned CSdlWindowHost::HeldButtons() const
{
    const Uint32 state = SDL_GetMouseState(nullptr, nullptr);
    unsigned held = 0;
    if ((state & SDL_BUTTON(SDL_BUTTON_LEFT)) != 0)
        held |= QOR_MK_LBUTTON;
    if ((state & SDL_BUTTON(SDL_BUTTON_MIDDLE)) != 0)
        held |= QOR_MK_MBUTTON;
    if ((state & SDL_BUTTON(SDL_BUTTON_RIGHT)) != 0)
        held |= QOR_MK_RBUTTON;
    return held;
}

// Returns false only for a quit or a close request, with exitCode 0. Every other event, handled or
// not, returns true. m_pWindow must already be set by CreateWindow.
bool CSdlWindowHost::Dispatch(const SDL_Event& event, int& exitCode)
{
    CFullScreenOpenGL& window = *m_pWindow;
    switch (event.type) {
    case SDL_QUIT:
        exitCode = 0;
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            exitCode = 0;
            return false;
        }
        // A size change goes straight to the window. An exposure only marks a paint, which
        // RunMessageLoop does once the queue is empty.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            window.HandleSize(event.window.data1, event.window.data2);
        else if (event.window.event == SDL_WINDOWEVENT_EXPOSED)
            m_bPaintPending = true;
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Keys with no virtual-key equivalent (0) are dropped before any scope is opened.
        const int virtualKey = QorVirtualKeyFromSdl(event.key.keysym.sym);
        if (virtualKey == 0)
            return true;
        // During the handler, GetKeyState answers modifiers from this event's mod field. A Shift
        // released between the press and its handling therefore still reads as held.
        CKeyMessageScope scope(static_cast<SDL_Keymod>(event.key.keysym.mod));
        if (event.type == SDL_KEYDOWN)
            window.HandleKeyDown(virtualKey);
        else
            window.HandleKeyUp(virtualKey);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int button = ButtonOf(event.button.button);
        if (button < 0)
            return true;
        if (event.type == SDL_MOUSEBUTTONUP)
            window.HandleButtonUp(button, event.button.x, event.button.y, HeldButtons());
        else if (event.button.clicks == 2 && button != 1)
            window.HandleDoubleClick(button, event.button.x, event.button.y, HeldButtons());
        else
            window.HandleButtonDown(button, event.button.x, event.button.y, HeldButtons());
        return true;
    }
    case SDL_MOUSEMOTION:
        window.HandleMotion(event.motion.x, event.motion.y, HeldButtons());
        return true;
    case SDL_MOUSEWHEEL: {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        // The position comes from SDL's mouse state. Each notch is scaled to Windows' WHEEL_DELTA
        // of 120: one notch up gives 120, and one notch down gives -120.
        window.HandleWheel(x, y, event.wheel.y * 120, HeldButtons());
        return true;
    }
    default:
        return true;
    }
}

// Drains every pending event first, checking after each one for a quit the window posted. OnIdle
// and the pending paint run only once the queue is empty. The result is 0 for an SDL quit or
// close, otherwise the window's quit code.
int CSdlWindowHost::RunMessageLoop()
{
    for (;;) {
        SDL_Event event;
        if (SDL_PollEvent(&event) != 0) {
            int exitCode = 0;
            if (!Dispatch(event, exitCode))
                return exitCode;
            if (m_pWindow->IsQuitPosted())
                return m_pWindow->GetQuitCode();
            continue;
        }
        m_pWindow->OnIdle();
        if (m_bPaintPending) {
            // The flag is cleared before painting, so an Invalidate during HandlePaint asks for
            // another paint on the next idle pass.
            m_bPaintPending = false;
            m_pWindow->HandlePaint();
        }
        if (m_pWindow->IsQuitPosted())
            return m_pWindow->GetQuitCode();
    }
}
