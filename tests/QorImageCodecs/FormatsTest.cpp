// Format choice by name, saving through borrowed pixels, the file-dialog
// filters, the code-buffer export read back, and bump maps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>

#include "BMPImage.h"
#include "CodecTestUtil.h"
#include "ImageFormats.h"
#include "QorImage.h"
#include "TGAImage.h"
#include "TestTempDir.h"

namespace {

// A small Targa file: 2 x 1 true colour.
std::string SmallTGA()
{
    Bytes file = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 1, 2, 3, 4, 5, 6};
    // Twenty zero bytes follow the six pixel bytes; every test in this file that needs a readable
    // Targa file uses this same content.
    file.resize(file.size() + 20, 0);
    return AsString(file);
}

// OpenImageByExtension goes by the last three characters, in any case: "x.TGA", "y.Tga" and
// "texturetga" all end in tga, so even a name with no dot gets the Targa codec, whose
// GetDescription is "TGA Image".
TEST(FormatChoice, CodecByTheLastThreeCharacters)
{
    CTestTempDir dir;
    struct SCase {
        const char* name;
        const char* description;
    } cases[] = {
        {"x.TGA", "TGA Image"}, {"y.Tga", "TGA Image"}, {"z.tga", "TGA Image"}, {"texturetga", "TGA Image"},
    };
    for (const SCase& c : cases) {
        std::string path = dir.Write(c.name, SmallTGA());
        std::unique_ptr<CQorBaseImage> codec(OpenImageByExtension(path));
        ASSERT_TRUE(codec) << c.name;
        EXPECT_EQ(codec->GetDescription(), c.description) << c.name;
    }
    // Each ending picks its codec: a file that codec cannot read names it in
    // the status text on the error stream.
    struct SEnding {
        const char* name;
        const char* status;
    } endings[] = {
        {"photo.JPE", "Could not read file ["},
        {"photo.jpeg", "Could not read file ["},
        {"p.pcx", "Could not read file ["},
        {"p.ppm", "Format not supported."},
        {"p.dds", "Could not read dds file ["},
        {"p.tif", "Could not open file ["},
        {"p.dib", "No error"},
        {"p.sgi", "File is not a valid SGI image."},
        {"p.bw", "File is not a valid SGI image."},
    };
    for (const SEnding& e : endings) {
        // Every file gets the same text, so each ending's codec fails. The status shows which
        // codec tried: "photo.JPE" and "photo.jpeg" both reach the JPEG reader, "p.bw" the SGI
        // reader, and "p.dib" one whose status stays "No error".
        std::string path = dir.Write(e.name, "not an image of any kind");
        CCaptureErrors errors;
        // CCaptureErrors, made first, collects what the failed open writes to the error stream
        // while QorFileError is thrown.
        EXPECT_THROW(OpenImageByExtension(path), QorFileError) << e.name;
        EXPECT_NE(errors.Text().find(e.status), std::string::npos) << e.name << ": " << errors.Text();
    }
}

TEST(FormatChoice, ReadFailures)
{
    CTestTempDir dir;
    CQorImage image;
    // A three-character name throws nothing here, yet leaves no picture, so GetWidth throws
    // QorSystemError.
    image.ReadFile("abc");
    EXPECT_THROW(image.GetWidth(), QorSystemError);

    {
        CCaptureErrors errors;
        try {
            // An ending that no codec claims throws QorFileError with empty brackets in its text,
            // and the error stream stays empty.
            image.ReadFile(dir / "image.xyz");
            FAIL() << "no exception";
        } catch (const QorFileError& e) {
            EXPECT_STREQ(e.what(), "File could not be opened []");
        }
        EXPECT_EQ(errors.Text(), "");
    }
    {
        // A good picture is loaded first so the failed PNG read below can show that it discards
        // that picture rather than keeping it.
        image.ReadFile(dir.Write("ok.tga", SmallTGA()));
        std::string pic = dir.Write("pic.png", "not a png at all");
        CCaptureErrors errors;
        EXPECT_THROW(image.ReadFile(pic), QorFileError);
        // For data that is not PNG, the PNG reader's status is "No error", written with a newline.
        EXPECT_EQ(errors.Text(), "No error\n");
        EXPECT_THROW(image.GetWidth(), QorSystemError);  // the earlier picture is gone
    }
}

TEST(FormatChoice, Saving)
{
    CTestTempDir dir;
    unsigned char* pixels = new unsigned char[6]{1, 2, 3, 4, 5, 6};
    // The image keeps this very pointer, as the GetData check below shows, and the test never
    // deletes it.
    CQorImage image(2, 1, 3, pixels);
    // GIF and pxk endings have no writer, so both throw QorFileError.
    EXPECT_THROW(image.SaveFile(dir / "shot.gif"), QorFileError);
    EXPECT_THROW(image.SaveFile(dir / "shot.pxk"), QorFileError);
    // A png ending throws nothing but leaves no bytes: ReadAll of the file gives an empty result.
    EXPECT_NO_THROW(image.SaveFile(dir / "shot.png"));
    EXPECT_TRUE(ReadAll(dir / "shot.png").empty());
    // Like ReadFile with "abc", a two-character name passes without an exception.
    image.SaveFile("ab");

    // After a BMP save the image still points at the caller's buffer and keeps its 2 x 1 size, so
    // writing neither replaces nor resizes the borrowed pixels.
    image.SaveFile(dir / "copy.bmp");
    EXPECT_EQ(image.GetData(), pixels);
    EXPECT_EQ(image.GetWidth(), 2u);
    EXPECT_EQ(image.GetHeight(), 1u);
    // Each of these endings writes a non-empty file that is opened again at width 2.
    for (const char* name : {"c.tga", "c.pcx", "c.ppm", "c.tif", "c.jpg", "c.sgi", "c.jpeg", "c.bw"}) {
        image.SaveFile(dir / name);
        EXPECT_FALSE(ReadAll(dir / name).empty()) << name;
        CQorImage back(dir / name);
        EXPECT_EQ(back.GetWidth(), 2u) << name;
    }
}

TEST(FormatChoice, FilterTexts)
{
    // The open filter's first entry lists thirteen patterns, among them jpeg, pcx, bmp, ppm and
    // png, which have no entry of their own. The save filter drops that entry and GIF, and both
    // end in a double bar.
    EXPECT_EQ(CQorImage::GetOpenFileFormatString(),
              "All Supported Formats|*.tga;*.sgi;*.rgb;*.bw;*.jpg;*.jpeg;*.dds;*.tif;*.pcx;*.bmp;*.ppm;*.png;*.gif|"
              "Targa (*.tga)|*.tga|SGI (*.sgi)|*.sgi|RGB (*.rgb)|*.rgb|BW (*.bw)|*.bw|S3TC (*.dds)|*.dds|Tiff "
              "(*.tif)|*.tif|JPEG (*.jpg)|*.jpg|GIF Images (*.gif)|*.gif|All Files (*.*)|*.*||");
    EXPECT_EQ(CQorImage::GetSaveFileFormatString(),
              "Targa (*.tga)|*.tga|SGI (*.sgi)|*.sgi|RGB (*.rgb)|*.rgb|BW (*.bw)|*.bw|S3TC (*.dds)|*.dds|Tiff "
              "(*.tif)|*.tif|JPEG (*.jpg)|*.jpg|All Files (*.*)|*.*||");
}

// Parses the C array the export writes: the values between the braces.
Bytes ParseCodeBuffer(const std::string& text)
{
    Bytes out;
    // Values are taken between the first '{' and the first '}'; the export's text holds one array,
    // as the exact text checked below shows.
    size_t open = text.find('{'), close = text.find('}');
    std::stringstream values(text.substr(open + 1, close - open - 1));
    std::string item;
    // Items are split on commas. An item with no digit is dropped, and std::stoi skips the tabs
    // and newlines in front of each number.
    while (std::getline(values, item, ','))
        if (item.find_first_of("0123456789") != std::string::npos)
            out.push_back(uint8_t(std::stoi(item)));
    return out;
}

TEST(CodeBuffer, ExportReadsBackThroughReadBuffer)
{
    CTestTempDir dir;
    struct SCase {
        int width, height, depth;
    } cases[] = {{1, 1, 3}, {2, 1, 4}, {3, 5, 1}, {7, 3, 3}};
    for (const SCase& c : cases) {
        size_t n = size_t(c.width) * c.height * c.depth;
        unsigned char* pixels = new unsigned char[n];
        for (size_t i = 0; i < n; ++i)
            pixels[i] = uint8_t(i * 29 + 3);
        CQorImage image(c.width, c.height, c.depth, pixels);
        std::string path = dir / "buffer.c";
        image.SaveImageToCodeBuffer(path);
        Bytes values = ParseCodeBuffer(AsString(ReadAll(path)));
        // 12 header values, then the n pixel bytes, then a closing 0. For the 7 x 3 x 3 case that
        // is 12 + 63 + 1 = 76 values.
        ASSERT_EQ(values.size(), 12 + n + 1);  // the trailing 0
        EXPECT_EQ(values.back(), 0);
        CQorImage back;
        // ReadBuffer takes the parsed values as one array, header first, exactly as the export
        // laid them out.
        back.ReadBuffer(values.data());
        ASSERT_EQ(back.GetWidth(), unsigned(c.width));
        ASSERT_EQ(back.GetHeight(), unsigned(c.height));
        ASSERT_EQ(back.GetDepth(), unsigned(c.depth));
        EXPECT_EQ(0, std::memcmp(back.GetData(), pixels, n));
    }
    // The layout of the example in the export's documentation.
    unsigned char* one = new unsigned char[3]{255, 0, 10};
    CQorImage pixel(1, 1, 3, one);
    pixel.SaveImageToCodeBuffer(dir / "one.c");
    // The whole text is compared, whitespace included. A line holds only the first value, the next
    // holds the rest of the header but its last value, and the last line holds that value, the
    // pixel 255, 0, 10 and the trailing 0.
    EXPECT_EQ(AsString(ReadAll(dir / "one.c")),
              "unsigned char pBuffer[ ] = \n{\n\t1, \n\t0, 0, 0, 1, 0, 0, 0, 3, 0, 0, \n\t0, 255, 0, 10, 0\n};\n");
}

TEST(BumpMaps, FourImagesFromBaseAndHeight)
{
    CTestTempDir dir;
    // Base 2 x 1 RGB, height 2 x 1 grey via the Targa reader.
    Bytes base = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 30, 20, 10, 60, 50, 40};
    base.resize(base.size() + 20, 0);
    Bytes height = {0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 8, 0, 255, 0};
    height.resize(height.size() + 20, 0);
    std::string basePath = dir.Write("base.tga", AsString(base));
    std::string heightPath = dir.Write("height.tga", AsString(height));
    CQorImage* out[4] = {nullptr, nullptr, nullptr, nullptr};
    // MakeBumpMaps fills all four slots with new images, which the test then deletes through the
    // unique_ptr wrappers.
    ASSERT_TRUE(MakeBumpMaps(basePath, heightPath, out));
    std::unique_ptr<CQorImage> own[4] = {std::unique_ptr<CQorImage>(out[0]), std::unique_ptr<CQorImage>(out[1]),
                                         std::unique_ptr<CQorImage>(out[2]), std::unique_ptr<CQorImage>(out[3])};
    EXPECT_EQ(out[0]->GetDepth(), 3u);
    ASSERT_EQ(out[1]->GetDepth(), 4u);
    // The second image joins the base colours with the height as alpha. Targa stores blue first,
    // so the base bytes 30, 20, 10 come out as 10, 20, 30, and the heights 255 and 0 become the
    // two alphas.
    EXPECT_EQ(Bytes(out[1]->GetData(), out[1]->GetData() + 8), (Bytes{10, 20, 30, 255, 40, 50, 60, 0}));
    // The third and fourth images hold one byte a pixel: for heights 255 then 0 they read 127, 0
    // and 0, 127.
    EXPECT_EQ(Bytes(out[2]->GetData(), out[2]->GetData() + 2), (Bytes{127, 0}));
    EXPECT_EQ(Bytes(out[3]->GetData(), out[3]->GetData() + 2), (Bytes{0, 127}));

    // A grey base gives its value to all three colours.
    CQorImage* grey[4] = {nullptr, nullptr, nullptr, nullptr};
    ASSERT_TRUE(MakeBumpMaps(heightPath, heightPath, grey));
    // With the grey height file as base, its 255 fills red, green and blue, and the same file as
    // height gives alpha 255.
    EXPECT_EQ(Bytes(grey[1]->GetData(), grey[1]->GetData() + 4), (Bytes{255, 255, 255, 255}));
    for (CQorImage* g : grey)
        delete g;

    Bytes wide = base;
    // Byte 12 is the low byte of the Targa width field, so the base becomes 3 wide against a
    // 2-wide height map.
    wide[12] = 3;
    std::string widePath = dir.Write("wide.tga", AsString(wide));
    CQorImage* none[4] = {nullptr, nullptr, nullptr, nullptr};
    try {
        // The size mismatch throws QorBadArgumentError before any slot is written, so none[0]
        // stays null.
        MakeBumpMaps(widePath, heightPath, none);
        FAIL() << "no exception";
    } catch (const QorBadArgumentError& e) {
        EXPECT_STREQ(e.what(), "Bumpmap image must be same size as base texture");
    }
    EXPECT_EQ(none[0], nullptr);
    // A base file that does not exist throws QorFileError.
    EXPECT_THROW(MakeBumpMaps(dir / "missing.tga", heightPath, none), QorFileError);
}

}  // namespace
