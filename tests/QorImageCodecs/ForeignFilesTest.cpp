// Files written by another program (the fuzz corpora, made with ImageMagick
// from one 8 x 6 gradient) decode with the right size and the gradient's
// ends where they belong.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "BMPImage.h"
#include "CodecTestUtil.h"
#include "DDSImage.h"
#include "GIFImage.h"
#include "JPEGImage.h"
#include "PCXImage.h"
#include "PNGImage.h"
#include "PPMImage.h"
#include "TGAImage.h"
#include "TIFFImage.h"

namespace {

// Decodes with the reader of the folder; rows bottom first, R G B (A).
bool Decode(const std::string& folder, const Bytes& file, SQorDecodedImage& image)
{
    if (folder == "bmp")
        return DecodeBMP(file.data(), file.size(), image) == EBMPResult::Ok;
    if (folder == "gif")
        return DecodeGIF(file.data(), file.size(), image);
    if (folder == "pcx")
        return DecodePCX(file.data(), file.size(), image);
    if (folder == "ppm")
        return DecodePPM(file.data(), file.size(), image) == EPPMResult::Ok;
    if (folder == "png")
        return DecodePNG(file.data(), file.size(), image);
    if (folder == "tiff")
        return DecodeTIFF(file.data(), file.size(), image) == ETIFFResult::Ok;
    if (folder == "tga") {
        auto record = ReadTGAStream(file.data(), file.size());
        if (!record)
            return false;
        image.width = record->width;
        image.height = record->height;
        image.depth = record->depth;
        image.pixels = record->pixels;
        if (image.depth >= 3)
            for (size_t i = 0; i < size_t(image.width) * image.height; ++i)
                std::swap(image.pixels[i * image.depth], image.pixels[i * image.depth + 2]);
        if (record->paletteEntries) {  // look the indices up
            Bytes rgb;
            for (uint8_t index : record->pixels)
                rgb.insert(rgb.end(), record->palette.begin() + index * 3, record->palette.begin() + index * 3 + 3);
            image.pixels = rgb;
            image.depth = 3;
        }
        return true;
    }
    if (folder == "jpeg") {
        FILE* f = fmemopen(const_cast<uint8_t*>(file.data()), file.size(), "rb");
        bool ok = DecodeJPEG(f, image);
        std::fclose(f);
        return ok;
    }
    if (folder == "dds") {
        SDDSStreamImage dds;
        if (!ReadDDSStream(file.data(), file.size(), dds))
            return false;
        image.width = dds.width;
        image.height = dds.height;
        image.depth = dds.depth;
        image.pixels = dds.pixels;
        for (size_t i = 0; i < size_t(image.width) * image.height; ++i)
            std::swap(image.pixels[i * image.depth], image.pixels[i * image.depth + 2]);
        // The format stores the top row first.
        size_t row = size_t(image.width) * image.depth;
        for (size_t y = 0; y < image.height / 2; ++y)
            std::swap_ranges(image.pixels.begin() + long(y * row), image.pixels.begin() + long((y + 1) * row),
                             image.pixels.begin() + long((image.height - 1 - y) * row));
        return true;
    }
    return false;
}

TEST(ForeignFiles, DecodeWithSizeAndOrientation)
{
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& folder : fs::directory_iterator(QOR_CODEC_CORPUS_DIR)) {
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            // Only the files made for the corpus; a fuzzer may add others.
            if (!entry.path().has_extension())
                continue;
            std::string name = folder.path().filename().string() + "/" + entry.path().filename().string();
            SQorDecodedImage image;
            ASSERT_TRUE(Decode(folder.path().filename().string(), ReadAll(entry.path().string()), image)) << name;
            EXPECT_EQ(image.width, 8u) << name;
            EXPECT_EQ(image.height, 6u) << name;
            // The gradient runs from red at the top to blue at the bottom;
            // 40 levels allow for palettes and lossy coding. Grey files keep
            // red's greater luminance at the top; a two-level file and a PCX
            // of palette indices only their size.
            const uint8_t* bottom = &image.pixels[0];
            const uint8_t* top = &image.pixels[size_t(5) * 8 * image.depth];
            bool grey = image.depth < 3 || (top[0] == top[1] && top[1] == top[2]);
            if (name == "bmp/mono.bmp" || name == "pcx/palette.pcx") {
            } else if (grey) {
                EXPECT_GT(top[0], bottom[0]) << name;
            } else {
                EXPECT_GT(top[0], 215) << name;
                EXPECT_LT(top[2], 40) << name;
                EXPECT_LT(bottom[0], 40) << name;
                EXPECT_GT(bottom[2], 215) << name;
            }
            ++count;
        }
    }
    EXPECT_GT(count, 0);
}

}  // namespace
