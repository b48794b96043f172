// Storage of the leaf set's tables: rocking phases, per-corner texture
// coordinates and the corner buffers of the four level-of-detail rows.
#include "LeafSet.h"

#include <cstddef>

#include "QorGlobals_v3.0.h"
#include "QorRandom.h"

CLeafSet::CLeafSet() = default;

void CLeafSet::Allocate(int count, bool releaseFirst)
{
    if (releaseFirst)
        Release();
    if (count < 0)
        throw QorBadArgumentError(FormatString("CLeafSet::Allocate - bad leaf texture count %d", count));
    if (rockCount < 1)
        throw QorBadArgumentError(FormatString("CLeafSet::Allocate - bad rocking variant count %d",
                                               static_cast<int>(rockCount)));
    textureCount = count;

    CQorRandom random(false);
    rockPhases.assign(static_cast<size_t>(rockCount), 0.0f);
    for (size_t k = 0; k < rockPhases.size(); ++k)
        rockPhases[k] = static_cast<float>(random.GetUniform(0.0, 10000.0));

    const size_t variants = 2 * static_cast<size_t>(count);
    for (std::vector<float>& coords : texCoords)
        coords.assign(variants * kTexCoordFloats, 0.0f);
    for (std::vector<float>& corners : cornerBuffers)
        corners.assign(variants * static_cast<size_t>(rockCount) * kCornerRecordFloats, 0.0f);
}

void CLeafSet::Release()
{
    textureCount = 0;
    rockPhases.clear();
    for (std::vector<float>& coords : texCoords)
        coords.clear();
    for (std::vector<float>& corners : cornerBuffers)
        corners.clear();
}

bool CLeafSet::HasTables() const
{
    return !texCoords[0].empty();
}

void CLeafSet::SetTexCoords(int textureIndex, const float c[8])
{
    // The tables may be smaller than the texture count: the count follows the
    // tree's textures, the tables follow the last Allocate.
    const size_t tableTextures = texCoords[0].size() / (2 * kTexCoordFloats);
    if (textureIndex < 0 || textureIndex >= textureCount || static_cast<size_t>(textureIndex) >= tableTextures)
        throw QorBadArgumentError(FormatString("CLeafSet::SetTexCoords - no leaf texture %d",
                                               textureIndex));
    // The odd variant is the mirror image: s swapped left to right.
    const float even[4][2] = {{c[0], c[1]}, {c[2], c[3]}, {c[4], c[5]}, {c[6], c[7]}};
    const float odd[4][2] = {{c[2], c[1]}, {c[0], c[3]}, {c[6], c[5]}, {c[4], c[7]}};
    const size_t variant = 2 * static_cast<size_t>(textureIndex);
    for (int corner = 0; corner < kCorners; ++corner) {
        float* entry = &texCoords[corner][variant * kTexCoordFloats];
        entry[0] = even[corner][0];
        entry[1] = even[corner][1];
        entry = &texCoords[corner][(variant + 1) * kTexCoordFloats];
        entry[0] = odd[corner][0];
        entry[1] = odd[corner][1];
    }
}
