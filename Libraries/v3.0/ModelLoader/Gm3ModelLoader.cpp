// The model loader: loads through the reader, counts, flattens and compiles
// display lists.
#include "Gm3ModelLoader.h"

#include "Gm3iModel.h"
#include "QorOpenGLExtensions.h"

#include <GL/gl.h>
#include <cstdio>
#include <exception>

// Loads a model into a shared CGm3iModel, counts its triangles, can keep its groups flattened into
// CGm3Group copies, and compiles it into a display list. MakeDisplayList needs a model from Load
// or LoadBuffer. It loads the OpenGL extension entry points once per process, then draws the model
// twice: once directly, so textures load, then inside a new list. The scope classes keep attribute
// pushes and list open and close balanced when drawing throws. This cache is shared by every
// loader, and each CheckCache call appends one entry.
std::vector<SGm3CacheEntry> CGm3ModelLoader::m_vCache;

namespace {

// Set before the loads run, so extension loading is tried only once per process, even if a load
// throws.
bool g_bExtensionsLoaded = false;

void LoadExtensionsOnce()
{
    if (g_bExtensionsLoaded)
        return;
    g_bExtensionsLoaded = true;
    QorULoadMultiTextureExt();
    QorULoadTextureCompressionExt();
    QorULoadBlendCcolorExt();
    QorULoadCompiledVertexArrayExt();
    QorULoadTextureObjectExt();
    QorULoadVertexArrayExt();
    QorULoadNVRegisterCombiners();
    QorULoadNVRegisterCombiners2();
    QorULoadNVVertexArrayRange();
}

// The attribute push of a drawing pass is popped however the pass ends.
class CPassScope {
public:
    // Only texture state is pushed; material values sent by the pass stay current afterwards.
    CPassScope() { glPushAttrib(GL_TEXTURE_BIT); }
    ~CPassScope() { glPopAttrib(); }
    CPassScope(const CPassScope&) = delete;
    CPassScope& operator=(const CPassScope&) = delete;
};

// As the first of the two scopes in MakeDisplayList it closes last, so the pass's glPopAttrib is
// recorded inside the list before glEndList.
class CListScope {
public:
    explicit CListScope(GLuint list) { glNewList(list, GL_COMPILE); }
    ~CListScope() { glEndList(); }
    CListScope(const CListScope&) = delete;
    CListScope& operator=(const CListScope&) = delete;
};

} // namespace

CGm3ModelLoader::CGm3ModelLoader() : m_bCacheFlag(true), m_nTriangleCount(0) {}

CGm3ModelLoader::CGm3ModelLoader(const CGm3ModelLoader& other) = default;

CGm3ModelLoader& CGm3ModelLoader::operator=(const CGm3ModelLoader& other) = default;

CGm3ModelLoader::~CGm3ModelLoader() = default;

// The model is replaced before reading, so on failure the loader keeps the partly read model and
// the triangle count from before.
int CGm3ModelLoader::Load(CQorFilename file, bool keepGeometry)
{
    try {
        m_pModel = std::make_shared<CGm3iModel>();
        m_pModel->ReadFile(file);
        m_nTriangleCount = m_pModel->CountTriangles();
        if (keepGeometry)
            KeepGeometry();
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

int CGm3ModelLoader::LoadBuffer(std::string& text, bool keepGeometry)
{
    try {
        m_pModel = std::make_shared<CGm3iModel>();
        m_pModel->ReadBuffer(text);
        if (keepGeometry)
            KeepGeometry();
    } catch (const std::exception&) {
        return -1;
    }
    return 0;
}

// Appends, so groups flattened by an earlier load on this loader stay ahead of the new ones.
void CGm3ModelLoader::KeepGeometry()
{
    for (const std::unique_ptr<CGm3iGroup>& group : m_pModel->m_vGroups) {
        CGm3Group flat;
        flat.Copy(group.get());
        m_vGeometry.push_back(flat);
    }
}

unsigned CGm3ModelLoader::MakeDisplayList(EGm3RenderStyle style)
{
    LoadExtensionsOnce();
    if (!m_pModel)
        return 0;
    // Unknown styles fall to mode 0. The grey is passed along in modes 0 and 2, where
    // CGm3iGroup::Draw does not read it.
    int mode = 0;
    CVec3 colour(0.9f, 0.9f, 0.9f);
    if (style == Gm3RenderWireframe) {
        mode = 1;
        colour = m_vWireframeColor;
    } else if (style == Gm3RenderMaterialWireframe) {
        mode = 2;
    }

    // The direct pass is the first bind of every texture, so the images load
    // here rather than inside the list.
    {
        CPassScope pass;
        // Cleared so the first group sends its whole material rather than skipping values left
        // from earlier drawing.
        CGm3iMaterial::ResetAppliedState();
        m_pModel->Draw(mode, colour);
    }

    GLuint list = glGenLists(1);
    {
        CListScope compiling(list);
        CPassScope pass;
        try {
            // Cleared again so the list records every material value itself instead of relying on
            // what the direct pass left current.
            CGm3iMaterial::ResetAppliedState();
            m_pModel->Draw(mode, colour);
            // Copied only after a complete draw; on an exception the extents keep their earlier
            // value.
            m_Extents = m_pModel->m_Extents;
        } catch (const std::exception& e) {
            // The scopes still close the list, so the caller gets a closed list holding what was
            // drawn before the error.
            std::fprintf(stderr, "makedisplaylist exception: %s\n", e.what());
        }
    }
    return list;
}

std::vector<SGm3TextureInfo> CGm3ModelLoader::GetTextures() const
{
    std::vector<SGm3TextureInfo> textures;
    if (!m_pModel)
        return textures;
    // One entry per layer that names a file; a group with files on layers 0 and 2 gives two
    // entries, with m_nLayer 0 and 2.
    for (const std::unique_ptr<CGm3iGroup>& group : m_pModel->m_vGroups)
        for (int layer = 0; layer < CGm3iGroup::MaxLayers; ++layer) {
            const CGm3iTexture& texture = group->m_Textures[layer];
            if (!texture.HasFile())
                continue;
            SGm3TextureInfo info;
            info.m_strFile = Gm3TextureFile(texture.m_Texture);
            info.m_nTexture = texture.m_Texture.GetTextureIndex();
            info.m_nLayer = layer;
            textures.push_back(info);
        }
    return textures;
}

unsigned CGm3ModelLoader::CheckCache(const std::string& name)
{
    unsigned found = 0;
    for (const SGm3CacheEntry& entry : m_vCache)
        if (entry.m_strName == name) {
            found = entry.m_nList;
            break;
        }
    SGm3CacheEntry entry;
    entry.m_nList = glGenLists(1);
    entry.m_strName = name;
    m_vCache.push_back(entry);
    return found;
}
