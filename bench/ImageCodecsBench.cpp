// Reading a 2048 x 2048 picture in every file format, next to the same
// decode made by calling libpng, libjpeg and libtiff directly (the ratio is
// the codecs' own overhead), and the DXT1/DXT5 block decoders on the CPU.
#include <benchmark/benchmark.h>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "DDSImage.h"
#include "GIFImage.h"
#include "QorImage.h"

namespace {

// 2048 divides by 4, giving 512 x 512 DXT blocks.
const int SIDE = 2048;

// A deterministic picture with smooth areas and fine detail.
std::vector<unsigned char> Picture(int depth)
{
    // Each channel is a ramp (x * (c + 1) + y * (3 - c)) / 16 plus 0 to 3 from the LCG's top bits,
    // wrapped to a byte. For x = 16, y = 0 and c = 0, that is 1 plus 0 to 3.
    std::vector<unsigned char> p(size_t(SIDE) * SIDE * depth);
    uint32_t state = 12345;
    for (size_t y = 0; y < size_t(SIDE); ++y)
        for (size_t x = 0; x < size_t(SIDE); ++x) {
            state = state * 1664525u + 1013904223u;
            for (int c = 0; c < depth; ++c)
                p[(y * SIDE + x) * depth + c] = uint8_t((x * (c + 1) + y * (3 - c)) / 16 + ((state >> 28) & 3));
        }
    return p;
}

// A scratch folder for the pictures, removed when the program ends.
struct SScratch {
    std::string path;
    SScratch()
    {
        char pattern[] = "/tmp/qorbench-XXXXXX";
        // mkdtemp replaces the XXXXXX in the pattern in place.
        path = mkdtemp(pattern);
    }
    ~SScratch() { std::filesystem::remove_all(path); }
};

std::string Folder()
{
    // One folder per run, shared by every fixture.
    static SScratch scratch;
    return scratch.path;
}

// Writes the picture once per format through the codecs (GIF, PNG and DDS,
// which the codecs do not write, through their libraries or by hand).
std::string Fixture(const std::string& ending)
{
    std::string path = Folder() + "/picture." + ending;
    // An existing file is reused, so a format used by two benchmarks, such as png, is written only
    // once.
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        std::fclose(f);
        return path;
    }
    if (ending == "png") {
        std::vector<unsigned char> rgb = Picture(3);
        FILE* f = std::fopen(path.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        png_set_IHDR(png, info, SIDE, SIDE, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < SIDE; ++y)
            png_write_row(png, rgb.data() + size_t(y) * SIDE * 3);
        png_write_end(png, info);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
    } else if (ending == "gif") {
        std::vector<unsigned char> grey = Picture(1);
        // Palette entry i is (i, i, 255 - i), and the grey bytes serve directly as indices.
        std::vector<GifColorType> colours(256);
        for (int i = 0; i < 256; ++i)
            colours[size_t(i)] = {uint8_t(i), uint8_t(i), uint8_t(255 - i)};
        int error = 0;
        GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
        ColorMapObject* map = GifMakeMapObject(256, colours.data());
        EGifPutScreenDesc(gif, SIDE, SIDE, 8, 0, map);
        EGifPutImageDesc(gif, 0, 0, SIDE, SIDE, false, nullptr);
        for (int y = 0; y < SIDE; ++y)
            EGifPutLine(gif, grey.data() + size_t(y) * SIDE, SIDE);
        EGifCloseFile(gif, &error);
        GifFreeMapObject(map);
    } else if (ending == "dds1" || ending == "dds5") {
        bool dxt1 = ending == "dds1";
        path = Folder() + "/picture-" + ending + ".dds";
        // A 128-byte header that is zero except for the "DDS " magic, size 124 at offset 4, height
        // at 12, width at 16 and the four-character code at 84.
        std::vector<uint8_t> file(128, 0);
        std::memcpy(file.data(), "DDS ", 4);
        auto put = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
        put(4, 124);
        put(12, SIDE);
        put(16, SIDE);
        std::memcpy(&file[84], dxt1 ? "DXT1" : "DXT5", 4);
        uint32_t state = 99;
        // 512 x 512 blocks at 8 bytes is 2,097,152 bytes for DXT1; at 16 bytes it is 4,194,304 for
        // DXT5.
        size_t bytes = size_t(SIDE / 4) * (SIDE / 4) * (dxt1 ? 8 : 16);
        for (size_t i = 0; i < bytes; ++i) {
            state = state * 1664525u + 1013904223u;
            file.push_back(uint8_t(state >> 24));
        }
        FILE* f = std::fopen(path.c_str(), "wb");
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    } else {
        // TGA is written with 4 channels and every other format with 3.
        int depth = ending == "tga" ? 4 : 3;
        std::vector<unsigned char> pixels = Picture(depth);
        // The image gets its own new[] buffer, apart from the vector, which frees its storage
        // itself.
        unsigned char* owned = new unsigned char[pixels.size()];
        std::memcpy(owned, pixels.data(), pixels.size());
        CQorImage image(SIDE, SIDE, depth, owned);
        image.SaveFile(path);
    }
    return path;
}

void Report(benchmark::State& state)
{
    // Iterations times 4,194,304 pixels over 1e6, divided by seconds by kIsRate; 10 iterations
    // give 41.94 before the division.
    state.counters["Mpix/s"] =
        benchmark::Counter(double(state.iterations()) * SIDE * SIDE / 1e6, benchmark::Counter::kIsRate);
}

void BM_CodecRead(benchmark::State& state, const std::string& ending)
{
    std::string path = Fixture(ending);
    // CPU decoding is turned on only for the loop and off again afterwards.
    CDDSImage::SetForceCPUDecoding(true);
    for (auto _ : state) {
        // Each iteration constructs the image from the path and destroys it at the end of the
        // scope.
        CQorImage image(path);
        benchmark::DoNotOptimize(image.GetData());
    }
    CDDSImage::SetForceCPUDecoding(false);
    Report(state);
}

void BM_DirectPNG(benchmark::State& state)
{
    std::string path = Fixture("png");
    // The output buffer and row pointers are set up once outside the loop, so the loop times
    // opening and decoding only.
    std::vector<unsigned char> pixels(size_t(SIDE) * SIDE * 3);
    std::vector<png_bytep> rows(SIDE);
    for (int y = 0; y < SIDE; ++y)
        rows[size_t(y)] = pixels.data() + size_t(y) * SIDE * 3;
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        png_read_info(png, info);
        png_read_update_info(png, info);
        png_read_image(png, rows.data());
        png_read_end(png, nullptr);
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        benchmark::DoNotOptimize(pixels.data());
    }
    Report(state);
}

void BM_DirectJPEG(benchmark::State& state)
{
    std::string path = Fixture("jpg");
    std::vector<unsigned char> pixels(size_t(SIDE) * SIDE * 3);
    for (auto _ : state) {
        FILE* f = std::fopen(path.c_str(), "rb");
        jpeg_decompress_struct info;
        jpeg_error_mgr errors;
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, f);
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        // One scanline is read at a time, into the row at output_scanline.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = pixels.data() + size_t(info.output_scanline) * SIDE * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(f);
        benchmark::DoNotOptimize(pixels.data());
    }
    Report(state);
}

void BM_DirectTIFF(benchmark::State& state)
{
    std::string path = Fixture("tif");
    std::vector<uint32_t> raster(size_t(SIDE) * SIDE);
    for (auto _ : state) {
        TIFF* tif = TIFFOpen(path.c_str(), "r");
        // The final 1 is the stop-on-error argument.
        TIFFReadRGBAImage(tif, SIDE, SIDE, raster.data(), 1);
        TIFFClose(tif);
        benchmark::DoNotOptimize(raster.data());
    }
    Report(state);
}

void BM_DXTDecode(benchmark::State& state, EDXTFormat format)
{
    // The same block sizes as the DDS fixtures.
    size_t bytes = size_t(SIDE / 4) * (SIDE / 4) * (format == EDXTFormat::DXT1 ? 8 : 16);
    std::vector<uint8_t> blocks(bytes);
    uint32_t seed = 7;
    for (uint8_t& b : blocks) {
        seed = seed * 1664525u + 1013904223u;
        b = uint8_t(seed >> 24);
    }
    // 4 bytes per pixel, 16,777,216 bytes in all.
    std::vector<uint8_t> bgra(size_t(SIDE) * SIDE * 4);
    for (auto _ : state) {
        DecodeDXTImage(format, blocks.data(), SIDE, SIDE, bgra.data());
        benchmark::DoNotOptimize(bgra.data());
    }
    Report(state);
}

}  // namespace

// The captured ending picks the fixture, and the second argument names the case, for example
// BM_CodecRead/PNG.
BENCHMARK_CAPTURE(BM_CodecRead, BMP, std::string("bmp"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecRead, GIF, std::string("gif"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecRead, PCX, std::string("pcx"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecRead, PPM, std::string("ppm"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecRead, TGA, std::string("tga"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecRead, SGI, std::string("sgi"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecRead, DDS_DXT1, std::string("dds1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecRead, DDS_DXT5, std::string("dds5"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecRead, PNG, std::string("png"))->Unit(benchmark::kMillisecond);
// Each direct decode is registered right after its codec case, so the two timings sit next to each
// other.
BENCHMARK(BM_DirectPNG)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecRead, JPEG, std::string("jpg"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectJPEG)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CodecRead, TIFF, std::string("tif"))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectTIFF)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DXTDecode, DXT1, EDXTFormat::DXT1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DXTDecode, DXT5, EDXTFormat::DXT5)->Unit(benchmark::kMillisecond);
