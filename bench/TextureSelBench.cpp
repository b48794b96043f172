// Texture selector and thumb wheel costs on the headless context: the
// preview's LoadImage of a 1024 x 1024 RGB Targa, plain and with black made
// transparent, and one frame of the thumb wheel.
#include "QorImage.h"
#include "TestGLContext.h"
#include "TestTempDir.h"
#include "TextureSelPreview.h"
#include "ThumbWheel.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <string>

namespace {

// The context is made on the first call and kept for the life of the process, so both benchmarks
// share it.
bool MakeHeadlessContext()
{
    static CTestGLContext context(256, 256);
    return context.IsValid();
}

// A 1024 x 1024 picture of colour bands with black stripes, written once.
const std::string& LargeImage()
{
    static CTestTempDir folder;
    static std::string path;
    // An empty path means the picture has not been written yet. The folder is static, so the file
    // outlives this call.
    if (path.empty()) {
        const int size = 1024;
        auto* pixels = new unsigned char[static_cast<size_t>(size) * size * 3];
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                unsigned char* p = pixels + (static_cast<size_t>(y) * size + x) * 3;
                // Every fourth 32-pixel column band is black (x from 0 to 31, 128 to 159, and so
                // on), which gives the key colour something to remove. Elsewhere the first two
                // channels rise as x / 4 and y / 4, reaching 255 at 1023.
                const bool stripe = (x / 32) % 4 == 0;
                p[0] = stripe ? 0 : static_cast<unsigned char>(x / 4);
                p[1] = stripe ? 0 : static_cast<unsigned char>(y / 4);
                p[2] = stripe ? 0 : 128;
            }
        CQorImage image(size, size, 3, pixels);
        path = folder / "large.tga";
        image.SaveFile(path);
    }
    return path;
}

class CBenchWheel : public CQorThumbWheel {
public:
    void FirstExposure() { vWindowInitialExposure(); }
    void Frame() { DrawWheel(200, 40, true); }
};

void BM_PreviewLoadImage(benchmark::State& state)
{
    if (!MakeHeadlessContext()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    const bool keyed = state.range(0) != 0;
    const std::string& file = LargeImage();
    CTextureSelPreview preview;
    // The picture is loaded once before timing, to check the file and to have a picture before the
    // transparent colour is set.
    if (!preview.LoadImage(file)) {
        state.SkipWithError("the picture could not be loaded");
        return;
    }
    if (keyed)
        preview.SetTransparentColor(0, 0, 0);
    // The timing line of each conversion would flood the report.
    std::fflush(stderr);
    // stderr is flushed first so earlier output reaches the real stream. Descriptor 2 is then
    // pointed at /dev/null for the loop and restored afterwards.
    const int saved = dup(2);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0)
        dup2(null, 2);
    for (auto _ : state) {
        // The keyed case calls LoadWithTransparency without naming the file, while the plain case
        // reloads the file each time.
        if (keyed)
            preview.LoadWithTransparency();
        else
            preview.LoadImage(file);
        glFinish();
    }
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (null >= 0)
        close(null);
    state.SetLabel(keyed ? "black as key colour" : "plain");
}
BENCHMARK(BM_PreviewLoadImage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ThumbWheelFrame(benchmark::State& state)
{
    if (!MakeHeadlessContext()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    CBenchWheel wheel;
    wheel.SetDrawReset(true);
    // The initial exposure runs once, so the loop times only drawing the 200 x 40 wheel.
    wheel.FirstExposure();
    for (auto _ : state) {
        wheel.Frame();
        glFinish();
    }
}
BENCHMARK(BM_ThumbWheelFrame)->Unit(benchmark::kMicrosecond);

} // namespace
