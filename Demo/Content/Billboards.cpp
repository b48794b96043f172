// Billboard registry, proportions from images, turning and emission.
#include "Billboards.h"

#include "ViewHeading.h"

#include "QorOpenGLExtensions.h"
#include "QorTexture.h"

#include <cstdio>
#include <exception>

std::vector<CBillboardType>& BillboardTypes()
{
    static std::vector<CBillboardType> s_Types;
    return s_Types;
}

void AddBillboardType(CQorFilename file, float height)
{
    // The reference is taken only after emplace_back; a later registration may reallocate the
    // vector, so references must not be kept across calls.
    BillboardTypes().emplace_back(file);
    CBillboardType& type = BillboardTypes().back();
    try {
        // The texture is loaded only to read its size; a throw skips RemoveFromCache and the size
        // setting.
        CQorTexture texture(file);
        texture.Bind();
        type.SetSize(texture.GetWidth(), texture.GetHeight(), height);
        texture.RemoveFromCache();
    } catch (const std::exception& error) {
        std::printf("Failed to load BB texture [%s] - %s\n", file.c_str(), error.what());
    }
}

void SetBillboardTexCoords(int index, float s0, float t0, float s1, float t1, float s2, float t2, float s3, float t3)
{
    // Out-of-range indices return before any coordinates are built.
    if (index < 0 || static_cast<size_t>(index) >= BillboardTypes().size())
        return;
    const float coords[8] = {s0, t0, s1, t1, s2, t2, s3, t3};
    BillboardTypes()[static_cast<size_t>(index)].SetTexCoords(coords);
}

void FaceBillboards(const CTransform& view)
{
    // The heading is worked out once and given to every type.
    const float heading = ViewHeadingDegrees(view.GetData());
    for (CBillboardType& type : BillboardTypes())
        type.Face(heading);
}

void EmitBillboard(const SBillboard& billboard)
{
    if (billboard.m_nType < 0 || static_cast<size_t>(billboard.m_nType) >= BillboardTypes().size())
        return;
    const CBillboardType& type = BillboardTypes()[static_cast<size_t>(billboard.m_nType)];
    for (int c = 0; c < 4; ++c) {
        // Corner c takes entries 2c and 2c + 1, the order in which SetBillboardTexCoords stored
        // them.
        glTexCoord2f(type.m_fTexCoords[2 * c], type.m_fTexCoords[2 * c + 1]);
        glVertex3f(type.m_fTurned[c][0] + billboard.m_fX, type.m_fTurned[c][1] + billboard.m_fY,
                   type.m_fTurned[c][2] + billboard.m_fZ);
    }
}
