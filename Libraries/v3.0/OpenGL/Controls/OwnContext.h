// Texture work in a window's own rendering context: a scope that makes the
// window's context current and gives the caller's back when it ends (also
// when the work throws), and a texture name that remembers the context it
// was made in, so that it is never bound or deleted in another.
#ifndef QOR_OWN_CONTEXT_H
#define QOR_OWN_CONTEXT_H

#include "QorOpenGLWnd.h"

class CQorOwnContext {
public:
    // A window without a context of its own (not created yet) leaves the
    // caller's context current, and the work runs there.
    explicit CQorOwnContext(CQorOpenGLWnd& window);
    ~CQorOwnContext();
    CQorOwnContext(const CQorOwnContext&) = delete;
    CQorOwnContext& operator=(const CQorOwnContext&) = delete;

    // Whether any context is current for the work.
    bool HasContext() const;

private:
    HGLRC m_hPrevious;
    HDC m_hPreviousDC;
};

class CQorOwnTexture {
public:
    unsigned Get() const { return m_nName; }
    // A name just made in the current context.
    void Adopt(unsigned name);
    // The name when it belongs to the current context and is a texture
    // there; 0 otherwise.
    unsigned Live() const;
    // Deletes the texture when its context is current and forgets the name
    // in any case (a context that is gone took its textures with it).
    void Release();
    // The context is about to go: forget the name without deleting.
    void Forget();

private:
    unsigned m_nName = 0;
    HGLRC m_hContext = nullptr;
};

#endif
