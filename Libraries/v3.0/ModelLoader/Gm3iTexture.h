// One texture layer of a Gm3 group: its image, environment, map type, edge
// modes and the carried values that only reach callers.
#ifndef QOR_GM3I_TEXTURE_H
#define QOR_GM3I_TEXTURE_H

#include "Gm3Texture.h"

#include <string>

class CQorParser;

// The layer's values are those of the exported layer; reading and set-up
// are added here.
class CGm3iTexture : public CGm3Texture {
public:
    // "texture" "{" "file" "name" optional entries in their fixed order "}".
    void Parse(CQorParser& parser);

    // Name to number; unknown names log a warning and give the fixed value.
    static int LookupEnv(const std::string& name);
    static int LookupMap(const std::string& name);
    static int LookupEdge(const std::string& name);
    static CVec3 AxisVector(int code);

    bool HasFile() const { return !Gm3TextureFile(m_Texture).empty(); }
    // Enables 2-D texturing on the unit, binds the image and sets its
    // environment, wrap, filters and coordinate generation.
    void Setup(int unit, bool multitexture);
};

#endif
