// An exported, flattened model group: material, first texture layer,
// properties and the group's strips as separate triangles.
#ifndef QOR_GM3_GROUP_H
#define QOR_GM3_GROUP_H

#include "Gm3Material.h"
#include "Gm3Poly.h"
#include "Gm3Properties.h"
#include "Gm3Texture.h"
#include "Gm3Vertex.h"

#include <vector>

class CGm3iGroup;

class CGm3Group {
public:
    CGm3Group();
    CGm3Group(const CGm3Group& other);
    CGm3Group& operator=(const CGm3Group& other);
    ~CGm3Group();

    CGm3Material GetMaterial() const { return m_Material; }
    void SetMaterial(CGm3Material& material) { m_Material = material; }
    CGm3Texture GetTexture() const { return m_Texture; }
    void SetTexture(CGm3Texture& texture) { m_Texture = texture; }
    CGm3Properties& GetProperties() { return m_Properties; }

    // A copy of triangle i; throws QorBadArgumentError outside 0..count-1.
    CGm3Poly GetPoly(int i) const;
    int GetPolyCount() const { return static_cast<int>(m_vTriangles.size()); }
    void AddTriStrip(std::vector<CGm3Vertex>& strip) { m_vStrips.push_back(strip); }

    // Flattens an internal group into this one (null does nothing).
    void Copy(const CGm3iGroup* group);
    // Triangle i in immediate mode; nothing outside 0..count-1.
    void DrawPoly(int i) const;
    // Sends the material for both faces.
    void InitDraw() const;

private:
    CGm3Material m_Material;
    CGm3Texture m_Texture;
    std::vector<std::vector<CGm3Vertex>> m_vStrips;
    std::vector<CGm3Poly> m_vTriangles;
    CGm3Properties m_Properties;
};

#endif
