// Corner records of the leaf quads: for every texture variant and rocking
// variant of one level-of-detail row, the four corners turned to face the
// camera direction and rocked by the wind.
#include "LeafSet.h"

#include <QorGlobals_v3.0.h>

#include "QorVector.h"

namespace {

// Small fixed turns that keep neighbouring rocking variants from lining up.
const float kOffsets[30] = {3,   -5,   8,   -4,   1,   -9,   -7,  0,    -2,  5,
                            -3,  4,    2,   -1,   7,   -6,   7,   -8,   2,   -9,
                            6.5f, 4.5f, 8.5f, -4.5f, 1.5f, -3.5f, -7.5f, 3.5f, -2.5f, 7.5f};

// A turn about z by an angle in degrees, with cosine and sine from the table lookups; the nine
// elements are written as three rows of three.
CRotTransform RotZ(float degrees)
{
    const float c = FastCos(degrees, QorTableStepsPerDegree), s = FastSin(degrees, QorTableStepsPerDegree);
    CRotTransform m;
    float* e = m.m_fElements;
    e[0] = c;  e[1] = s;  e[2] = 0.0f;
    e[3] = -s; e[4] = c;  e[5] = 0.0f;
    e[6] = 0.0f; e[7] = 0.0f; e[8] = 1.0f;
    return m;
}

// Same as RotZ but about y, the sine terms in the first and third rows.
CRotTransform RotY(float degrees)
{
    const float c = FastCos(degrees, QorTableStepsPerDegree), s = FastSin(degrees, QorTableStepsPerDegree);
    CRotTransform m;
    float* e = m.m_fElements;
    e[0] = c;    e[1] = 0.0f; e[2] = -s;
    e[3] = 0.0f; e[4] = 1.0f; e[5] = 0.0f;
    e[6] = s;    e[7] = 0.0f; e[8] = c;
    return m;
}

// Same, about x, leaving the first row as the unit x axis.
CRotTransform RotX(float degrees)
{
    const float c = FastCos(degrees, QorTableStepsPerDegree), s = FastSin(degrees, QorTableStepsPerDegree);
    CRotTransform m;
    float* e = m.m_fElements;
    e[0] = 1.0f; e[1] = 0.0f; e[2] = 0.0f;
    e[3] = 0.0f; e[4] = c;    e[5] = s;
    e[6] = 0.0f; e[7] = -s;   e[8] = c;
    return m;
}

} // namespace

// Fills cornerBuffers[row] with one record per pair of texture variant p and rocking variant r, at
// index r + p * rockCount. Each record is four corners of five floats: s and t, then the corner's
// offset from the leaf centre. The offset is across times the frame's second row plus up times its
// third.
void CLeafSet::BuildCorners(int row, SWindParams& wind, SGeneralParams& general, float azimuth,
                            float elevation)
{
    // Rows outside 0..kLodRows-1 are ignored, leaving every buffer untouched.
    if (row < 0 || row >= kLodRows)
        return;
    const bool rateChanged = wind.previousRockRate != SWindParams::kNoPreviousRockRate;
    // A zero rocking rate cannot rescale the time; the time is kept then.
    const bool canRescale = rateChanged && wind.rockTerms.z != 0.0f;
    // Quads grow with the detail row: row 0 keeps 1.0, row 1 gives 1.5, row 2 gives 2.0.
    const float scale = row > 0 ? 1.0f + 0.5f * float(row) : 1.0f;
    std::vector<float>& buffer = cornerBuffers[row];
    const int variants = 2 * textureCount;
    const int rocks = rockCount;

    for (int p = 0; p < variants; ++p) {
        if (size_t(p / 2) >= textures.size())
            break;
        const SLeafTexture& texture = textures[size_t(p / 2)];
        // Even variants use 1 - pivot.x, odd ones pivot.x, so the pair mirror each other about the
        // pivot. With pivot.x 0.2, width 10 and scale 1, even gives across {2, -8, -8, 2} and odd
        // {8, -2, -2, 8}.
        const float l = (p % 2 == 0) ? 1.0f - texture.pivot.x : texture.pivot.x;
        const float o = texture.pivot.y;
        const float w = texture.scaledSize.x, h = texture.scaledSize.y;
        const float across[4] = {(1.0f - l) * w * scale, -(l * w * scale), -(l * w * scale),
                                 (1.0f - l) * w * scale};
        // The first two corners lie (1 - o) * h above the pivot and the last two o * h below it,
        // matching t = 1 and t = 0 in the texture corners.
        const float up[4] = {(1.0f - o) * h * scale, (1.0f - o) * h * scale, -(o * h * scale),
                             -(o * h * scale)};
        for (int r = 0; r < rocks; ++r) {
            const size_t record = size_t(r) + size_t(p) * size_t(rocks);
            // Tables sized for fewer textures than the list now holds: the
            // records that do not fit are left out.
            if ((record + 1) * kCornerRecordFloats > buffer.size() || size_t(r) >= rockPhases.size())
                continue;
            float rock;
            // With wind, the sine is mapped from -1..1 onto 0..1, so the angle swings between
            // rockTerms.x and rockTerms.y. With x = -10 and y = 20, a sine of 0 gives 5.
            if (wind.windEnabled) {
                float t = general.time;
                // Rescaling makes rockTerms.z * t equal previousRockRate * time, so the phase does
                // not jump when the rate changes.
                if (canRescale)
                    t = general.time * wind.previousRockRate / wind.rockTerms.z;
                rock = wind.rockTerms.x +
                       (FastSin(float(p) * rockPhases[size_t(r)] + wind.rockTerms.z * t,
                                QorTableStepsPerRadian) +
                        1.0f) *
                           0.5f * (wind.rockTerms.y - wind.rockTerms.x);
            } else {
                // Without wind each variant gets a fixed angle between -25 and 25 degrees.
                rock = (FastSin(float(p) * rockPhases[size_t(r)], QorTableStepsPerRadian) + 1.0f) *
                           0.5f * 50.0f -
                       25.0f;
            }
            // Variants cycle through the 30 offsets; azimuth reads them forward and elevation
            // backward from the same k.
            const int k = r % 30;
            const CRotTransform frame =
                RotX(rock) * (RotY(elevation + kOffsets[29 - k]) * RotZ(azimuth + kOffsets[k]));
            const float* e = frame.m_fElements;
            float* out = buffer.data() + record * kCornerRecordFloats;
            for (int corner = 0; corner < kCorners; ++corner) {
                // A missing texture coordinate writes 0 rather than reading past the vector.
                const std::vector<float>& coords = texCoords[corner];
                const size_t at = size_t(p) * kTexCoordFloats;
                out[0] = at + 1 < coords.size() ? coords[at] : 0.0f;
                out[1] = at + 1 < coords.size() ? coords[at + 1] : 0.0f;
                for (int i = 0; i < 3; ++i)
                    out[2 + i] = across[corner] * e[3 + i] + up[corner] * e[6 + i];
                out += 5;
            }
        }
    }
    // The stored time is rescaled only after every record is built, and the marker is cleared, so
    // the next call neither rescales again nor sees a changed rate.
    if (rateChanged) {
        if (canRescale)
            general.time = wind.previousRockRate * general.time / wind.rockTerms.z;
        wind.previousRockRate = SWindParams::kNoPreviousRockRate;
    }
}
