// Leaf parameters of one tree with its leaf textures, and the tables built
// from them: rocking phases, texture coordinates per corner and the corner
// records of every texture variant, rocking variant and level-of-detail row.
#ifndef FRONDEL_LEAF_SET_H
#define FRONDEL_LEAF_SET_H

#include <cstdint>
#include <vector>

#include "TreeParams.h"

class CLeafSet {
public:
    static constexpr int kLodRows = 4;
    static constexpr int kCorners = 4;
    // s, t, x, y, z for each of the four corners.
    static constexpr int kCornerRecordFloats = 20;
    // s, t and a third float that nothing reads.
    static constexpr int kTexCoordFloats = 3;

    CLeafSet();

    // Sizes the tables for textureCount leaf textures (two variants each,
    // the second mirrored) and draws the rocking phases.
    void Allocate(int textureCount, bool releaseFirst);
    void Release();
    bool HasTables() const;
    // c = s0, t0, s1, t1, s2, t2, s3, t3 of texture textureIndex.
    void SetTexCoords(int textureIndex, const float c[8]);
    // Rebuilds cornerBuffers[row] for the camera direction and the wind; it
    // also rescales the rocking time after a change of rocking rate.
    void BuildCorners(int row, SWindParams& wind, SGeneralParams& general, float azimuth,
                      float elevation);

    // File fields; the comments give the FDL field id.
    float tipThreshold = 0.75f;    // 3000
    int32_t tipAncestorLevels = 1; // 3001
    float tipProbability = 0.8f;   // 3002
    std::vector<SLeafTexture> textures;
    int32_t rockCount = 3;
    float spacingFactor = 0.5f;    // 3007
    int32_t spacingMode = 2;       // 3008
    bool dimming = true;           // 3009
    float dimmingAmount = 1.0f;    // 3010

    // Tables.
    int32_t textureCount = 0;
    std::vector<float> rockPhases;                  // rockCount entries
    std::vector<float> cornerBuffers[kLodRows];     // 2 * textureCount * rockCount records each
    std::vector<float> texCoords[kCorners];         // 2 * textureCount entries each
};

#endif
