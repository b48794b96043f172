// Images from the program's resources made into textures on a context: PNG
// straight from memory, JPEG and DDS through private temporary files that
// are gone afterwards; cube faces as images; missing ones give nothing.
#include "DemoGLFixture.h"
#include "ResourceImages.h"

#include "TestGLContext.h"
#include "TestTempDir.h"

#include <QorImage.h>
#include <QorResources.h>

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <dirent.h>
#include <string>

namespace {

int FilesIn(const std::string& folder)
{
    int count = 0;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr)
        return -1;
    while (dirent* entry = readdir(dir))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(dir);
    return count;
}

GLint TextureWidth(unsigned texture)
{
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

const unsigned char kNotAnImage[] = "not an image at all";

const unsigned char* BrokenProvider(const char*, unsigned id, size_t* size)
{
    if (id != 136 && id != 137 && id != 188)
        return nullptr;
    *size = sizeof kNotAnImage;
    return kNotAnImage;
}

TEST(DemoResourcesGLTest, TexturesOfEveryKind)
{
    CTestGLContext& ctx = DemoContext();
    QOR_REQUIRE_GL_CONTEXT(ctx);
    InstallDemoResources();
    CTestTempDir temp;
    const char* saved = std::getenv("TMPDIR");
    const std::string kept = saved != nullptr ? saved : "";
    setenv("TMPDIR", temp.Path().c_str(), 1);

    const unsigned sky = LoadResourceTexture(154);
    const unsigned water = LoadResourceJpegTexture(137);
    const unsigned leaves = LoadResourceDdsTexture(190);
    EXPECT_NE(0u, sky);
    EXPECT_NE(0u, water);
    EXPECT_NE(0u, leaves);
    EXPECT_GT(TextureWidth(sky), 0);
    EXPECT_GT(TextureWidth(water), 0);
    // The composite leaf image is 1024 wide.
    EXPECT_EQ(1024, TextureWidth(leaves));
    // Every JPEG and DDS went through a file of its own, deleted again.
    EXPECT_EQ(0, FilesIn(temp.Path()));

    const unsigned faces[6] = {162, 163, 164, 165, 166, 167};
    CQorImage* images = LoadResourceDdsImages(faces);
    for (int k = 0; k < 6; ++k)
        EXPECT_GT(images[k].GetWidth(), 0u) << "face " << k;
    delete[] images;
    const unsigned missing[6] = {162, 9999, 164, 9998, 166, 167};
    images = LoadResourceDdsImages(missing);
    EXPECT_GT(images[0].GetWidth(), 0u);
    EXPECT_THROW(images[1].GetWidth(), std::exception);
    delete[] images;
    EXPECT_EQ(0, FilesIn(temp.Path()));

    // Missing resources: 0 and no texture made.
    EXPECT_EQ(0u, LoadResourceTexture(9999));
    EXPECT_EQ(0u, LoadResourceJpegTexture(9999));
    EXPECT_EQ(0u, LoadResourceDdsTexture(9999));

    // Bytes that are no image: 0, and the temporary files still go.
    const QorResourceProvider previous = QorSetResourceProvider(BrokenProvider);
    EXPECT_EQ(0u, LoadResourceTexture(136));
    EXPECT_EQ(0u, LoadResourceJpegTexture(137));
    EXPECT_EQ(0u, LoadResourceDdsTexture(188));
    EXPECT_EQ(0, FilesIn(temp.Path()));
    QorSetResourceProvider(previous);

    if (saved != nullptr)
        setenv("TMPDIR", kept.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

} // namespace
