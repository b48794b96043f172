// The own-context scope and the texture name bound to its context.
#include "OwnContext.h"

#include <GL/gl.h>

// The caller's context and DC are captured before BeginGL switches, so the destructor can put them
// back.
CQorOwnContext::CQorOwnContext(CQorOpenGLWnd& window)
    : m_hPrevious(wglGetCurrentContext()), m_hPreviousDC(wglGetCurrentDC())
{
    window.BeginGL();
}

CQorOwnContext::~CQorOwnContext()
{
    // If the pair is already back, no switch is made.
    if (wglGetCurrentContext() == m_hPrevious && wglGetCurrentDC() == m_hPreviousDC)
        return;
    // If the caller had no context, or it cannot be restored, the scope leaves no context current
    // rather than the window's.
    if (!m_hPrevious || !wglMakeCurrent(m_hPreviousDC, m_hPrevious))
        wglMakeCurrent(nullptr, nullptr);
}

bool CQorOwnContext::HasContext() const { return wglGetCurrentContext() != nullptr; }

void CQorOwnTexture::Adopt(unsigned name)
{
    m_nName = name;
    // A zero name records no context, so Live and Release do nothing for it.
    m_hContext = name ? wglGetCurrentContext() : nullptr;
}

unsigned CQorOwnTexture::Live() const
{
    if (!m_nName || !m_hContext || wglGetCurrentContext() != m_hContext)
        return 0;
    // A name already deleted in this context reads as 0.
    return glIsTexture(m_nName) ? m_nName : 0;
}

void CQorOwnTexture::Release()
{
    if (m_nName && m_hContext && wglGetCurrentContext() == m_hContext) {
        GLuint name = m_nName;
        glDeleteTextures(1, &name);
    }
    Forget();
}

void CQorOwnTexture::Forget()
{
    m_nName = 0;
    m_hContext = nullptr;
}
