// The two-pass image rescaler with the bilinear filter: hand-computed rows,
// flat images staying flat, channels kept apart, and refused sizes.
#include "2PassScale.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

typedef C2PassScale<CBilinearFilter> CScaler;

uint32_t Grey(uint32_t v) { return v | (v << 8) | (v << 16) | (v << 24); }

std::vector<uint32_t> Scale(const std::vector<uint32_t>& source, unsigned w, unsigned h, unsigned nw, unsigned nh)
{
    std::vector<uint32_t> result(static_cast<size_t>(nw) * nh, 0xDEADBEEFu);
    CScaler scaler;
    EXPECT_EQ(scaler.Scale(source.data(), w, h, result.data(), nw, nh), result.data());
    return result;
}

TEST(TwoPassScale, BilinearFilterIsATentOfItsWidth)
{
    CBilinearFilter unit;
    EXPECT_DOUBLE_EQ(unit.Filter(0.0), 1.0);
    EXPECT_DOUBLE_EQ(unit.Filter(-0.25), 0.75);
    EXPECT_DOUBLE_EQ(unit.Filter(1.0), 0.0);
    EXPECT_DOUBLE_EQ(unit.Filter(3.0), 0.0);
    CBilinearFilter wide(2.0);
    EXPECT_DOUBLE_EQ(wide.Filter(1.0), 0.5);
}

TEST(TwoPassScale, HandComputedRows)
{
    struct SCase {
        const char* m_szName;
        std::vector<uint32_t> m_vSource;
        unsigned m_uNewWidth;
        std::vector<uint32_t> m_vWant;
    };
    // Doubling: centres at -0.25, 0.25, 0.75, 1.25 of the source give weights
    // (1), (.75, .25), (.25, .75), (1) after the edges are normalised.
    // Halving widens the tent to 2 source pixels: result 0 has centre 0.5 and
    // weights .375, .375, .125 on pixels 0..2, normalised by .875: 50 / .875.
    const SCase cases[] = {
        {"double", {0, 200}, 4, {0, 50, 150, 200}},
        {"same width", {7, 9, 11}, 3, {7, 9, 11}},
        {"halve", {0, 80, 160, 240}, 2, {57, 183}},
        {"one pixel", {0, 100, 200}, 1, {100}},
    };
    for (const SCase& c : cases) {
        std::vector<uint32_t> source;
        for (uint32_t v : c.m_vSource)
            source.push_back(Grey(v));
        std::vector<uint32_t> got = Scale(source, static_cast<unsigned>(source.size()), 1, c.m_uNewWidth, 1);
        std::vector<uint32_t> want;
        for (uint32_t v : c.m_vWant)
            want.push_back(Grey(v));
        EXPECT_EQ(got, want) << c.m_szName;
    }
}

TEST(TwoPassScale, ColumnsAreScaledLikeRows)
{
    std::vector<uint32_t> column = {Grey(0), Grey(200)};
    std::vector<uint32_t> got = Scale(column, 1, 2, 1, 4);
    std::vector<uint32_t> want = {Grey(0), Grey(50), Grey(150), Grey(200)};
    EXPECT_EQ(got, want);
}

TEST(TwoPassScale, FlatImagesStayFlatAndChannelsStayApart)
{
    const uint32_t colour = 0x80FF1002u; // four different channels, one at 255
    struct SSize {
        unsigned m_uW, m_uH, m_uNW, m_uNH;
    };
    const SSize sizes[] = {{7, 5, 23, 11}, {64, 48, 3, 2}, {10, 10, 10, 3}, {1, 1, 9, 9}, {300, 1, 7, 1}};
    for (const SSize& s : sizes) {
        std::vector<uint32_t> source(static_cast<size_t>(s.m_uW) * s.m_uH, colour);
        std::vector<uint32_t> got = Scale(source, s.m_uW, s.m_uH, s.m_uNW, s.m_uNH);
        for (uint32_t pixel : got)
            ASSERT_EQ(pixel, colour) << s.m_uW << "x" << s.m_uH << " to " << s.m_uNW << "x" << s.m_uNH;
    }
}

TEST(TwoPassScale, ShrinkingAveragesEverySourcePixel)
{
    // A one-pixel dot in a large black image still shows after shrinking by 8.
    std::vector<uint32_t> source(64 * 64, 0);
    source[32 * 64 + 32] = Grey(255);
    std::vector<uint32_t> got = Scale(source, 64, 64, 8, 8);
    uint32_t brightest = 0;
    for (uint32_t pixel : got)
        brightest = std::max(brightest, pixel & 0xFFu);
    EXPECT_GT(brightest, 0u);
}

TEST(TwoPassScale, RefusesEmptySizesAndNullImages)
{
    std::vector<uint32_t> source(4, Grey(1));
    std::vector<uint32_t> result(4, 0x12345678u);
    CScaler scaler;
    EXPECT_EQ(scaler.Scale(source.data(), 0, 2, result.data(), 2, 2), nullptr);
    EXPECT_EQ(scaler.Scale(source.data(), 2, 2, result.data(), 2, 0), nullptr);
    EXPECT_EQ(scaler.Scale(nullptr, 2, 2, result.data(), 2, 2), nullptr);
    EXPECT_EQ(result[0], 0x12345678u);
    EXPECT_EQ(scaler.AllocAndScale(source.data(), 2, 2, 0, 5), nullptr);
    // A size whose byte count does not fit is refused before any allocation.
    EXPECT_EQ(scaler.AllocAndScale(source.data(), 2, 2, 0xFFFFFFFFu, 0xFFFFFFFFu), nullptr);
    std::unique_ptr<uint32_t[]> scaled(scaler.AllocAndScale(source.data(), 2, 2, 3, 1));
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled[1], Grey(1));
}

} // namespace
