// The demonstration's window on SDL2: the borderless "OpenGL" window at the
// top left, its OpenGL context, the message loop that turns SDL events into
// the window's messages, and message boxes. The only place that knows SDL.
#ifndef QOR_SDL_WINDOW_HOST_H
#define QOR_SDL_WINDOW_HOST_H

#include "SdlModeSource.h"

#include <WindowHost.h>

#include <SDL.h>

#include <string>

class CFullScreenOpenGL;

class CSdlWindowHost : public CQorWindowHost {
public:
    explicit CSdlWindowHost(CSdlModeSource& modes) : m_Modes(modes) {}
    ~CSdlWindowHost() override;

    // SDL's video; false (reason in GetError) without a display.
    bool Start();
    // Shows the window for that client size; false (reason in GetError)
    // when no window can be made at either colour depth.
    bool CreateWindow(CFullScreenOpenGL& window, int width, int height, int colourBits);
    const std::string& GetError() const { return m_sError; }
    // Messages to the window until a quit; returns the exit code.
    int RunMessageLoop();
    // Puts the desktop back and closes SDL; safe to call twice.
    void Shutdown();

    int ChoosePixelFormat(int colourBits) override;
    bool CreateContext() override;
    void MakeCurrent() override;
    void DeleteContext() override;
    void SwapBuffers() override;
    void SetSwapInterval(int interval) override;
    void Invalidate() override { m_bPaintPending = true; }
    void GetWindowRect(int rect[4]) override;
    void ShowCursor(bool show) override;
    void SetTopmost() override;
    void SetFocus() override;
    void SetCapture(bool capture) override;
    int PumpEvents() override;

private:
    bool Dispatch(const SDL_Event& event, int& exitCode);
    unsigned HeldButtons() const;

    CSdlModeSource& m_Modes;
    CFullScreenOpenGL* m_pWindow = nullptr;
    SDL_Window* m_pSdlWindow = nullptr;
    SDL_GLContext m_Context = nullptr;
    int m_nWindowBits = 0;
    bool m_bPaintPending = true;
    bool m_bStarted = false;
    std::string m_sError;
};

#endif
