// The runtime's own texture loading: bark textures and composite leaf
// textures shared through their caches, leaf sizes taken from the images,
// corner coordinates inside the composite texture, and failures that leave
// the caches as they were.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrondelRT.h"
#include "FrondelRTData.h"
#include "GraphicsFixtures.h"
#include "LeafSet.h"
#include "QorMultipleTexture.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TestGLContext.h"
#include "TreeTextureCache.h"

namespace {

// A binary pixmap of one colour.
std::string Pixmap(int width, int height, unsigned char shade)
{
    // A P6 header then width * height * 3 identical bytes, so 8 by 4 gives 96 bytes of one grey
    // after the header.
    std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    bytes.append(size_t(width) * size_t(height) * 3, char(shade));
    return bytes;
}

// The fixture tree with its bark and two leaf textures named as given.
std::string TreeWith(const std::string& bark, const std::string& leafA, const std::string& leafB)
{
    // Each find must succeed, so these strings must match kFixtureTree exactly; 10 is the length
    // of the quoted bark name and 12 of "textures 0 1". The one leaf texture becomes two with
    // leafSize 0.1 and 0.2 and no colour or scaledSize, and the count becomes 2.
    std::string text = kFixtureTree;
    text.replace(text.find("\"bark.png\""), 10, "\"" + bark + "\"");
    const std::string one = "texture 0 fileName \"leaf.png\" color 0.4 0.8 0.3 leafSize 0.08 0.08 0 scaledSize 1.6 1.6 0 end_texture";
    const std::string two = "texture 0 fileName \"" + leafA + "\" leafSize 0.1 0.1 0 end_texture\n"
                            "    texture 0 fileName \"" + leafB + "\" leafSize 0.2 0.2 0 end_texture";
    text.replace(text.find(one), one.size(), two);
    text.replace(text.find("textures 0 1"), 12, "textures 0 2");
    return text;
}

class GraphicsTextures : public ::testing::Test {
protected:
    // The texture cache is static, so clearing it here and in TearDown keeps one test's entries
    // out of the next.
    void SetUp() override
    {
        CTestGLContext& ctx = SharedContext();
        QOR_REQUIRE_GL_CONTEXT(ctx);
        CTreeTextureCache::Clear();
        // The leaf images have opposite aspect ratios, 8 by 4 and 4 by 8; the trees name them by
        // what Write returns, while the bark is named bare as bark.ppm.
        m_sWide = m_dir.Write("wide.ppm", Pixmap(8, 4, 200));
        m_sTall = m_dir.Write("tall.ppm", Pixmap(4, 8, 90));
        m_dir.Write("bark.ppm", Pixmap(8, 8, 120));
    }
    void TearDown() override { CTreeTextureCache::Clear(); }
    // Each tree goes to a new file t0.fdl, t1.fdl and so on; a failed load is only an EXPECT, so
    // the object is returned either way.
    std::unique_ptr<CFrondelRT> Load(const std::string& description)
    {
        auto rt = std::make_unique<CFrondelRT>();
        const std::string path = WriteFixtureTree(m_dir, "t" + std::to_string(m_nFiles++) + ".fdl", description);
        EXPECT_TRUE(rt->LoadTree(path.c_str(), -1));
        return rt;
    }
    CTestTempDir m_dir;
    std::string m_sWide, m_sTall;
    int m_nFiles = 0;
};

// Two trees naming the same bark must share one cache entry, load without writing to stderr, and
// have their texture set to repeat in both directions.
TEST_F(GraphicsTextures, BarkIsLoadedOncePerNameAndRepeats)
{
    std::unique_ptr<CFrondelRT> first = Load(TreeWith("bark.ppm", m_sWide, m_sTall));
    std::unique_ptr<CFrondelRT> second = Load(TreeWith("bark.ppm", m_sWide, m_sTall));
    ::testing::internal::CaptureStderr();
    // The first flag asks for bark and the second for leaves, as the empty atlas cache below
    // shows.
    first->LoadTextures(true, false);
    second->LoadTextures(true, false);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    const std::vector<CTreeTextureCache::SBarkEntry>& bark = CTreeTextureCache::BarkEntries();
    ASSERT_EQ(bark.size(), 1u);
    EXPECT_EQ(bark[0].name, first->QueryBranchTextureFilename());
    ASSERT_NE(bark[0].texture, 0u);
    glBindTexture(GL_TEXTURE_2D, bark[0].texture);
    GLint wrap[2] = {0, 0};
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap[0]);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap[1]);
    EXPECT_EQ(wrap[0], GL_REPEAT);
    EXPECT_EQ(wrap[1], GL_REPEAT);
    EXPECT_TRUE(CTreeTextureCache::AtlasEntries().empty()) << "leaves were not asked for";
}

TEST_F(GraphicsTextures, LeafAtlasSizesTheLeavesAndPlacesTheirCorners)
{
    std::unique_ptr<CFrondelRT> rt = Load(TreeWith("bark.ppm", m_sWide, m_sTall));
    // Read before LoadTextures; with the fixture's size 20, the wide image's leaf of width 0.1
    // scales to 2 by 1.
    const float treeSize = rt->GetData()->tree->Data().general.size;
    rt->LoadTextures(false, true);
    ASSERT_EQ(CTreeTextureCache::AtlasEntries().size(), 1u);
    // The atlas key joins the leaf file names in texture order.
    EXPECT_EQ(CTreeTextureCache::AtlasEntries()[0].key, m_sWide + m_sTall);
    const std::shared_ptr<CQorMultipleTexture> atlas = rt->GetData()->leafAtlas;
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas, CTreeTextureCache::AtlasEntries()[0].atlas);
    EXPECT_NE(rt->GetData()->leafTextureName, 0u);
    EXPECT_EQ(rt->GetData()->leafTextureName, atlas->GetTexture());

    const CLeafSet& set = rt->GetData()->tree->LeafSet();
    struct SCase {
        float width, aspect;
    } cases[] = {{0.1f, 0.5f}, {0.2f, 2.0f}};
    for (int k = 0; k < 2; ++k) {
        const SLeafTexture& texture = set.textures[size_t(k)];
        EXPECT_FLOAT_EQ(texture.size.x, cases[k].width);
        EXPECT_FLOAT_EQ(texture.size.y, cases[k].aspect * cases[k].width) << "texture " << k;
        EXPECT_FLOAT_EQ(texture.scaledSize.x, treeSize * cases[k].width);
        EXPECT_FLOAT_EQ(texture.scaledSize.y, cases[k].aspect * treeSize * cases[k].width);
        // Corners (1, 1), (0, 1), (0, 0), (1, 0) of the image, inside the atlas;
        // the mirrored variant swaps s between corners 0 and 1, 2 and 3.
        const float corners[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
        float mapped[4][2];
        for (int corner = 0; corner < 4; ++corner) {
            mapped[corner][0] = corners[corner][0];
            mapped[corner][1] = corners[corner][1];
            // TexCoord maps a corner of image k to its place in the atlas, in place.
            atlas->TexCoord(k, mapped[corner][0], mapped[corner][1]);
        }
        // Equal s at corners 0 and 1 would make the mirror check below pass trivially.
        EXPECT_NE(mapped[0][0], mapped[1][0]) << "the image has no width in the atlas";
        const int mirror[4] = {1, 0, 3, 2};
        for (int corner = 0; corner < 4; ++corner) {
            // Each corner's array holds three floats per variant, plain at variant 2k and mirrored
            // at 2k + 1.
            const float* plain = &set.texCoords[corner][size_t(2 * k) * 3];
            const float* mirrored = &set.texCoords[corner][size_t(2 * k + 1) * 3];
            EXPECT_FLOAT_EQ(plain[0], mapped[corner][0]) << "texture " << k << " corner " << corner;
            EXPECT_FLOAT_EQ(plain[1], mapped[corner][1]) << "texture " << k << " corner " << corner;
            EXPECT_FLOAT_EQ(mirrored[0], mapped[mirror[corner]][0]) << "texture " << k << " corner " << corner;
            EXPECT_FLOAT_EQ(mirrored[1], mapped[corner][1]);
        }
    }
}

TEST_F(GraphicsTextures, ASecondTreeSharesTheAtlasWhichOutlivesItsBuilder)
{
    const std::string description = TreeWith("bark.ppm", m_sWide, m_sTall);
    std::unique_ptr<CFrondelRT> builder = Load(description);
    builder->LoadTextures(false, true);
    const unsigned int texture = builder->GetData()->leafTextureName;
    std::unique_ptr<CFrondelRT> sharer = Load(description);
    // Copied before loading so the sizes can be compared after; the sharer takes the cached
    // texture without having its leaf sizes reset from the images.
    const SLeafTexture before = sharer->GetData()->tree->LeafSet().textures[0];
    sharer->LoadTextures(false, true);
    EXPECT_EQ(CTreeTextureCache::AtlasEntries().size(), 1u) << "a second atlas was built";
    EXPECT_FALSE(sharer->GetData()->leafAtlas) << "the sharer built its own atlas";
    EXPECT_EQ(sharer->GetData()->leafTextureName, texture);
    const SLeafTexture after = sharer->GetData()->tree->LeafSet().textures[0];
    EXPECT_EQ(after.size.y, before.size.y) << "the sharer's leaf sizes were changed";
    EXPECT_EQ(after.scaledSize.x, before.scaledSize.x);

    // The builder goes; the cached atlas must still answer (the sanitizer
    // catches a freed one).
    builder.reset();
    std::unique_ptr<CFrondelRT> late = Load(description);
    late->LoadTextures(false, true);
    EXPECT_EQ(late->GetData()->leafTextureName, texture);
    EXPECT_EQ(late->GetData()->tree->LeafSet().texCoords[0][0],
              sharer->GetData()->tree->LeafSet().texCoords[0][0]);
}

TEST_F(GraphicsTextures, FailuresAreReportedAndLeaveTheCachesAsTheyWere)
{
    std::unique_ptr<CFrondelRT> noBark = Load(TreeWith("missing_bark.ppm", m_sWide, m_sTall));
    ::testing::internal::CaptureStderr();
    noBark->LoadTextures(true, true);
    std::string report = ::testing::internal::GetCapturedStderr();
    // rfind with position 0 only matches at the start, so this checks that the report begins with
    // the prefix.
    EXPECT_EQ(report.rfind("ERROR -------\nCFrondelRT::LoadTextures - failed [Cannot find texture file", 0), 0u)
        << report;
    EXPECT_TRUE(CTreeTextureCache::BarkEntries().empty());
    EXPECT_TRUE(CTreeTextureCache::AtlasEntries().empty()) << "the leaves ran after the bark failed";

    // Named but not yet written; it is written under the same name further down.
    const std::string missingLeaf = m_dir / "missing_leaf.ppm";
    std::unique_ptr<CFrondelRT> noLeaf = Load(TreeWith("bark.ppm", m_sWide, missingLeaf));
    ::testing::internal::CaptureStderr();
    noLeaf->LoadTextures(true, true);
    report = ::testing::internal::GetCapturedStderr();
    // The image library may say more before the report.
    EXPECT_NE(report.find("ERROR -------\nCFrondelRT::LoadTextures - failed ["), std::string::npos) << report;
    EXPECT_EQ(CTreeTextureCache::BarkEntries().size(), 1u) << "the bark step stays done";
    EXPECT_TRUE(CTreeTextureCache::AtlasEntries().empty());

    // Once the file is there the same key builds.
    m_dir.Write("missing_leaf.ppm", Pixmap(4, 4, 10));
    ::testing::internal::CaptureStderr();
    // The key is unchanged and the failed attempt cached nothing, so this call builds the atlas.
    noLeaf->LoadTextures(false, true);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(CTreeTextureCache::AtlasEntries().size(), 1u);

    ::testing::internal::CaptureStderr();
    // With neither flag set the call does nothing to either cache and prints nothing.
    noLeaf->LoadTextures(false, false);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(CTreeTextureCache::AtlasEntries().size(), 1u);
    EXPECT_EQ(CTreeTextureCache::BarkEntries().size(), 1u);
}

} // namespace
