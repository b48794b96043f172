// A group of a Gm3 model: material, properties, up to four texture layers,
// its tables and the strips that index them; read from a group block and
// drawn as lit, textured strips or as wire edges.
#ifndef QOR_GM3I_GROUP_H
#define QOR_GM3I_GROUP_H

#include "Gm3iMaterial.h"
#include "Gm3iProperties.h"
#include "Gm3iStrip.h"
#include "Gm3iTable.h"
#include "Gm3iTexture.h"
#include "QorVector.h"

#include <vector>

class CQorParser;

class CGm3iGroup {
public:
    static const int MaxLayers = 4;

    // One group block. Every index is checked against its table as it is
    // read, so a group that parses never points outside a table.
    void Parse(CQorParser& parser);

    // mode 0 lit and textured strips, 1 wire edges in wireColour, 2 wire
    // edges in the group's diffuse colour.
    void Draw(int mode, const CVec3& wireColour);
    void SetupTextures(int units, bool multitexture);
    void DisableTextures(int units, bool multitexture) const;
    void DrawTexturedStrip(const CGm3iStrip& strip, int units, bool multitexture) const;
    void DrawWireStrip(const CGm3iStrip& strip) const;
    void ComputeExtents();

    // Texture units to use on the current context (1 to 4), and whether
    // multitexturing is available (asked once per process).
    static int QueryTextureUnits();
    static bool HasMultitexture();
    // Forget the answer (force off: behave as without the extension).
    static void ResetMultitextureQuery(bool forceOff = false);

    int m_nLayerCount = 0;
    CGm3iTable m_Coords;
    CRegion m_Extents;
    CGm3iMaterial m_Material;
    CGm3iTable m_Normals;
    CGm3iProperties m_Properties;
    std::vector<CGm3iStrip> m_vStrips;
    CGm3iTable m_TexCoords[MaxLayers];
    CGm3iTexture m_Textures[MaxLayers];

private:
    void ParseCoordList(CQorParser& parser);
    // slot < 0 reads and checks the list's shape but keeps nothing.
    void ParseAttributeList(CQorParser& parser, int slot, const CGm3iTable* table, const char* tableName);
};

#endif
