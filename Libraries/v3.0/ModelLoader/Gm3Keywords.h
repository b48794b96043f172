// The Gm3 format's keyword table (a keyword's id is its position) and the
// name tables of texture environments, map types and edge modes.
#ifndef QOR_GM3_KEYWORDS_H
#define QOR_GM3_KEYWORDS_H

#include <string>

enum EGm3Keyword {
    Gm3KwGroup = 0,
    Gm3KwMat,
    Gm3KwA,
    Gm3KwD,
    Gm3KwE,
    Gm3KwSp,
    Gm3KwSh,
    Gm3KwCoordTable,
    Gm3KwNormalTable,
    Gm3KwTextureTable,
    Gm3KwCoords,
    Gm3KwNormals,
    Gm3KwMaterials,
    Gm3KwTexture,
    Gm3KwSame,
    Gm3KwFile,
    Gm3KwAlpha,
    Gm3KwLevel,
    Gm3KwCenter,
    Gm3KwEdgeX,
    Gm3KwEdgeY,
    Gm3KwEnv,
    Gm3KwMap,
    Gm3KwPlanarParms,
    Gm3KwMipmap,
    Gm3KwReduced,
    Gm3KwRot,
    Gm3KwScale,
    Gm3KwTrans,
    Gm3KwProperties,
    Gm3KwLit,
    Gm3KwZbufwrites,
    Gm3KwBackfaced,
    Gm3KwTwosided,
    Gm3KwCastsShadows,
    Gm3KwReceivesShadows,
    Gm3KwIncludedInOutput
};

// Ends with an empty string, so the scanner can take it with a count of -1.
extern std::string Gm3GroupKeywords[];

extern const char* const Gm3TextureEnvNames[5];
extern const char* const Gm3TextureMapNames[9];
extern const char* const Gm3TextureEdgeNames[3];

#endif
