// The material controls' frames on the headless context (llvmpipe): one
// frame of the preset grid (36 lit spheres over their backgrounds), and the
// picture pane's preview of a 1024 x 1024 picture (read, texture, frame).
#include <benchmark/benchmark.h>

#include "GLPopupWnd.h"
#include "QorMaterial.h"
#include "TestGLContext.h"
#include "TestTempDir.h"
#include "TexturePreviewWnd.h"

#include <GL/gl.h>

#include <cstdint>
#include <string>

namespace {

// These classes expose the grid's and the pane's protected handlers, so the benchmarks can size
// and draw them by calling them directly.
class CBenchGrid : public CGLPopupWnd {
public:
    using CGLPopupWnd::EnsureSphereList;
    using CGLPopupWnd::OnSize;
    using CGLPopupWnd::vWindowDraw;
};

class CBenchPane : public CTexturePreviewWnd {
public:
    using CTexturePreviewWnd::OnSize;
    using CTexturePreviewWnd::vWindowDraw;
};

// An uncompressed 24-bit Targa of a smooth gradient.
std::string Gradient(int side)
{
    // Builds the 18-byte Targa header. Type 2 is uncompressed true colour, bytes 12 to 15 hold
    // width and height as little-endian 16-bit values (1024 gives 0 and 4), and byte 16 holds the
    // bit depth.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = static_cast<char>(side & 0xFF);
    bytes[13] = static_cast<char>(side >> 8);
    bytes[14] = bytes[12];
    bytes[15] = bytes[13];
    bytes[16] = 24;
    bytes.reserve(bytes.size() + static_cast<size_t>(side) * static_cast<size_t>(side) * 3u);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // Each pixel gets three bytes from x, y and x + y, each wrapped to 0-255, so a 1024
            // side repeats its gradient four times across.
            bytes += static_cast<char>(x & 0xFF);
            bytes += static_cast<char>(y & 0xFF);
            bytes += static_cast<char>((x + y) & 0xFF);
        }
    return bytes;
}

void BM_PresetGridFrame(benchmark::State& state)
{
    CTestGLContext context(CGLPopupWnd::GRID_WIDTH, CGLPopupWnd::GRID_HEIGHT);
    if (!context.IsValid()) {
        state.SkipWithError(context.GetError().c_str());
        return;
    }
    CQorMaterial built;
    CBenchGrid grid;
    grid.OnSize(0, CGLPopupWnd::GRID_WIDTH, CGLPopupWnd::GRID_HEIGHT);
    grid.SetGroup(static_cast<int>(state.range(0)));
    // The sphere list is built before the loop, so only drawing is timed.
    grid.EnsureSphereList();
    for (auto _ : state) {
        grid.vWindowDraw();
        // glFinish waits for the software renderer to complete the frame, so the time covers the
        // rendering and not just issuing the calls.
        glFinish();
    }
}
BENCHMARK(BM_PresetGridFrame)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PanePreview1024(benchmark::State& state)
{
    CTestGLContext context(256, 256);
    if (!context.IsValid()) {
        state.SkipWithError(context.GetError().c_str());
        return;
    }
    CTestTempDir folder;
    const std::string path = folder.Write("gradient.tga", Gradient(1024));
    CBenchPane pane;
    pane.OnSize(0, 256, 256);
    for (auto _ : state) {
        pane.PreviewFile(path);
        // The test context is made current again after PreviewFile, so the draw goes to it
        // whatever context PreviewFile left current.
        context.MakeCurrent();
        pane.vWindowDraw();
        glFinish();
    }
}
BENCHMARK(BM_PanePreview1024)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaneFrame1024(benchmark::State& state)
{
    CTestGLContext context(256, 256);
    if (!context.IsValid()) {
        state.SkipWithError(context.GetError().c_str());
        return;
    }
    CTestTempDir folder;
    const std::string path = folder.Write("gradient.tga", Gradient(1024));
    CBenchPane pane;
    pane.OnSize(0, 256, 256);
    // Here the file is read once, and the loop times only drawing the picture already loaded.
    pane.PreviewFile(path);
    context.MakeCurrent();
    for (auto _ : state) {
        pane.vWindowDraw();
        glFinish();
    }
}
BENCHMARK(BM_PaneFrame1024)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
