// Option flags, the shared image record and the empty-image rules.
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "QorGlobals_v3.0.h"
#include "QorVector.h"
#include "SGIImage.h"

#include <cstdlib>

namespace {

const uint32_t kStartDefault = 0x00410003;

// Reads the process-wide default with no guard, so it only holds while no earlier test has left
// the default changed; a freshly built CQorImage is expected to carry that same value.
TEST(ImageOptFlags, LibraryStartsWithTheDocumentedDefault)
{
    // Read before any test changes it: the value the library is loaded with.
    EXPECT_EQ(CQorImage::GetDefaultImageOptFlags(), kStartDefault);
    EXPECT_EQ(CQorImage().GetImageOptFlags(), kStartDefault);
}

TEST(ImageOptFlags, SetTakesMissingGroupsFromTheDefault)
{
    // The guard saves the default flags, QorLowColorDisplay and QorMaxTextureSize and writes them
    // back when it leaves scope, including after failed EXPECTs.
    CImageGlobalsGuard guard;
    CQorImage::SetDefaultImageOptFlags(kStartDefault);
    // Pairs of the value given to SetImageOptFlags and the value read back: 0 reads back as the
    // default itself, 0xFFFFFFFF comes back unchanged, and in the other cases the given bits stay
    // while the rest come from the default, e.g. 0x00001000 reads back as 0x00411003.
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
    // A fresh image per case, so flags from one case cannot carry into the next; the given value
    // is printed in hex to name the failing case.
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
    // Built before the default changes, to show that an image keeps the flags it had when it was
    // constructed.
    CQorImage before;
    // The first mask is set and the second cleared: 0x00410003 becomes 0x00410013.
    CQorImage::ModifyDefaultImageOptFlags(IOF_HIGH_COMPRESSION, IOF_LOW_COMPRESSION | IOF_NO_COMPRESSION);
    EXPECT_EQ(CQorImage::GetDefaultImageOptFlags(), 0x00410013u);
    // Setting GLU resampling while clearing the whole resampling group swaps one filter bit for
    // another: 0x00410013 becomes 0x04010013.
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
    // Turns this image's 0x00410003 into 0x00C10002, while other and the default keep 0x00410003.
    image.ModifyImageOptFlags(IOF_RESAMPLE_NEAREST, IOF_MIPMAPS);
    EXPECT_EQ(image.GetImageOptFlags(), 0x00C10002u);
    EXPECT_EQ(other.GetImageOptFlags(), kStartDefault);
    EXPECT_EQ(CQorImage::GetDefaultImageOptFlags(), kStartDefault);
}

TEST(ImageRecord, CopiesShareOnePicture)
{
    CQorImage first = MakeImage(1, 1, 3, {10, 20, 30});
    // Copy construction and assignment both give handles onto first's record, as the later checks
    // through first and copy show.
    CQorImage copy(first);
    CQorImage assigned;
    assigned = first;

    // Flags set through copy show up in first's resampling group, so the flags belong to the
    // shared record.
    copy.SetImageOptFlags(IOF_RESAMPLE_BICUBIC);
    EXPECT_EQ(first.GetImageOptFlags() & IOF_GROUP_RESAMPLING, uint32_t(IOF_RESAMPLE_BICUBIC));
    // Pixel 10, 20, 30 matches the key, so the single pixel becomes RGBA with alpha 0, seen as
    // depth 4 through first and as byte 3 through copy.
    assigned.ConvertRGBtoRGBA(10, 20, 30, 0);
    EXPECT_EQ(first.GetDepth(), 4u);
    EXPECT_EQ(copy.GetData()[3], 0) << "the keyed pixel is seen through every handle";

    CQorImage other = MakeImage(2, 1, 1, {1, 2});
    // first now refers to other's two-pixel record; copy and assigned keep the one-pixel record.
    first = other;
    EXPECT_EQ(first.GetWidth(), 2u);
    EXPECT_EQ(copy.GetWidth(), 1u) << "reassigning one handle leaves the others";
    // Self-assignment must leave first attached to the same record, so its data pointer still
    // equals other's.
    first = first;
    EXPECT_EQ(first.GetData(), other.GetData());
    // Each record and codec is freed exactly once: ASan reports a double free or a leak.
}

TEST(ImageRecord, EmptyImageRefusesPixelOperations)
{
    CQorImage image;
    CVec out;
    // Passes only when the call throws QorSystemError with exactly this text; a call that returns
    // is reported by name, and any other exception type escapes the lambda and fails the test.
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
    // The delete frees the result if the call returns instead of throwing.
    expectNoImage([&] { delete image.CreateSizedImage(2, 2, 0); }, "CreateSizedImage");
    expectNoImage([&] { image.ConvertRGBtoRGBA(1, 2, 3, 0); }, "ConvertRGBtoRGBA");
    expectNoImage([&] { image.GetColor(0.5f, 0.5f, &out); }, "GetColor");
    expectNoImage([&] { image.DrawPixels(false); }, "DrawPixels");
    // No OpenGL context here: an empty image must not reach OpenGL at all.
    EXPECT_EQ(image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR), 0u);
    // These three calls are expected to return quietly on an empty image; an exception fails the
    // test, and the paths lie under a directory that normally does not exist.
    image.SetScale(2.0f);
    image.SaveImageToCodeBuffer("/nonexistent/never-written.c");
    image.SaveFile("/nonexistent/never-written.sgi");
}

TEST(ImageRecord, SizedImagesAndAbsurdSizes)
{
    // This constructor allocates its own pixels; depth 4 is expected to report GL_RGBA.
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
    // A null adopted buffer is refused even though the sides are valid.
    EXPECT_THROW(CQorImage(2, 2, 3, nullptr), QorSystemError);
}

TEST(ImageRecord, UnknownDepthIsReportedByTheFormat)
{
    // Depth 5 constructs without complaint; only asking for its format throws, and the message
    // names the depth.
    CQorImage image(1, 1, 5);
    try {
        image.GetFormat();
        ADD_FAILURE() << "depth 5 has no format";
    } catch (const QorSystemError& e) {
        EXPECT_STREQ(e.what(), "unknown image depth of [5] []");
    }
}

} // namespace

namespace {

TEST(CodecBase, AssignmentBorrowsPixelsButNotTheName)
{
    CSGIImage source;
    source.SetData(2, 1, 3, CopyPixels({1, 2, 3, 4, 5, 6}));
    source.Read("/nonexistent/name.sgi"); // sets the name, frees the pixels
    // Refilled after the failed Read, so the assignment has pixels to share while the error text
    // from that Read remains.
    source.SetData(2, 1, 3, CopyPixels({1, 2, 3, 4, 5, 6}));
    CSGIImage borrower;
    // borrower receives source's pixel pointer, sizes and error text but an empty name, so both
    // codecs now point at one buffer.
    borrower = source;
    EXPECT_EQ(borrower.GetData(0), source.GetData(0));
    EXPECT_EQ(borrower.GetWidth(), 2u);
    EXPECT_EQ(borrower.GetDepth(), 3u);
    EXPECT_EQ(borrower.GetErrorText(), "File is not a valid SGI image.");
    EXPECT_EQ(borrower.GetFilename(), "");
    // Hand the pixels back so they are freed once (ASan reports a double free otherwise).
    borrower.AttachData(nullptr, 0, 0, 0);
}

TEST(CodecBase, CachedFormatFollowsNewPixels)
{
    // A codec read or filled again must not keep the format of its old pixels:
    // an RGBA format over RGB pixels makes every upload read past them.
    struct {
        int depth;
        GLenum format;
    } steps[] = {{4, GL_RGBA}, {3, GL_RGB}, {1, GL_LUMINANCE}, {2, GL_LUMINANCE_ALPHA}, {4, GL_RGBA}};
    CSGIImage codec;
    for (const auto& step : steps) {
        // Zeroed 2 x 1 pixels at each new depth; the format read back must follow depth 4, 3, 1, 2
        // and 4 in turn.
        codec.SetData(2, 1, step.depth, new unsigned char[size_t(2 * step.depth)]());
        EXPECT_EQ(codec.GetGLFormat(), uint32_t(step.format)) << "depth " << step.depth;
    }
    // Set explicitly for the current pixels, then dropped when new RGB pixels arrive.
    codec.SetGLFormat(GL_BGRA);
    codec.SetData(2, 1, 3, new unsigned char[6]());
    EXPECT_EQ(codec.GetGLFormat(), uint32_t(GL_RGB)) << "a format set for the old pixels goes with them";
}

TEST(CodecBase, SwapRedBlue)
{
    std::vector<unsigned char> rgb = {1, 2, 3, 4, 5, 6};
    // Width 2, height 1: bytes 0 and 2 of each 3-byte pixel trade places.
    SwapRedBlue3(2, 1, rgb.data());
    EXPECT_EQ(rgb, (std::vector<unsigned char>{3, 2, 1, 6, 5, 4}));
    std::vector<unsigned char> rgba = {1, 2, 3, 9, 4, 5, 6, 8};
    // Width 1, height 2: red and blue swap in both pixels while the alpha bytes 9 and 8 stay.
    SwapRedBlue4(1, 2, rgba.data());
    EXPECT_EQ(rgba, (std::vector<unsigned char>{3, 2, 1, 9, 6, 5, 4, 8}));
    // Zero pixels on either axis must not touch the null pointer.
    SwapRedBlue3(0, 5, nullptr);
    SwapRedBlue4(5, 0, nullptr);
}

TEST(CodecBase, PixelBufferBytesRefusesOverflowAndAbsurdSizes)
{
    struct {
        int64_t width, height, depth;
        bool fits;
        size_t bytes;
    } cases[] = {
        {300, 200, 3, true, 180000},
        {0, 200, 3, true, 0},
        {-1, 2, 3, false, 0},
        {1 << 16, 1 << 14, 1, true, size_t(1) << 30},
        {1 << 16, 1 << 14, 2, false, 0},
        {int64_t(1) << 40, int64_t(1) << 40, 4, false, 0}, // the product wraps in 64 bits
    };
    for (const auto& c : cases) {
        // The sentinel shows that bytes is written on every call, including a refusal, where it is
        // set to 0.
        size_t bytes = 12345;
        EXPECT_EQ(QorPixelBufferBytes(c.width, c.height, c.depth, bytes), c.fits) << c.width << "x" << c.height;
        EXPECT_EQ(bytes, c.bytes);
    }
}

TEST(LowColorDisplay, ProbeWithoutADisplayIsFalse)
{
    // The string getenv returns may not survive unsetenv or setenv, so its text is copied into
    // keep before the environment is changed.
    const char* saved = std::getenv("DISPLAY");
    std::string keep = saved ? saved : "";
    unsetenv("DISPLAY");
    EXPECT_FALSE(QorProbeLowColorDisplay());
    setenv("DISPLAY", ":4711", 1); // nothing listens there
    EXPECT_FALSE(QorProbeLowColorDisplay());
    // Restores DISPLAY as it was, or removes it, so later tests see the original environment.
    if (saved)
        setenv("DISPLAY", keep.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

} // namespace
