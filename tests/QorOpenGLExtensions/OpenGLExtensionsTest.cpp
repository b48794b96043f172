// Extension check and loaders on the headless software context.
#include "QorOpenGLExtensions.h"

#include <dlfcn.h>
#include <cstring>
#include <gtest/gtest.h>

#include "TestGLContext.h"

namespace {

TEST(QorUCheckExtension, MatchesWholeEntriesOnly)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    struct {
        const char* name;
        bool present;
    } cases[] = {
        {"GL_ARB_multitexture", true},
        {"GL_ARB_texture_compression", true}, // also the start of longer entries
        {"GL_EXT_texture_compression", false}, // only ever a prefix of entries
        {"GL_ARB_multi", false},
        {"ARB_multitexture", false},           // only ever a suffix
        {"GL_ARB_multitexture GL_EXT_blend_color", false},
        {"GL_EXT_paletted_texture", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QorUCheckExtension(c.name), c.present) << (c.name ? c.name : "(null)");
}

TEST(QorUCheckExtension, FalseWithoutCurrentContext)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    ctx.ReleaseCurrent();
    EXPECT_FALSE(QorUCheckExtension("GL_ARB_multitexture"));
}

TEST(QorULoaders, ResultsAndEntryPointsFollowTheDriver)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    // Driver-provided extensions of the software renderer: present, except
    // paletted textures, which it never had.
    struct {
        const char* what;
        bool (*load)();
        const void* entry;
        bool available;
    } cases[] = {
        {"multitexture", QorULoadMultiTextureExt, &glMultiTexCoord2fvARB, true},
        {"compression", QorULoadTextureCompressionExt, &glGetCompressedTexImageARB, true},
        {"blend colour", QorULoadBlendCcolorExt, &glBlendColorEXT, true},
        {"compiled arrays", QorULoadCompiledVertexArrayExt, &glUnlockArraysEXT, true},
        {"texture objects", QorULoadTextureObjectExt, &glGenTexturesEXT, true},
        {"vertex arrays", QorULoadVertexArrayExt, &glVertexPointerEXT, true},
        {"paletted", QorULoadPalettedTextureExt, &glColorTableEXT, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.load(), c.available) << c.what;
        EXPECT_EQ(*static_cast<void* const*>(c.entry) != nullptr, c.available) << c.what;
    }
    // Buffer regions are pixel copies: they work on any context, and their entries follow.
    EXPECT_TRUE(QorULoadBufferRegion());
    EXPECT_NE(wglSaveBufferRegionARB, nullptr);
    EXPECT_NE(wglRestoreBufferRegionARB, nullptr);
}

TEST(QorULoaders, VendorLoadersAgreeWithTheExtensionCheck)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    // Whether the driver or this library provides them, a vendor extension is
    // usable exactly when it is reported, and its entry points follow.
    struct {
        const char* name;
        bool (*load)();
        const void* entry;
    } cases[] = {
        {"GL_NV_vertex_program", QorULoadNVVertexProgram, &glGenProgramsNV},
        {"GL_NV_register_combiners", QorULoadNVRegisterCombiners, &glCombinerParameterfvNV},
        {"GL_NV_register_combiners2", QorULoadNVRegisterCombiners2, &glCombinerStageParameterfvNV},
        {"GL_NV_vertex_array_range", QorULoadNVVertexArrayRange, &glVertexArrayRangeNV},
        {"GL_NV_fence", QorULoadNVFence, &glSetFenceNV},
        {"GL_NV_occlusion_query", QorULoadNVOcclusionQuery, &glGetOcclusionQueryuivNV},
        {"GL_EXT_vertex_weighting", QorULoadVertexWeightingExt, &glVertexWeightfEXT},
    };
    for (const auto& c : cases) {
        bool loaded = c.load();
        EXPECT_EQ(loaded, QorUCheckExtension(c.name)) << c.name;
        EXPECT_EQ(*static_cast<void* const*>(c.entry) != nullptr, loaded) << c.name;
    }
}

TEST(QorULoaders, EntryPointsReachTheCurrentContext)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    QorULoadAllExt(false);
    ASSERT_NE(glActiveTextureARB, nullptr);
    glActiveTextureARB(GL_TEXTURE1_ARB);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &unit);
    EXPECT_EQ(unit, GL_TEXTURE1_ARB);
    glActiveTextureARB(GL_TEXTURE0_ARB);

    ASSERT_NE(glBlendColorEXT, nullptr);
    glBlendColorEXT(0.25f, 0.5f, 0.75f, 1.0f);
    GLfloat colour[4] = {};
    glGetFloatv(GL_BLEND_COLOR_EXT, colour);
    EXPECT_FLOAT_EQ(colour[2], 0.75f);

    // One 4 x 4 DXT1 block (8 bytes) goes through the compressed upload untouched.
    ASSERT_NE(glCompressedTexImage2DARB, nullptr);
    const unsigned char block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x00, 0x00, 0x00};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glCompressedTexImage2DARB(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, 4, 4, 0, 8, block);
    unsigned char back[8] = {};
    glGetCompressedTexImageARB(GL_TEXTURE_2D, 0, back);
    EXPECT_EQ(0, std::memcmp(block, back, sizeof(block)));
    glDeleteTextures(1, &name);
}

TEST(QorULoaders, LoaderWithoutContextClearsItsEntryPoints)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    ASSERT_TRUE(QorULoadMultiTextureExt());
    ASSERT_NE(glActiveTextureARB, nullptr);
    ctx.ReleaseCurrent();
    EXPECT_FALSE(QorULoadMultiTextureExt());
    EXPECT_EQ(glActiveTextureARB, nullptr);
    EXPECT_EQ(glMultiTexCoord4svARB, nullptr);
}

TEST(QorULoaders, VariablesDoNotShadowTheDriverExports)
{
    // Our variables carry names of their own, so that GLU and the driver,
    // which look up the standard names process-wide, never reach them.
    Dl_info info = {};
    ASSERT_NE(dladdr(static_cast<void*>(&glActiveTextureARB), &info), 0);
    ASSERT_NE(info.dli_sname, nullptr);
    EXPECT_STRNE(info.dli_sname, "glActiveTextureARB");
    EXPECT_NE(dlsym(RTLD_DEFAULT, "glActiveTextureARB"), static_cast<void*>(&glActiveTextureARB));
}

TEST(QorULoadAllExt, ReportNamesOnlyTheMissingExtensions)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    testing::internal::CaptureStderr();
    QorULoadAllExt(true);
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("GL_EXT_paletted_texture"), std::string::npos);
    EXPECT_EQ(report.find("GL_ARB_multitexture"), std::string::npos);

    testing::internal::CaptureStderr();
    QorULoadAllExt(false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

} // namespace
