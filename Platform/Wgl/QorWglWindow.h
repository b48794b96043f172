// What the OpenGL calls need of a window layer's window: a drawable of one
// GLX frame-buffer configuration over the window's client area, made at
// once (realised, even while the window is not shown).
#ifndef QOR_WGL_WINDOW_H
#define QOR_WGL_WINDOW_H

class IQorGLWindow {
public:
    virtual ~IQorGLWindow() = default;
    // Puts a drawable of the configuration (its GLX_FBCONFIG_ID) over the
    // client area; false when the window layer cannot.
    virtual bool AttachGL(int configId) = 0;
    // The configuration attached, 0 for none.
    virtual int AttachedConfig() const = 0;
    // The X window to make contexts current on, 0 until attached.
    virtual unsigned long Drawable() = 0;
    // The X display the window layer's toolkit talks to (a Display*).
    virtual void* XDisplay() = 0;
    // The client area's size in pixels.
    virtual void ClientSize(int& width, int& height) = 0;
};

#endif
