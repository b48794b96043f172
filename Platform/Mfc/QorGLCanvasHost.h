// OpenGL on any window: a toolkit GL canvas of exactly one GLX configuration
// laid over the window's client area, kept at its size, realised at once
// (also on a window never shown), with its input and paint going to the
// window as if they were its own. Internal to the window layer.
#ifndef QOR_GL_CANVAS_HOST_H
#define QOR_GL_CANVAS_HOST_H

#include "QorWglWindow.h"
#include "QorWinWindows.h"

class wxGLCanvas;

class CQorGLCanvasHost : public IQorGLWindow {
public:
    explicit CQorGLCanvasHost(HWND window) : m_hWnd(window) {}
    ~CQorGLCanvasHost() override;

    bool AttachGL(int configId) override;
    int AttachedConfig() const override { return m_nConfig; }
    unsigned long Drawable() override;
    void* XDisplay() override;
    void ClientSize(int& width, int& height) override;

    // Follows the window's client area.
    void Layout();
    // Shows the canvas again after the window was hidden and shown.
    void Refresh();
    void Detach();

private:
    HWND m_hWnd;
    int m_nConfig = 0;
    wxGLCanvas* m_pCanvas = nullptr;
};

// The GL side of a window, made on first request; null for a stale handle.
IQorGLWindow* QorGLWindowOf(HWND window);

#endif
