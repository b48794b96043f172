// The ten travelling waves of the water: a random phase and four random
// frequencies each (x, y and z displacement, opacity), drawn once, and the
// vertex program constants they give at a time.
#ifndef QOR_WATER_WAVES_H
#define QOR_WATER_WAVES_H

class CQorRandom;

class CWaterWaves {
public:
    static constexpr int kWaves = 10;
    // The water level: the lowest z of the water's bounds.
    static constexpr float kLevel = -42.0f;

    // Phases in (0, 2 pi) and frequencies in (0.25, 4) x the frequency
    // scale, times 6.28, 6.28, 12.28 and 25.28, drawn in that order.
    void Init(CQorRandom& random, float frequencyScale);
    // Horizontal amplitudes from the water's extent over the default grid of
    // 300 rows and 30 columns (the file is read after them).
    void SetAmplitudes(float minX, float maxX, float minY, float maxY);

    // c[50 + i] = (sx ampX, sy ampY, sz ampZ - 42, sa alphaAmp + 0.85) and
    // c[40 + i] = normalize(0.05 sx, 0.05 sy, 1), the sines from the
    // 4096-entry table at frequency x time + phase.
    void Constants(float time, float amplitudeZ, float alphaAmplitude, float displacement[kWaves][4],
                   float normal[kWaves][4]) const;

    float m_afPhase[kWaves] = {};
    float m_afFrequency[kWaves][4] = {};
    float m_fAmplitudeX = 0.0f;
    float m_fAmplitudeY = 0.0f;
};

#endif
