// Wave parameters and their program constants.
#include "WaterWaves.h"

#include "RangeNormal.h"

#include "FastTrig.h"
#include "QorRandom.h"

#include <cmath>

namespace {

// Converts an angle in radians to steps of the sine table.
const double kStepsPerRadian = 4096.0 / (2.0 * 3.14159265358979323846);

} // namespace

void CWaterWaves::Init(CQorRandom& random, float frequencyScale)
{
    const float factors[4] = {6.28f, 6.28f, 12.28f, 25.28f};
    for (int i = 0; i < kWaves; ++i) {
        // Each wave draws its phase and then its four frequencies, so a given random sequence
        // always yields the same waves.
        m_afPhase[i] = static_cast<float>(GetNormalInRange(random, 0.0, 2.0 * 3.14159265358979323846));
        for (int k = 0; k < 4; ++k)
            m_afFrequency[i][k] = static_cast<float>(GetNormalInRange(random, 0.25 * frequencyScale, 4.0 * frequencyScale)) *
                                  factors[k];
    }
}

void CWaterWaves::SetAmplitudes(float minX, float maxX, float minY, float maxY)
{
    // A water extent of 3000 in x gives 3000 x 0.025 / 300 = 0.25. An extent of 300 in y gives 300
    // x 0.25 / 30 = 2.5.
    m_fAmplitudeX = (maxX - minX) * 0.025f / 300.0f;
    m_fAmplitudeY = (maxY - minY) * 0.25f / 30.0f;
}

void CWaterWaves::Constants(float time, float amplitudeZ, float alphaAmplitude, float displacement[kWaves][4],
                            float normal[kWaves][4]) const
{
    for (int i = 0; i < kWaves; ++i) {
        float s[4];
        for (int k = 0; k < 4; ++k)
            s[k] = FastSin(m_afFrequency[i][k] * time + m_afPhase[i], kStepsPerRadian);
        displacement[i][0] = s[0] * m_fAmplitudeX;
        displacement[i][1] = s[1] * m_fAmplitudeY;
        displacement[i][2] = s[2] * amplitudeZ + kLevel;
        displacement[i][3] = s[3] * alphaAmplitude + 0.85f;
        // The normal tilts by a twentieth of the sines. With s0 = 1 and s1 = 0 it is about
        // (0.0499, 0, 0.9988).
        const float nx = 0.05f * s[0], ny = 0.05f * s[1];
        const float length = std::sqrt(nx * nx + ny * ny + 1.0f);
        normal[i][0] = nx / length;
        normal[i][1] = ny / length;
        normal[i][2] = 1.0f / length;
        // w = 0 marks the constant as a direction.
        normal[i][3] = 0.0f;
    }
}
