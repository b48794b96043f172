// The model loader: loads a Gm3 file or text, compiles the whole model into
// one OpenGL display list, and reports its extents, texture layers, triangle
// count and (on request) its groups flattened to triangles.
#ifndef QOR_GM3_MODEL_LOADER_H
#define QOR_GM3_MODEL_LOADER_H

#include "Gm3Group.h"
#include "QorGlobals_v3.0.h"
#include "QorVector.h"

#include <memory>
#include <string>
#include <vector>

class CGm3iModel;

// Any value other than these draws as Gm3RenderTextured.
enum EGm3RenderStyle {
    Gm3RenderTextured = 0,
    Gm3RenderWireframe = 1,         // edges in the loader's wireframe colour
    Gm3RenderMaterialWireframe = 2  // edges in each group's diffuse colour
};

struct SGm3TextureInfo {
    std::string m_strFile;
    unsigned m_nTexture = 0; // 0 while the texture is not loaded
    int m_nLayer = 0;
};

struct SGm3CacheEntry {
    unsigned m_nList = 0;
    std::string m_strName;
};

class CGm3ModelLoader {
public:
    CGm3ModelLoader();
    // Copies share the loaded model; it lives until its last loader goes.
    CGm3ModelLoader(const CGm3ModelLoader& other);
    CGm3ModelLoader& operator=(const CGm3ModelLoader& other);
    ~CGm3ModelLoader();

    // 0, or -1 when the file could not be read as a model (the groups read
    // before the error stay). A missing file loads as an empty model.
    int Load(CQorFilename file, bool keepGeometry);
    // As Load, but the triangle count is left as it was.
    int LoadBuffer(std::string& text, bool keepGeometry);

    // A new display list of the whole model, or 0 when nothing was loaded.
    // Draws the model once directly first, which loads its textures. Needs
    // a current OpenGL context.
    unsigned MakeDisplayList(EGm3RenderStyle style);

    // Empty until MakeDisplayList has compiled a list.
    CRegion GetExtents() const { return m_Extents; }
    std::vector<SGm3TextureInfo> GetTextures() const;
    std::vector<CGm3Group> GetGeometry() const { return m_vGeometry; }
    int GetTriangleCount() const { return m_nTriangleCount; }
    void SetWireframeColor(CVec3& colour) { m_vWireframeColor = colour; }
    void SetCacheFlag(bool cache) { m_bCacheFlag = cache; }

    static std::vector<SGm3CacheEntry> m_vCache;

private:
    // Returns the list of the first entry named name (0 when none) and
    // appends a new entry with a fresh list under that name.
    unsigned CheckCache(const std::string& name);
    void KeepGeometry();

    bool m_bCacheFlag;
    CRegion m_Extents;
    std::vector<CGm3Group> m_vGeometry;
    std::shared_ptr<CGm3iModel> m_pModel;
    int m_nTriangleCount;
    CVec3 m_vWireframeColor;
};

#endif
