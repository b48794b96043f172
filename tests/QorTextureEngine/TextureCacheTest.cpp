// Texture objects under a headless context: loading on first bind, sharing
// through the cache by bare name, use counts, failures and cache clearing.
#include "QorTexture.h"
#include "TestGLContext.h"
#include "TestTempDir.h"
#include "TextureTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Reads the name of the texture bound to GL_TEXTURE_2D, 0 when none is bound.
GLuint BoundTexture()
{
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    return static_cast<GLuint>(bound);
}

// Each test runs inside the empty folder cwd, beside Data/bark.tga, an 8 × 4 image with alpha
// (depth 4).
class TextureCache : public CTextureEngineTest {
protected:
    void SetUp() override
    {
        m_Temp.MakeDir("cwd");
        m_Temp.Write("Data/bark.tga", TgaBytes(8, 4, 4));
        Start(m_Temp / "cwd");
    }
};

} // namespace

// An object with no filename throws once and stays unloaded; after that, Bind only switches
// texturing off.
TEST_F(TextureCache, DefaultTextureFailsOnceThenOnlyDisablesTexturing)
{
    CQorTexture texture;
    try {
        texture.Bind();
        FAIL() << "an empty name cannot be found";
    } catch (const QorFileError& error) {
        EXPECT_STREQ(error.what(), "Cannot find texture file [] []");
    }
    EXPECT_EQ(texture.GetTextureIndex(), 0u);
    EXPECT_EQ(texture.GetWidth(), -1);
    EXPECT_EQ(texture.GetFoundPath(), "");
    glEnable(GL_TEXTURE_2D);
    // The second Bind does not search again, and it disables GL_TEXTURE_2D instead of binding
    // anything.
    EXPECT_NO_THROW(texture.Bind());
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(TextureCache, ObjectsNamingTheSameFileShareOneTexture)
{
    // Both spellings below reduce to the bare name bark.tga, so the two objects share one texture.
    CQorTexture::AppendPath(m_Temp / "Data");
    CQorTexture first("Bark.TGA");
    CQorTexture second("..\\data\\bark.tga");
    first.Bind();
    ASSERT_NE(first.GetTextureIndex(), 0u);
    EXPECT_EQ(BoundTexture(), first.GetTextureIndex()) << "a texture read from disk is left bound";
    glBindTexture(GL_TEXTURE_2D, 0);
    second.Bind();
    EXPECT_EQ(second.GetTextureIndex(), first.GetTextureIndex());
    EXPECT_EQ(BoundTexture(), second.GetTextureIndex()) << "a texture from the cache is bound too";
    // Each object keeps the path under which it was found, so the two paths differ while the
    // texture is the same.
    EXPECT_NE(second.GetFoundPath(), first.GetFoundPath());
    for (const CQorTexture* t : {&first, &second}) {
        EXPECT_EQ(t->GetWidth(), 8);
        EXPECT_EQ(t->GetHeight(), 4);
        EXPECT_EQ(t->GetDepth(), 4);
        EXPECT_TRUE(t->HasAlpha());
    }

    // Use count 2 for two objects found under one path: the first release
    // deletes nothing, the last one the texture and the entry.
    CQorTexture::ClearCache();
    CQorTexture a("Bark.tga"), b("BARK.TGA");
    a.Bind();
    b.Bind();
    GLuint name = a.GetTextureIndex();
    ASSERT_EQ(b.GetTextureIndex(), name);
    ASSERT_EQ(a.GetFoundPath(), b.GetFoundPath());
    // Releasing an object that never loaded must not lower bark.tga's use count; if it did, a's
    // release would already delete the texture.
    CQorTexture never("never.tga");
    never.RemoveFromCache();
    a.RemoveFromCache();
    EXPECT_TRUE(glIsTexture(name));
    b.RemoveFromCache();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(a.GetTextureIndex(), name) << "objects keep their name";
    // The entry is gone: the next object reads the file again.
    m_Temp.Write("Data/bark.tga", TgaBytes(2, 2, 3));
    // The folder is scanned again so the lookup finds the rewritten file; a width of 2 shows it
    // was read from disk and not taken from the cache.
    CQorTexture::ClearPaths();
    CQorTexture::AppendPath(m_Temp / "Data");
    CQorTexture c("bark.tga");
    c.Bind();
    EXPECT_EQ(c.GetWidth(), 2);
}

TEST_F(TextureCache, AFailedLoadWaitsForANewName)
{
    // late.tga does not exist yet, so the first Bind throws.
    CQorTexture texture("late.tga");
    EXPECT_THROW(texture.Bind(), QorFileError);
    m_Temp.Write("cwd/late.tga", TgaBytes(4, 4, 3));
    // After a failure, Bind neither searches again nor loads the file that has since appeared.
    EXPECT_NO_THROW(texture.Bind()) << "no second search";
    EXPECT_EQ(texture.GetTextureIndex(), 0u);
    // Setting the name again, even to the same text, clears the failure, so the next Bind searches
    // and loads.
    texture.SetFilename("late.tga");
    texture.Bind();
    EXPECT_NE(texture.GetTextureIndex(), 0u);
    EXPECT_EQ(texture.GetDepth(), 3);
    EXPECT_FALSE(texture.HasAlpha());
    // A file found in the current folder keeps the name as given for its path.
    EXPECT_EQ(texture.GetFoundPath(), "late.tga");
}

TEST_F(TextureCache, CopiesBindTheSameTexture)
{
    CQorTexture texture("..\\Data\\Bark.tga");
    texture.Bind();
    {
        // A copy or an assignment shares the texture name and the filename; when the copies leave
        // scope, the texture must stay allocated for the original.
        CQorTexture copy(texture);
        EXPECT_EQ(copy.GetTextureIndex(), texture.GetTextureIndex());
        CQorTexture assigned;
        assigned = copy;
        // Self-assignment must keep the name and the filename intact.
        assigned = assigned;
        EXPECT_EQ(assigned.GetTextureIndex(), texture.GetTextureIndex());
        EXPECT_EQ(assigned.GetFilename(), "..\\Data\\Bark.tga");
        glBindTexture(GL_TEXTURE_2D, 0);
        copy.Bind();
        EXPECT_EQ(BoundTexture(), texture.GetTextureIndex());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    texture.Bind();
    EXPECT_EQ(BoundTexture(), texture.GetTextureIndex());
    EXPECT_TRUE(glIsTexture(texture.GetTextureIndex()));
}

// GL errors left pending by earlier calls must not be taken as a failure of the load.
TEST_F(TextureCache, ErrorsLeftByEarlierDrawingDoNotFailALoad)
{
    glEnable(0x1234);           // invalid enumerant
    glViewport(0, 0, -1, -1);   // invalid value
    CQorTexture texture("..\\data\\bark.tga");
    EXPECT_NO_THROW(texture.Bind());
    EXPECT_NE(texture.GetTextureIndex(), 0u);
}

TEST_F(TextureCache, ClearingTheCacheForgetsTexturesButNotObjects)
{
    CQorTexture texture("..\\data\\bark.tga");
    texture.Bind();
    GLuint name = texture.GetTextureIndex();
    // Another file of the same bare name is served from the cache.
    m_Temp.Write("cwd/bark.tga", TgaBytes(16, 16, 3));
    // A different 16 × 16 file now sits in cwd under the same bare name, yet the cached 8 × 4
    // texture is served.
    CQorTexture cached("bark.tga");
    cached.Bind();
    EXPECT_EQ(cached.GetWidth(), 8);
    EXPECT_EQ(cached.GetTextureIndex(), name);

    // Clearing deletes the GL texture but leaves the object's old index in place; a new object
    // then reads the 16 × 16 file.
    CQorTexture::ClearCache();
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(texture.GetTextureIndex(), name);
    CQorTexture fresh("bark.tga");
    fresh.Bind();
    EXPECT_EQ(fresh.GetWidth(), 16);
}

TEST_F(TextureCache, ClearingWithoutAContextReportsAndStillEmpties)
{
    CQorTexture one("..\\data\\bark.tga");
    one.Bind();
    m_Temp.Write("cwd/second.tga", TgaBytes(2, 2, 3));
    CQorTexture two("second.tga");
    two.Bind();
    // With no current context, ClearCache prints one line per cached entry (two here) and deletes
    // no textures, but it still empties the cache.
    m_Context.ReleaseCurrent();
    testing::internal::CaptureStdout();
    CQorTexture::ClearCache();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "CQorTexture::ClearCache error - no valid OpenGL context\n"
              "CQorTexture::ClearCache error - no valid OpenGL context\n");
    // Back in the context, the texture that was never deleted is still allocated.
    ASSERT_TRUE(m_Context.MakeCurrent());
    EXPECT_TRUE(glIsTexture(one.GetTextureIndex())) << "left allocated in its context";
    m_Temp.Write("cwd/bark.tga", TgaBytes(16, 16, 3));
    CQorTexture again("bark.tga");
    again.Bind();
    EXPECT_EQ(again.GetWidth(), 16) << "the cache was emptied";
}

TEST_F(TextureCache, UnreadableImagesPassTheReadersErrorOn)
{
    // The file is readable but is not an image: the reader's QorFileError passes through, the
    // object gets no size, and its found path is still recorded.
    m_Temp.Write("cwd/broken.tga", "not an image");
    CQorTexture broken("broken.tga");
    EXPECT_THROW(broken.Bind(), QorFileError);
    EXPECT_EQ(broken.GetTextureIndex(), 0u);
    EXPECT_EQ(broken.GetWidth(), -1);
    // GetMemoryUsage gives -1 while no image is loaded.
    EXPECT_EQ(broken.GetMemoryUsage(true), -1);
    EXPECT_EQ(broken.GetFoundPath(), "broken.tga");

    // A found name under four characters reads nothing; the size query says so.
    m_Temp.Write("cwd/x.t", "x");
    // "x.t" has three characters, fewer than four, so nothing is read and QorSystemError reports
    // "No Image Loaded".
    CQorTexture shortName("x.t");
    try {
        shortName.Bind();
        FAIL() << "no image was loaded";
    } catch (const QorSystemError& error) {
        // rfind at position 0 checks that the message starts with that text.
        EXPECT_EQ(std::string(error.what()).rfind("No Image Loaded", 0), 0u) << error.what();
    }
    EXPECT_EQ(shortName.GetDepth(), -1);
}
