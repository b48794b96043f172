// The demonstration's window class: one OpenGL context, the pixel-format
// choice, window messages turned into virtual callbacks, and the paint cycle
// in which every frame is drawn. A host (SDL2 on screen, a stand-in in tests)
// shows it and feeds it the messages.
#ifndef QOR_FULL_SCREEN_OPENGL_H
#define QOR_FULL_SCREEN_OPENGL_H

#include "DemoInput.h"
#include "WindowHost.h"

// Held-button bits of a mouse message, as Windows sends them.
#define QOR_MK_LBUTTON 0x0001u
#define QOR_MK_RBUTTON 0x0002u
#define QOR_MK_MBUTTON 0x0010u

// Ends the process with that code; tests install a hook that throws instead.
typedef void (*QorExitFunction)(int code);
[[noreturn]] void QorDemoExit(int code);
QorExitFunction QorSetDemoExit(QorExitFunction exitFunction);

class CFullScreenOpenGL {
public:
    CFullScreenOpenGL();
    virtual ~CFullScreenOpenGL();
    CFullScreenOpenGL(const CFullScreenOpenGL&) = delete;
    CFullScreenOpenGL& operator=(const CFullScreenOpenGL&) = delete;

    // Where windows constructed afterwards take their display modes from
    // (the program's SDL2 modes); none set: no modes, no change. The source
    // must outlive the windows.
    static void SetModeSource(CQorModeSource* source);

    // Process-wide settings read by the pixel-format choice.
    static void SetColourDepth(int bits);
    static int GetColourDepth();
    static void SetDoubleBuffer(bool on);
    static bool GetDoubleBuffer();

    void SetHost(CQorWindowHost* host) { m_pHost = host; }
    CQorWindowHost* GetHost() const { return m_pHost; }

    // Message handlers (the message map); positions in message coordinates
    // (y counted down from the top), held buttons as QOR_MK_ bits.
    void HandleSize(int width, int height);
    void HandlePaint();
    void HandleButtonDown(int button, int x, int y, unsigned held);
    void HandleButtonUp(int button, int x, int y, unsigned held);
    void HandleDoubleClick(int button, int x, int y, unsigned held);
    void HandleMotion(int x, int y, unsigned held);
    void HandleWheel(int x, int y, int delta, unsigned held);
    void HandleKeyDown(int virtualKey);
    void HandleKeyUp(int virtualKey);
    void HandleDestroy();

    // A quit message posted by a callback, read by the message loop.
    bool IsQuitPosted() const { return m_bQuitPosted; }
    int GetQuitCode() const { return m_nQuitCode; }
    void PostQuit(int code);

    bool IsInitialised() const { return m_bInitialised; }
    int GetClientWidth() const { return m_nClientWidth; }
    int GetClientHeight() const { return m_nClientHeight; }
    bool IsMouseCaptured() const { return m_bMouseCaptured; }
    const CMouseState& GetMouseState() const { return m_MouseState; }
    CQorResolutionChanger& GetResolutionChanger() { return m_ResolutionChanger; }

    float m_fAspect = 2.35f;

    // Callbacks, in the order the derived classes replace them.
    virtual void OnUninitialize() {}
    virtual void OnMouseDoubleClick(CMouseState) {}
    virtual void OnMouseUp(CMouseState) {}
    virtual void OnMouseWheel(CMouseState, int) {}
    virtual void OnNcPaint() {}
    virtual void AfterSwap() {}
    virtual void Draw();
    virtual void Initialize() {}
    virtual void OnMouseDown(CMouseState) {}
    virtual void OnResize(int, int) {}
    virtual void OnKey(CKeyState);
    virtual void OnIdle();
    virtual void OnMouseMotion(CMouseState, int, int) {}

    virtual void CreateContext();
    virtual void DestroyContext();
    virtual void SetupPixelFormat();

protected:
    void EnsureContext();
    void SetHeldButtons(unsigned held);
    int FlipY(int y) const { return m_nClientHeight - y; }

    bool m_bMouseCaptured = false;
    bool m_bContext = false;
    bool m_bInitialised = false;
    CMouseState m_MouseState;
    int m_nClientHeight = 0;
    int m_nClientWidth = 0;
    CKeyMap m_KeyMap;
    CQorResolutionChanger m_ResolutionChanger;
    CQorWindowHost* m_pHost = nullptr;
    bool m_bQuitPosted = false;
    int m_nQuitCode = 0;
};

#endif
