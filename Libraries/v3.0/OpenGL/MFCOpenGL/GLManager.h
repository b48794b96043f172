// CGLManager: the one process-wide registry of the OpenGL controls'
// contexts. Contexts without a window type share display lists with the
// first one; controls of one window type draw with one context; animation
// by idle time; swaps collected into one wglSwapMultipleBuffers call.
#ifndef QOR_GL_MANAGER_H
#define QOR_GL_MANAGER_H

#include "QorWgl.h"

class CGLControl;
struct SGLManagerImpl;

class CGLManager {
public:
    CGLManager();
    ~CGLManager();
    CGLManager(const CGLManager&) = delete;
    CGLManager& operator=(const CGLManager&) = delete;

    // Registers the control's context; returns the context it draws with.
    HGLRC AddContext(HGLRC context, CGLControl* control, int windowType, int pixelFormat);
    // Hands a control's context back; a control the manager does not know
    // changes nothing.
    void DeleteContext(HGLRC context, CGLControl* control);
    bool DoesWindowExistOfType(int windowType);
    int GetPixelFormat(int windowType);
    // The control's record loses its control (its destructor calls this).
    void ForgetControl(CGLControl* control);

    bool IdleProcess();
    void UseIdleProcessing();
    void UseTimers();
    bool IsUsingIdleProcessing();
    void SetHardwareAccel(bool on);
    bool IsUsingHardwareAccel();
    void RequestBuffers(bool alpha, bool stencil);
    bool IsRequestingAlpha();
    bool IsRequestingStencil();

    void SetSwapMultiple(bool on);
    bool IsSwapMultiple();
    void AddToSwapQueue(HDC dc);
    void Swap();
    // Entries waiting in the swap queue.
    int GetQueuedSwaps();

    void SetLowPriorityAnimation(bool on);
    bool IsLowPriorityAnimation();

    bool IsNoRedrawWindowOnExposeSupported();
    void SetNoRedrawWindowOnExpose(bool on);
    bool IsNoRedrawWindowOnExposeEnabled();
    void ToggleNoRedrawWindowOnExpose();

    // Deletes every context once, the first one included, and empties the registry.
    void Reset();

    // Read back by tests.
    HGLRC GetFirstContext();
    int GetNumContexts();

private:
    SGLManagerImpl* m_pImpl;
};

CGLManager* GetGLManager();

#endif
