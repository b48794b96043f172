// What the demonstration's window needs from whatever shows it: the SDL2
// program host on screen, a plain stand-in in tests on a headless context.
#ifndef QOR_WINDOW_HOST_H
#define QOR_WINDOW_HOST_H

// What PumpEvents saw waiting in the queue.
enum EQorHostEvents { QorHostQuitRequested = 1, QorHostEscapeQueued = 2 };

class CQorWindowHost {
public:
    virtual ~CQorWindowHost() = default;

    // A pixel-format index for that colour depth (RGB 8/8/8, or 5/6/5 at 16
    // bits, depth 24, double buffer, no accumulation), 0 when none.
    virtual int ChoosePixelFormat(int colourBits) = 0;
    // Creates the OpenGL context and makes it current; false on failure.
    virtual bool CreateContext() = 0;
    virtual void MakeCurrent() = 0;
    virtual void DeleteContext() = 0;
    virtual void SwapBuffers() = 0;
    virtual void SetSwapInterval(int interval) = 0;
    // Asks for one more paint (the next frame).
    virtual void Invalidate() = 0;
    // Window rectangle in screen coordinates: left, top, right, bottom.
    virtual void GetWindowRect(int rect[4]) = 0;
    virtual void ShowCursor(bool show) = 0;
    virtual void SetTopmost() = 0;
    virtual void SetFocus() = 0;
    virtual void SetCapture(bool capture) = 0;
    // Reads pending window-system events into the queue without handling
    // them; EQorHostEvents bits for a quit request and an Escape press
    // waiting there.
    virtual int PumpEvents() = 0;
};

#endif
