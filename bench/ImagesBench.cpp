// Image library speed: power-of-two resampling of a 1000 x 750 RGBA image with
// each filter (megapixels per second), and texture creation of a
// 1024 x 1024 RGBA image with and without mipmaps under the headless context.
#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <vector>

#include "QorImage.h"
#include "TestGLContext.h"

namespace {

std::vector<unsigned char> Pattern(size_t bytes)
{
    std::vector<unsigned char> p(bytes);
    for (size_t k = 0; k < bytes; ++k)
        p[k] = (unsigned char)((k * 37 + 11) % 256);
    return p;
}

CQorImage MakeImage(int width, int height)
{
    std::vector<unsigned char> pixels = Pattern(size_t(width) * height * 4);
    unsigned char* adopted = new unsigned char[pixels.size()];
    std::copy(pixels.begin(), pixels.end(), adopted);
    return CQorImage(width, height, 4, adopted);
}

CTestGLContext& Context()
{
    static CTestGLContext context(64, 64);
    return context;
}

// 1000 x 750 scaled down to 512 x 512 (the default scaling direction).
void BM_PowerOf2Resample(benchmark::State& state, uint32_t filter)
{
    if (filter == IOF_RESAMPLE_GLU && !Context().IsValid()) {
        state.SkipWithError("no OpenGL context for GLU");
        return;
    }
    CQorImage source = MakeImage(1000, 750);
    for (auto _ : state) {
        CQorImage* scaled = source.CreateSizedImage(512, 512, filter);
        benchmark::DoNotOptimize(scaled->GetData());
        delete scaled;
    }
    // Megapixels of the 1000 x 750 source resampled per second, and of the output.
    state.counters["srcMP/s"] =
        benchmark::Counter(double(1000 * 750) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
    state.counters["outMP/s"] =
        benchmark::Counter(double(512 * 512) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_PowerOf2Resample, bicubic, IOF_RESAMPLE_BICUBIC)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PowerOf2Resample, bilinear, IOF_RESAMPLE_BILINEAR)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PowerOf2Resample, box, IOF_RESAMPLE_BOX)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PowerOf2Resample, nearest, IOF_RESAMPLE_NEAREST)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PowerOf2Resample, packed_linear, IOF_RESAMPLE_LINEAR)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PowerOf2Resample, packed_point, IOF_RESAMPLE_POINT)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PowerOf2Resample, glu, IOF_RESAMPLE_GLU)->Unit(benchmark::kMillisecond);

void BM_MakeTexture1024(benchmark::State& state, uint32_t mipmapFlags)
{
    if (!Context().IsValid()) {
        state.SkipWithError(Context().GetError().c_str());
        return;
    }
    CQorImage image = MakeImage(1024, 1024);
    image.SetImageOptFlags(mipmapFlags | IOF_NO_COMPRESSION | IOF_SCALE_DOWN | IOF_RESAMPLE_BOX);
    for (auto _ : state) {
        unsigned name = image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        glFinish();
        benchmark::DoNotOptimize(name);
    }
}

// The mipmap group must hold a bit, or the default's mipmaps would be taken.
const uint32_t kNoMipmaps = 0x00000008;
BENCHMARK_CAPTURE(BM_MakeTexture1024, no_mipmaps, kNoMipmaps)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeTexture1024, own_mipmaps, IOF_MIPMAPS)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeTexture1024, driver_mipmaps, IOF_MIPMAPS | IOF_MIPMAP_EXTENSION)
    ->Unit(benchmark::kMillisecond);

} // namespace
