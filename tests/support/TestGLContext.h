// A headless OpenGL context for gl tests: EGL on Mesa's surfaceless platform,
// desktop OpenGL compatibility profile, a pbuffer surface, software renderer.
#ifndef QOR_TEST_GL_CONTEXT_H
#define QOR_TEST_GL_CONTEXT_H

#include <string>

class CTestGLContext {
public:
    // Creates the context and makes it current; check IsValid or GetError.
    explicit CTestGLContext(int width = 64, int height = 64);
    ~CTestGLContext();
    CTestGLContext(const CTestGLContext&) = delete;
    CTestGLContext& operator=(const CTestGLContext&) = delete;

    bool IsValid() const { return m_bValid; }
    const std::string& GetError() const { return m_sError; }
    bool MakeCurrent();
    void ReleaseCurrent();
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }

private:
    void* m_pDisplay = nullptr;
    void* m_pSurface = nullptr;
    void* m_pContext = nullptr;
    int m_nWidth;
    int m_nHeight;
    bool m_bValid = false;
    std::string m_sError;
};

// Fails the current test when no context could be made, so a broken set-up
// never passes as skipped.
#define QOR_REQUIRE_GL_CONTEXT(ctx)                                            \
    ASSERT_TRUE((ctx).IsValid()) << "headless OpenGL context: " << (ctx).GetError()

#endif
