// Power-of-two sides and the resampling filters, checked against values
// computed by hand on small images.
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "QorPackedScaler.h"

namespace {

std::vector<unsigned char> Resample(const CQorImage& source, uint32_t flags, int w, int h)
{
    CQorImage* sized = const_cast<CQorImage&>(source).CreateSizedImage(w, h, flags);
    std::vector<unsigned char> pixels = ImagePixels(*sized);
    delete sized;
    return pixels;
}

TEST(PowerOf2Sides, FollowScalingAndSizeFlags)
{
    const uint32_t box = IOF_RESAMPLE_BOX;
    struct {
        uint32_t flags;
        int driverMax;
        uint32_t width, height, expectedWidth, expectedHeight;
    } cases[] = {
        {IOF_SCALE_DOWN | box, 0, 300, 200, 256, 128},
        {IOF_SCALE_UP | box, 0, 300, 200, 512, 256},
        {IOF_SCALE_NEAREST | box, 0, 300, 200, 256, 256},
        {box, 0, 300, 200, 256, 256}, // no scaling bit: nearest
        {IOF_SCALE_NEAREST, 0, 384, 385, 256, 512}, // a tie goes to the smaller side
        {IOF_SCALE_DOWN, 1024, 2048, 512, 1024, 512}, // the driver's limit cuts one side
        {IOF_SCALE_DOWN | IOF_MAX_SIZE_1024, 16384, 2048, 512, 1024, 256}, // a flag keeps the shape
        {IOF_SCALE_DOWN | IOF_MAX_SIZE_512 | IOF_MAX_SIZE_128, 0, 1024, 1024, 128, 128},
        {IOF_SCALE_DOWN | IOF_MAX_SIZE_AVAILABLE, 0, 4096, 64, 4096, 64},
        {IOF_SCALE_DOWN, 0, 256, 64, 256, 64},
        {IOF_SCALE_UP, 0, 1, 1, 1, 1},
        {IOF_SCALE_NEAREST, 0, 1, 3, 1, 2},  // 3 is as far from 2 as from 4
        {IOF_SCALE_DOWN | IOF_SCALE_UP, 0, 300, 300, 256, 256}, // down is tested first
    };
    for (const auto& c : cases) {
        uint32_t w = c.width, h = c.height;
        CQorBaseImage::ChoosePowerOf2Sides(c.flags, c.driverMax, w, h);
        EXPECT_EQ(w, c.expectedWidth) << std::hex << c.flags << std::dec << " " << c.width << "x" << c.height;
        EXPECT_EQ(h, c.expectedHeight) << std::hex << c.flags << std::dec << " " << c.width << "x" << c.height;
    }
}

TEST(PowerOf2Sides, ImageKeepsItsBufferWhenTheSizeStays)
{
    CImageGlobalsGuard guard;
    QorMaxTextureSize = 2048;
    CQorImage image = MakeImage(256, 64, 1, PatternPixels(256 * 64));
    const unsigned char* before = image.GetData();
    image.MakeImagePowerOf2();
    EXPECT_EQ(image.GetData(), before);

    CQorImage odd = MakeImage(300, 200, 3, PatternPixels(300 * 200 * 3));
    odd.MakeImagePowerOf2();
    EXPECT_EQ(odd.GetWidth(), 256u);
    EXPECT_EQ(odd.GetHeight(), 128u);
}

// Rows bottom first; row 3 and column 3 hold 255 and must never be read
// when 4 x 4 is reduced to 2 x 2.
const std::vector<unsigned char> kFourByFour = {
    0, 10, 20, 255, //
    1, 3, 6, 255,   //
    7, 9, 13, 255,  //
    255, 255, 255, 255,
};

TEST(OwnFilters, ReduceFourByFourAsComputedByHand)
{
    CQorImage image = MakeImage(4, 4, 1, kFourByFour);
    struct {
        uint32_t filter;
        std::vector<unsigned char> expected;
    } cases[] = {
        // Row and column 1 map to source position 1.5.
        {IOF_RESAMPLE_NEAREST, {0, 20, 7, 13}},   // 1.5 + 0.5 -> 2
        {IOF_RESAMPLE_BOX, {3, 9, 5, 7}},         // (0+10+1+3)/4 = 3.5 -> 3, (3+9+6+13)/4 = 7.75 -> 7
        {IOF_RESAMPLE_BILINEAR, {0, 15, 4, 7}},   // (6 + 9.5) / 2 = 7.75 -> 7
    };
    for (const auto& c : cases)
        EXPECT_EQ(Resample(image, c.filter, 2, 2), c.expected) << std::hex << c.filter;
}

TEST(OwnFilters, FirstMatchingFilterBitWins)
{
    CQorImage image = MakeImage(4, 4, 1, kFourByFour);
    EXPECT_EQ(Resample(image, IOF_RESAMPLE_BOX | IOF_RESAMPLE_NEAREST | IOF_RESAMPLE_GLU, 2, 2),
              (std::vector<unsigned char>{3, 9, 5, 7}));
    EXPECT_EQ(Resample(image, IOF_RESAMPLE_BILINEAR | IOF_RESAMPLE_BOX, 2, 2),
              (std::vector<unsigned char>{0, 15, 4, 7}));
}

TEST(OwnFilters, BicubicSingleRowAsComputedByHand)
{
    // Every row tap of a one-row source is that row. Column 0: weights 1/6,
    // 4/6, 1/6 on columns 0, 0, 1: 60*5/6 + 122/6 = 70.33. Column 1 (position
    // 1.5): 1/48 * 60 + 23/48 * (122 + 240) + 1/48 * 6 = 174.83.
    testing::internal::CaptureStderr();
    CQorImage image = MakeImage(4, 1, 1, {60, 122, 240, 6});
    EXPECT_EQ(Resample(image, IOF_RESAMPLE_BICUBIC, 2, 1), (std::vector<unsigned char>{70, 174}));
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "ScaleBicubic:  2 1\nScaleBicubic2:  4 1\n");
}

TEST(OwnFilters, OneWideOrOneHighSourcesStayInside)
{
    // Exactly sized sources: ASan reports any read past the single row or column.
    const std::vector<unsigned char> column = {10, 20, 30, 40, 50, 60};
    for (uint32_t filter : {IOF_RESAMPLE_BICUBIC, IOF_RESAMPLE_BILINEAR, IOF_RESAMPLE_BOX, IOF_RESAMPLE_NEAREST}) {
        testing::internal::CaptureStderr();
        CQorImage tall = MakeImage(1, 6, 1, column);
        CQorImage wide = MakeImage(6, 1, 1, column);
        std::vector<unsigned char> fromTall = Resample(tall, filter, 2, 3);
        std::vector<unsigned char> fromWide = Resample(wide, filter, 3, 2);
        testing::internal::GetCapturedStderr();
        // A one-pixel-wide source gives identical columns, and a one-high one identical rows.
        for (size_t row = 0; row < 3; ++row)
            EXPECT_EQ(fromTall[row * 2], fromTall[row * 2 + 1]) << std::hex << filter;
        for (size_t x = 0; x < 3; ++x)
            EXPECT_EQ(fromWide[x], fromWide[3 + x]) << std::hex << filter;
    }
}

TEST(OwnFilters, BicubicKeepsAUniformImageUniform)
{
    testing::internal::CaptureStderr();
    CQorImage image = MakeImage(7, 5, 3, std::vector<unsigned char>(7 * 5 * 3, 200));
    std::vector<unsigned char> out = Resample(image, IOF_RESAMPLE_BICUBIC, 4, 4);
    testing::internal::GetCapturedStderr();
    for (unsigned char v : out) {
        EXPECT_EQ(v, out[0]);
        EXPECT_GE(v, 199); // weights sum to 1 up to single-precision rounding
    }
}

TEST(OwnFilters, BSplineWeightsMatchTheCubicBSpline)
{
    struct {
        float x, expected;
    } cases[] = {{0.0f, 4.0f / 6}, {1.0f, 1.0f / 6}, {-1.0f, 1.0f / 6}, {0.5f, 23.0f / 48},
                 {1.5f, 1.0f / 48}, {2.0f, 0.0f},    {-2.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_NEAR(CQorBaseImage::BSplineWeight(c.x), c.expected, 1e-6f) << c.x;
}

TEST(PackedScaler, PointModeRoundsHalvesToEven)
{
    // 2 -> 3 columns: step 0.5, column 1 maps to 0.5 -> 0. 4 -> 3: step 1.5,
    // column 1 maps to 1.5 -> 2.
    const std::vector<unsigned char> two = {1, 2, 3, 4, 5, 6};
    std::vector<unsigned char> out(9);
    ASSERT_EQ(glhScaleImage_asm386(GL_RGB, false, 1, 2, 1, two.data(), 3, 1, out.data()), 1);
    EXPECT_EQ(out, (std::vector<unsigned char>{1, 2, 3, 1, 2, 3, 4, 5, 6}));

    const std::vector<unsigned char> four = {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33, 40, 41, 42, 43};
    out.assign(12, 0);
    ASSERT_EQ(glhScaleImage_asm386(GL_RGBA8, false, 1, 4, 1, four.data(), 3, 1, out.data()), 1);
    EXPECT_EQ(out, (std::vector<unsigned char>{10, 11, 12, 13, 30, 31, 32, 33, 40, 41, 42, 43}));
}

TEST(PackedScaler, LinearEnlargingMeetsTheLastPixel)
{
    // 2 x 2 RGBA to 4 x 4: step 1/3 on both axes; channel c holds value + c.
    const unsigned char corners[4] = {0, 100, 50, 160}; // (0,0) (0,1) (1,0) (1,1)
    std::vector<unsigned char> source;
    for (unsigned char v : corners)
        for (int c = 0; c < 4; ++c)
            source.push_back((unsigned char)(v + c));
    std::vector<unsigned char> out(4 * 4 * 4);
    ASSERT_EQ(glhScaleImage_asm386(GL_RGBA, true, 1, 2, 2, source.data(), 4, 4, out.data()), 1);
    struct {
        int row, column, value;
    } cases[] = {{0, 0, 0}, {0, 1, 33}, {0, 2, 66}, {0, 3, 100}, {1, 0, 16},
                 {1, 1, 51}, {3, 0, 50}, {3, 1, 86}, {3, 3, 160}};
    for (const auto& c : cases)
        EXPECT_EQ(out[size_t(c.row * 4 + c.column) * 4], c.value) << c.row << "," << c.column;
    EXPECT_EQ(out[size_t(3 * 4 + 3) * 4 + 3], 163) << "every channel is interpolated alike";
}

TEST(PackedScaler, LinearReducingAveragesTheClippedBlock)
{
    // 4 -> 3 columns and rows: step 1.5; positions 0, 1 and 3 start blocks of
    // 2, 2 and 1 (clipped) columns.
    std::vector<unsigned char> source;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            for (int c = 0; c < 3; ++c)
                source.push_back((unsigned char)(row * 40 + column * 10 + c));
    std::vector<unsigned char> out(3 * 3 * 3);
    ASSERT_EQ(glhScaleImage_asm386(GL_RGB8, true, 1, 4, 4, source.data(), 3, 3, out.data()), 1);
    // (0,0): rows 0-1, columns 0-1: (0 + 10 + 40 + 50) / 4 = 25.
    // (1,1): rows 1-2, columns 1-2: (50 + 60 + 90 + 100) / 4 = 75.
    // (2,2): row 3, column 3 alone: 150.  (0,2): rows 0-1, column 3: (30 + 70) / 2 = 50.
    EXPECT_EQ(out[0], 25);
    EXPECT_EQ(out[(1 * 3 + 1) * 3], 75);
    EXPECT_EQ(out[(2 * 3 + 2) * 3 + 2], 152);
    EXPECT_EQ(out[(0 * 3 + 2) * 3], 50);
}

TEST(PackedScaler, RefusesOtherFormatsAndModes)
{
    const unsigned char source[4] = {1, 2, 3, 4};
    unsigned char out[4] = {};
    EXPECT_EQ(glhScaleImage_asm386(GL_LUMINANCE, true, 1, 4, 1, source, 4, 1, out), -5);
    EXPECT_EQ(glhScaleImage_asm386(GL_RGBA, true, 2, 1, 1, source, 1, 1, out), -5);
    EXPECT_EQ(glhScaleImage_asm386(GL_RGBA, true, 1, 0, 1, source, 1, 1, out), -5);
}

TEST(PackedScaler, ChosenForColourImagesOnly)
{
    // Linear on RGB goes through the packed scaler: corners meet exactly.
    CQorImage rgb = MakeImage(2, 1, 3, {0, 0, 0, 90, 90, 90});
    EXPECT_EQ(Resample(rgb, IOF_RESAMPLE_LINEAR, 4, 1),
              (std::vector<unsigned char>{0, 0, 0, 30, 30, 30, 60, 60, 60, 90, 90, 90}));
    // On luminance it falls to GLU, which without a context reports a failure
    // and leaves the destination alone.
    testing::internal::CaptureStderr();
    CQorImage grey = MakeImage(2, 1, 1, {0, 90});
    CQorImage* sized = grey.CreateSizedImage(4, 1, IOF_RESAMPLE_LINEAR);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error in gluScaleImage\n");
    delete sized;
}

TEST(CreateSizedImage, CopiesDepthAndFormatAndLeavesTheSource)
{
    CQorImage image = MakeImage(4, 4, 1, kFourByFour);
    CQorImage* sized = image.CreateSizedImage(2, 2, IOF_RESAMPLE_BOX | IOF_MIPMAPS);
    EXPECT_EQ(sized->GetWidth(), 2u);
    EXPECT_EQ(sized->GetDepth(), 1u);
    EXPECT_EQ(sized->GetFormat(), unsigned(GL_LUMINANCE));
    EXPECT_EQ(sized->GetImageOptFlags(), CQorImage::GetDefaultImageOptFlags());
    EXPECT_EQ(ImagePixels(image), kFourByFour);
    delete sized;
}

} // namespace
