// Texture engine and bitmap text costs under a headless context: the first
// bind of textures the cache already holds, and a frame of bitmap text.
#include "QorBitmapText.h"
#ifndef QOR_BENCH_NO_TEXTURE_ENGINE
#include "QorTexture.h"
#endif

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A surfaceless EGL context with a pbuffer, made current once for the run.
bool MakeHeadlessContext(int width, int height)
{
    static bool made = false;
    if (made)
        return true;
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    auto getDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getDisplay)
        return false;
    EGLDisplay display = getDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor) || !eglBindAPI(EGL_OPENGL_API))
        return false;
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                    EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1)
        return false;
    const EGLint surfaceAttribs[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttribs);
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, nullptr);
    made = surface != EGL_NO_SURFACE && context != EGL_NO_CONTEXT &&
           eglMakeCurrent(display, surface, surface, context) == EGL_TRUE;
    return made;
}

const int g_nWidth = 1024;
const int g_nHeight = 768;

#ifndef QOR_BENCH_NO_TEXTURE_ENGINE
// 100 small Targa files in a search folder, loaded once so the cache holds them.
std::vector<std::string> PrepareCachedTextures()
{
    static std::vector<std::string> names;
    if (!names.empty())
        return names;
    char folderTemplate[] = "/tmp/qor-texture-bench-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder)
        return names;
    std::string pixels(16 * 16 * 3, '\x40');
    for (int i = 0; i < 100; ++i) {
        std::string name = "Texture" + std::to_string(i) + ".tga";
        std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
        const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 16, 0, 24, 0};
        out.write(reinterpret_cast<const char*>(header), sizeof(header));
        out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
        names.push_back("..\\Data\\Textures\\" + name);
    }
    CQorTexture::AppendPath(folder);
    for (const std::string& name : names) {
        CQorTexture texture(name);
        texture.Bind();
    }
    return names;
}

void BM_FirstBindOfCachedTextures(benchmark::State& state)
{
    if (!MakeHeadlessContext(g_nWidth, g_nHeight)) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    std::vector<std::string> names = PrepareCachedTextures();
    if (names.size() != 100) {
        state.SkipWithError("fixture textures not made");
        return;
    }
    for (auto _ : state) {
        // New objects: each first bind searches and is served from the cache.
        for (const std::string& name : names) {
            CQorTexture texture(name);
            texture.Bind();
            benchmark::DoNotOptimize(texture.GetTextureIndex());
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_FirstBindOfCachedTextures)->Unit(benchmark::kMicrosecond);
#endif

void BM_BitmapTextFrame(benchmark::State& state)
{
    if (!MakeHeadlessContext(g_nWidth, g_nHeight)) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    glViewport(0, 0, g_nWidth, g_nHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1, 0, 1, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    CQorBitmapText text;
    text.SetSize(8);
    text.SetColor(1, 1, 1, 1);
    text.SetAlignType(CQorGLTextBase::TopLeft);
    // 100 lines of 100 characters: 10,000 characters a frame.
    std::string line;
    for (int i = 0; i < 100; ++i)
        line.push_back(static_cast<char>('!' + i % 94));
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        for (int row = 0; row < 100; ++row)
            text.Draw(line, 0.01f, 1.0f - row * 0.01f, 0.0f);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_BitmapTextFrame)->Unit(benchmark::kMillisecond);

} // namespace
