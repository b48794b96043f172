// The gradient clear and its buffer region.
#include "GLClear.h"

#include "QorOpenGLExtensions.h"
#include "QorWgl.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

// State shared by every copy of one CGLClear, with m_nCopies counting those copies. A size of -1
// means no region has been saved yet.
struct SGLClearImpl {
    bool m_bRegions = false;
    // Region support is probed on the first Draw only, and every later Draw reuses that answer.
    bool m_bFirst = true;
    void* m_hRegion = nullptr;
    int32_t m_nWidth = -1;
    int32_t m_nHeight = -1;
    int m_nCopies = 1;
};

CGLClear::CGLClear() : m_pImpl(new SGLClearImpl()) {}

CGLClear::CGLClear(const CGLClear& other) : m_pImpl(other.m_pImpl)
{
    ++m_pImpl->m_nCopies;
}

CGLClear& CGLClear::operator=(const CGLClear& other)
{
    // Assigning a copy that already shares the same state skips Release, which would otherwise
    // drop the count and could free state that is still in use.
    if (m_pImpl != other.m_pImpl) {
        Release();
        m_pImpl = other.m_pImpl;
        ++m_pImpl->m_nCopies;
    }
    return *this;
}

CGLClear::~CGLClear()
{
    Release();
}

void CGLClear::Release()
{
    // Only the last copy deletes the buffer region and the shared state.
    if (--m_pImpl->m_nCopies > 0)
        return;
    if (m_pImpl->m_hRegion && wglDeleteBufferRegionARB)
        wglDeleteBufferRegionARB(m_pImpl->m_hRegion);
    delete m_pImpl;
    m_pImpl = nullptr;
}

bool CGLClear::UsesBufferRegions() const { return m_pImpl->m_bRegions; }

void CGLClear::GetRegionSize(int& width, int& height) const
{
    width = m_pImpl->m_nWidth;
    height = m_pImpl->m_nHeight;
}

void CGLClear::Draw(int width, int height)
{
    if (m_pImpl->m_bFirst) {
        m_pImpl->m_bFirst = false;
        m_pImpl->m_bRegions = QorULoadBufferRegion();
    }
    // Without region support or the create and restore entry points, the clear is a plain colour
    // clear with no gradient.
    if (!m_pImpl->m_bRegions || !wglCreateBufferRegionARB || !wglRestoreBufferRegionARB) {
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    HDC dc = wglGetCurrentDC();
    // A region saved at the same width and height is restored instead of redrawn. A change in
    // either dimension deletes the old region and draws the gradient anew.
    if (m_pImpl->m_hRegion && width == m_pImpl->m_nWidth && height == m_pImpl->m_nHeight) {
        std::fputs("Restore\t", stderr);
        if (!wglRestoreBufferRegionARB(m_pImpl->m_hRegion, 0, 0, width, height, 0, 0))
            std::fputs("failure\n", stderr);
        else
            std::fprintf(stderr, "success\t%p\t%p\n", m_pImpl->m_hRegion, static_cast<void*>(dc));
        return;
    }
    if (m_pImpl->m_hRegion)
        wglDeleteBufferRegionARB(m_pImpl->m_hRegion);
    m_pImpl->m_hRegion =
        wglCreateBufferRegionARB(reinterpret_cast<QorDeviceContextHandle*>(dc), 0, WGL_BACK_COLOR_BUFFER_BIT_ARB);
    std::fprintf(stderr, "Draw\t%p\n", static_cast<void*>(dc));
    m_pImpl->m_nWidth = width;
    m_pImpl->m_nHeight = height;
    // The enable, transform, lighting and polygon state and both matrices are pushed, so the
    // caller's settings return once the quad is drawn.
    glPushAttrib(GL_ENABLE_BIT | GL_TRANSFORM_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    // The unit-square projection makes the quad fill the viewport. Smooth shading blends the
    // darker top edge into the lighter bottom edge.
    gluOrtho2D(0, 1, 0, 1);
    glBegin(GL_QUADS);
    glColor4f(0.1294f, 0.06666f, 0.04f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glColor4f(0.54f, 0.4745f, 0.298f, 1.0f);
    glVertex2f(1.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    // The gradient is finished in the back buffer before it is saved, so the region copies the
    // completed image.
    glFinish();
    glFlush();
    std::fputs("Save\t", stderr);
    if (!m_pImpl->m_hRegion || !wglSaveBufferRegionARB(m_pImpl->m_hRegion, 0, 0, width, height))
        std::fputs("failure\n", stderr);
    else
        std::fprintf(stderr, "success\t%p\n", m_pImpl->m_hRegion);
}
