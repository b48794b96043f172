// The runtime's own texture loading: the bark texture through the texture
// engine and the composite leaf texture through the texture atlas, each
// shared between trees through a process-wide cache.
#include "FrondelRT.h"

#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "FrondelRTData.h"
#include "FrondelRTGuard.h"
#include "LeafSet.h"
#include "QorMultipleTexture.h"
#include "QorTexture.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TreeTextureCache.h"

namespace {

// Stores the bark name in the runtime data before the cache check, so a tree whose bark is already
// cached still records the name. Only a name not yet in the cache is loaded from file and
// registered under its texture index.
void LoadBark(SFrondelRTData& data, CQorTree& tree)
{
    const std::string name = tree.BranchTextureName();
    data.barkTextureName = name;
    if (CTreeTextureCache::FindBark(name))
        return;
    CQorTexture texture{CQorFilename(name)};
    // glTexParameteri acts on the texture currently bound to GL_TEXTURE_2D, so the new texture
    // must be bound first; repeat wrapping lets bark coordinates beyond 0..1 tile along the
    // branch.
    texture.Bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    CTreeTextureCache::AddBark(name, texture.GetTextureIndex());
}

void LoadLeaves(SFrondelRTData& data, CQorTree& tree)
{
    SQorTreeData& model = tree.Data();
    std::vector<SLeafTexture>& textures = model.leafSet.textures;
    // The cache key is the leaf file names joined in list order, so the same files in another
    // order make another atlas.
    std::string key;
    for (const SLeafTexture& texture : textures)
        key += texture.fileName;
    std::shared_ptr<CQorMultipleTexture> atlas = CTreeTextureCache::FindAtlas(key);
    // Only the tree that builds the atlas stores it in leafAtlas and has its leaf heights
    // rescaled; a tree that finds the atlas cached keeps its sizes as they are.
    if (!atlas) {
        // A new object for every new key: an atlas the cache already holds
        // under another key must keep its files.
        auto built = std::make_shared<CQorMultipleTexture>();
        built->Reset();
        for (const SLeafTexture& texture : textures)
            built->AddFile(texture.fileName);
        const std::vector<SQorTextureSetInfo> info = built->Build(std::string());
        data.leafAtlas = built;
        for (size_t k = 0; k < textures.size() && k < info.size(); ++k) {
            // A zero or negative width would divide by zero in the aspect below, so that texture
            // keeps its sizes.
            if (info[k].m_nWidth <= 0)
                continue;
            SLeafTexture& texture = textures[k];
            // Height over width of the packed image, e.g. 64 wide and 128 high gives 2; with
            // size.x 0.5 and general.size 10, size.y becomes 1.0, scaledSize.x 5 and scaledSize.y
            // 10.
            const float aspect = float(info[k].m_nHeight) / float(info[k].m_nWidth);
            texture.size.y = aspect * texture.size.x;
            texture.scaledSize.x = model.general.size * texture.size.x;
            texture.scaledSize.y = aspect * texture.scaledSize.x;
        }
        CTreeTextureCache::AddAtlas(key, built);
        atlas = built;
    }
    // Cached or new, the atlas's texture is what the leaves are drawn with.
    data.leafTextureName = atlas->GetTexture();
    CLeafSet& leafSet = tree.LeafSet();
    if (!leafSet.HasTables())
        leafSet.Allocate(static_cast<int>(textures.size()), true);
    // The four unit corners, top right first and then counter-clockwise in texture space; TexCoord
    // is handed each one in s and t, and the values read back afterwards are stored as that
    // texture's place in the atlas.
    static const float kCorners[4][2] = {{1.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}};
    for (size_t k = 0; k < textures.size(); ++k) {
        // Eight floats per texture: s and t of each corner in the order above.
        float coords[8];
        for (int corner = 0; corner < 4; ++corner) {
            float s = kCorners[corner][0], t = kCorners[corner][1];
            atlas->TexCoord(static_cast<int>(k), s, t);
            coords[2 * corner] = s;
            coords[2 * corner + 1] = t;
        }
        leafSet.SetTexCoords(static_cast<int>(k), coords);
    }
}

} // namespace

void CFrondelRT::LoadTextures(bool branches, bool leaves)
{
    // Bark is loaded before leaves, each only when its flag is set.
    QOR_RT_GRAPHICS_GUARD("LoadTextures", [&] {
        CQorTree& tree = QorTreeOf(m_pData);
        if (branches)
            LoadBark(*m_pData, tree);
        if (leaves)
            LoadLeaves(*m_pData, tree);
    });
}
