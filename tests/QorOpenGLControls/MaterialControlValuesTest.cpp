// The chooser's slider and picker conversions: the stated positions, and
// values beyond a control's range or not numbers landing on a bound.
#include "MaterialControlValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
} // namespace

// Each row's value is computed when the table is initialised, so the loop below only compares;
// m_pWhat names the row in any failure message.
TEST(MaterialControlValuesTest, ToControls)
{
    struct SCase {
        const char* m_pWhat;
        int m_nActual;
        int m_nExpected;
    };
    // The shine slider maps 0..128 onto 0..100 and truncates: 64 gives 64/128*100 = 50, and 1.27
    // gives 0.99, so 0. Colour bytes truncate the same way: 0.5*255 = 127.5 gives 127.
    const SCase cases[] = {
        {"shine 128", QorShineSliderPosition(128.0f), 100},
        {"shine 64", QorShineSliderPosition(64.0f), 50},
        {"shine truncated", QorShineSliderPosition(1.27f), 0},
        {"shine 1470.36", QorShineSliderPosition(1470.36f), 100},
        {"shine infinite", QorShineSliderPosition(kInf), 100},
        {"shine NaN", QorShineSliderPosition(kNaN), 0},
        {"shine negative", QorShineSliderPosition(-3.0f), 0},
        {"opacity 0.4", QorOpacitySliderPosition(0.4f), 40},
        {"opacity 1", QorOpacitySliderPosition(1.0f), 100},
        {"opacity 2", QorOpacitySliderPosition(2.0f), 100},
        {"opacity NaN", QorOpacitySliderPosition(kNaN), 0},
        {"byte 1", QorColourByte(1.0f), 255},
        {"byte 0.5", QorColourByte(0.5f), 127},
        {"byte 1.5 (not its low 8 bits, 126)", QorColourByte(1.5f), 255},
        {"byte negative", QorColourByte(-0.1f), 0},
        {"byte NaN", QorColourByte(kNaN), 0},
        {"saturate far beyond int", QorSaturateToInt(1e300, -5, 5), 5},
        {"saturate far below int", QorSaturateToInt(-1e300, -5, 5), -5},
        {"saturate truncates toward zero", QorSaturateToInt(-2.7, -5, 5), -2},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.m_nActual, c.m_nExpected) << c.m_pWhat;
}

// Checks the reverse conversions. Slider 50 gives 50*1.28 = 64 shininess, and opacity slider 40
// gives 0.4.
TEST(MaterialControlValuesTest, FromControls)
{
    EXPECT_FLOAT_EQ(QorShininessFromSlider(50), 64.0f);
    EXPECT_FLOAT_EQ(QorShininessFromSlider(100), 128.0f);
    EXPECT_FLOAT_EQ(QorTransparencyFromSlider(40), 0.4f);
    // Byte 255 is checked within 1e-6 rather than exactly, while byte 0 must give exactly 0.0f.
    EXPECT_NEAR(QorColourFromByte(255), 1.0f, 1e-6f);
    // The round-trip loop after this needs QorColourByte's truncation never to drop a converted
    // byte to the one below, for each of the 256 values.
    EXPECT_EQ(QorColourFromByte(0), 0.0f);
    // A byte survives the trip to a colour and back.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(QorColourByte(QorColourFromByte(static_cast<unsigned char>(b))), b) << b;
}
