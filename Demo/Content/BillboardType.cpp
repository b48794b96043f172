// Billboard corners from the image's proportions, turned about z.
#include "BillboardType.h"

#include <cmath>

CBillboardType::CBillboardType(const std::string& name) : m_sName(name) {}

void CBillboardType::SetSize(int imageWidth, int imageHeight, float height)
{
    // Cleared first, so an image without size leaves zero corners instead of old ones.
    for (auto& corner : m_fCorners)
        corner[0] = corner[1] = corner[2] = 0.0f;
    if (imageWidth <= 0 || imageHeight <= 0)
        return;
    // Half the width: a 256 x 512 image at height 600 gives 600 x 0.5 x 0.5 = 150, a quad 300
    // wide.
    const float half = height * static_cast<float>(imageWidth) / static_cast<float>(imageHeight) * 0.5f;
    // The quad stands in the y-z plane at x = 0 with its base at z = 0; corners 0 and 1 are the
    // top edge.
    const float corners[4][3] = {{0, half, height}, {0, -half, height}, {0, -half, 0}, {0, half, 0}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k < 3; ++k)
            m_fCorners[c][k] = corners[c][k];
}

void CBillboardType::SetTexCoords(const float coords[8])
{
    for (int i = 0; i < 8; ++i)
        m_fTexCoords[i] = coords[i];
}

void CBillboardType::Face(float headingDegrees)
{
    const double radians = static_cast<double>(headingDegrees) * 3.14159265358979323846 / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    for (int i = 0; i < 4; ++i) {
        const float* p = m_fCorners[i];
        // Rotation about z with z kept: at heading 90 the corner (0, 150) turns to (-150, 0).
        m_fTurned[i][0] = c * p[0] - s * p[1];
        m_fTurned[i][1] = s * p[0] + c * p[1];
        m_fTurned[i][2] = p[2];
    }
}
