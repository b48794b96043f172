// Option flags, the shared image record and the empty-image rules.
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "QorGlobals_v3.0.h"
#include "QorVector.h"

namespace {

const uint32_t kStartDefault = 0x00410003;

TEST(ImageOptFlags, LibraryStartsWithTheDocumentedDefault)
{
    // Read before any test changes it: the value the library is loaded with.
    EXPECT_EQ(CQorImage::GetDefaultImageOptFlags(), kStartDefault);
    EXPECT_EQ(CQorImage().GetImageOptFlags(), kStartDefault);
}

TEST(ImageOptFlags, SetTakesMissingGroupsFromTheDefault)
{
    CImageGlobalsGuard guard;
    CQorImage::SetDefaultImageOptFlags(kStartDefault);
    struct {
        uint32_t given, expected;
    } cases[] = {
        {0x00200000, 0x00210003}, // filter only: the default's box bit is not added
        {0x00000004, 0x00410004}, // undefined mipmap-group bit still fills the group
        {0x00000000, 0x00410003},
        {0x00001000, 0x00411003},
        {0x40000010, 0x40410013},
        {0x00020000, 0x00420003},
        {0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const auto& c : cases) {
        CQorImage image;
        image.SetImageOptFlags(c.given);
        EXPECT_EQ(image.GetImageOptFlags(), c.expected) << std::hex << c.given;
    }
}

TEST(ImageOptFlags, DemonstrationStartUpChangesCompose)
{
    CImageGlobalsGuard guard;
    CQorImage::SetDefaultImageOptFlags(kStartDefault);
    CQorImage before;
    CQorImage::ModifyDefaultImageOptFlags(IOF_HIGH_COMPRESSION, IOF_LOW_COMPRESSION | IOF_NO_COMPRESSION);
    EXPECT_EQ(CQorImage::GetDefaultImageOptFlags(), 0x00410013u);
    CQorImage::ModifyDefaultImageOptFlags(IOF_RESAMPLE_GLU, IOF_GROUP_RESAMPLING);
    EXPECT_EQ(CQorImage::GetDefaultImageOptFlags(), 0x04010013u);
    EXPECT_EQ(before.GetImageOptFlags(), kStartDefault) << "existing images keep their flags";
    EXPECT_EQ(CQorImage().GetImageOptFlags(), 0x04010013u);
}

TEST(ImageOptFlags, ModifyActsOnOneImage)
{
    CImageGlobalsGuard guard;
    CQorImage::SetDefaultImageOptFlags(kStartDefault);
    CQorImage image, other;
    image.ModifyImageOptFlags(IOF_RESAMPLE_NEAREST, IOF_MIPMAPS);
    EXPECT_EQ(image.GetImageOptFlags(), 0x00C10002u);
    EXPECT_EQ(other.GetImageOptFlags(), kStartDefault);
    EXPECT_EQ(CQorImage::GetDefaultImageOptFlags(), kStartDefault);
}

TEST(ImageRecord, CopiesShareOnePicture)
{
    CQorImage first = MakeImage(1, 1, 3, {10, 20, 30});
    CQorImage copy(first);
    CQorImage assigned;
    assigned = first;

    copy.SetImageOptFlags(IOF_RESAMPLE_BICUBIC);
    EXPECT_EQ(first.GetImageOptFlags() & IOF_GROUP_RESAMPLING, uint32_t(IOF_RESAMPLE_BICUBIC));
    assigned.ConvertRGBtoRGBA(10, 20, 30, 0);
    EXPECT_EQ(first.GetDepth(), 4u);
    EXPECT_EQ(copy.GetData()[3], 0) << "the keyed pixel is seen through every handle";

    CQorImage other = MakeImage(2, 1, 1, {1, 2});
    first = other;
    EXPECT_EQ(first.GetWidth(), 2u);
    EXPECT_EQ(copy.GetWidth(), 1u) << "reassigning one handle leaves the others";
    first = first;
    EXPECT_EQ(first.GetData(), other.GetData());
    // Each record and codec is freed exactly once: ASan reports a double free or a leak.
}

TEST(ImageRecord, EmptyImageRefusesPixelOperations)
{
    CQorImage image;
    CVec out;
    auto expectNoImage = [](auto&& call, const char* what) {
        try {
            call();
            ADD_FAILURE() << what << " did not throw";
        } catch (const QorSystemError& e) {
            EXPECT_STREQ(e.what(), "No Image Loaded []") << what;
        }
    };
    expectNoImage([&] { image.GetWidth(); }, "GetWidth");
    expectNoImage([&] { image.GetHeight(); }, "GetHeight");
    expectNoImage([&] { image.GetDepth(); }, "GetDepth");
    expectNoImage([&] { image.GetFilename(); }, "GetFilename");
    expectNoImage([&] { image.GetData(); }, "GetData");
    expectNoImage([&] { image.GetFormat(); }, "GetFormat");
    expectNoImage([&] { image.GetTextureSize(); }, "GetTextureSize");
    expectNoImage([&] { image.GetMipmaps(); }, "GetMipmaps");
    expectNoImage([&] { image.SetMipmaps({}); }, "SetMipmaps");
    expectNoImage([&] { image.MakeImagePowerOf2(); }, "MakeImagePowerOf2");
    expectNoImage([&] { delete image.CreateSizedImage(2, 2, 0); }, "CreateSizedImage");
    expectNoImage([&] { image.ConvertRGBtoRGBA(1, 2, 3, 0); }, "ConvertRGBtoRGBA");
    expectNoImage([&] { image.GetColor(0.5f, 0.5f, &out); }, "GetColor");
    expectNoImage([&] { image.DrawPixels(false); }, "DrawPixels");
    // No OpenGL context here: an empty image must not reach OpenGL at all.
    EXPECT_EQ(image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR), 0u);
    image.SetScale(2.0f);
    image.SaveImageToCodeBuffer("/nonexistent/never-written.c");
    image.SaveFile("/nonexistent/never-written.sgi");
}

TEST(ImageRecord, SizedImagesAndAbsurdSizes)
{
    CQorImage sized(3, 2, 4);
    EXPECT_EQ(sized.GetWidth(), 3u);
    EXPECT_EQ(sized.GetHeight(), 2u);
    EXPECT_EQ(sized.GetFormat(), unsigned(GL_RGBA));
    EXPECT_NE(sized.GetData(), nullptr);

    struct {
        int width, height, depth;
    } absurd[] = {{-1, 4, 3}, {4, -1, 3}, {65536, 65536, 4}, {0x7FFFFFFF, 0x7FFFFFFF, 4}};
    for (const auto& c : absurd) {
        EXPECT_THROW(CQorImage(c.width, c.height, c.depth), QorSystemError);
        // An adopted buffer is freed even when refused (ASan reports a leak otherwise).
        EXPECT_THROW(CQorImage(c.width, c.height, c.depth, new unsigned char[4]), QorSystemError);
    }
}

TEST(ImageRecord, UnknownDepthIsReportedByTheFormat)
{
    CQorImage image(1, 1, 5);
    try {
        image.GetFormat();
        ADD_FAILURE() << "depth 5 has no format";
    } catch (const QorSystemError& e) {
        EXPECT_STREQ(e.what(), "unknown image depth of [5] []");
    }
}

} // namespace
