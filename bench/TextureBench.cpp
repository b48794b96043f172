// Texture engine and bitmap text costs under a headless context: the first
// bind of textures the cache already holds, and a frame of bitmap text.
#include "QorBitmapText.h"
#ifndef QOR_BENCH_NO_TEXTURE_ENGINE
#include "QorTexture.h"
#endif

#include "TestGLContext.h"
#include "TestTempDir.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const int g_nWidth = 1024;
const int g_nHeight = 768;

// The headless context, made once and kept current for the run.
bool MakeHeadlessContext()
{
    static CTestGLContext context(g_nWidth, g_nHeight);
    return context.IsValid();
}

#ifndef QOR_BENCH_NO_TEXTURE_ENGINE
// 100 small Targa files in a search folder (removed when the run ends),
// loaded once so the cache holds them.
std::vector<std::string> PrepareCachedTextures()
{
    static std::vector<std::string> names;
    if (!names.empty())
        return names;
    static CTestTempDir folder;
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0, 16, 0, 24, 0};
    const std::string bytes = std::string(reinterpret_cast<const char*>(header), sizeof(header)) +
                              std::string(16 * 16 * 3, '\x40');
    for (int i = 0; i < 100; ++i) {
        std::string name = "Texture" + std::to_string(i) + ".tga";
        folder.Write(name, bytes);
        names.push_back("..\\Data\\Textures\\" + name);
    }
    CQorTexture::AppendPath(folder.Path());
    for (const std::string& name : names) {
        CQorTexture texture(name);
        texture.Bind();
    }
    return names;
}

void BM_FirstBindOfCachedTextures(benchmark::State& state)
{
    if (!MakeHeadlessContext()) {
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
    if (!MakeHeadlessContext()) {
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
