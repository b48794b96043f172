// The test override QOR_GL_HIDE_EXTENSIONS on the headless context: hidden
// names leave the extension string, the entry list, the check and the
// loaders, and so do the emulated extensions that rest on them.
#include "QorOpenGLExtensions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <sstream>
#include <string>

#include "TestGLContext.h"

namespace {

// Splits a whitespace-separated string into its distinct words. A null string gives an empty set,
// so a missing extension string reads as no extensions.
std::set<std::string> Words(const char* text)
{
    std::set<std::string> words;
    std::istringstream in(text ? text : "");
    std::string word;
    while (in >> word)
        words.insert(word);
    return words;
}

std::set<std::string> ExtensionString()
{
    // The whole extension string of the current context, which hidden names must be absent from.
    return Words(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
}

class HiddenExtensions : public ::testing::Test {
protected:
    // The variable is cleared before and after each test, so a hidden list set here never reaches
    // another test in the process.
    void SetUp() override { unsetenv("QOR_GL_HIDE_EXTENSIONS"); }
    void TearDown() override { unsetenv("QOR_GL_HIDE_EXTENSIONS"); }
    // Replaces any earlier list. The tests expect the new list to apply at the next query, on the
    // same context.
    void Hide(const char* names) { setenv("QOR_GL_HIDE_EXTENSIONS", names, 1); }
};

TEST_F(HiddenExtensions, NativeNameAndTheEmulationOnItDisappearTogether)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    // Without the override the driver lists both and the emulation is offered.
    for (const char* name : {"GL_NV_blend_square", "GL_ARB_occlusion_query", "GL_NV_occlusion_query"}) {
        ASSERT_TRUE(QorUCheckExtension(name)) << name;
        ASSERT_EQ(ExtensionString().count(name), 1u) << name;
    }
    // The NV occlusion query loads here, while its ARB base is still listed.
    ASSERT_TRUE(QorULoadNVOcclusionQuery());

    // Extra spaces and an unknown name are tolerated. Hiding GL_ARB_occlusion_query also removes
    // GL_NV_occlusion_query, whose emulation rests on it.
    Hide("  GL_NV_blend_square   GL_ARB_occlusion_query  GL_NO_SUCH_NAME ");
    const std::set<std::string> listed = ExtensionString();
    for (const char* name : {"GL_NV_blend_square", "GL_ARB_occlusion_query", "GL_NV_occlusion_query"}) {
        EXPECT_FALSE(QorUCheckExtension(name)) << name;
        EXPECT_EQ(listed.count(name), 0u) << name;
    }
    EXPECT_FALSE(QorULoadNVOcclusionQuery());
    // A loader that fails leaves its entry point null.
    EXPECT_EQ(glGenOcclusionQueriesNV, nullptr);
    // Everything else stays, emulated names included.
    for (const char* name : {"GL_ARB_multitexture", "GL_ARB_occlusion_query2", "GL_NV_vertex_program", "GL_NV_fence"}) {
        EXPECT_TRUE(QorUCheckExtension(name)) << name;
        EXPECT_EQ(listed.count(name), 1u) << name;
    }

    // Clearing the variable brings back the emulated name and its loader at once.
    unsetenv("QOR_GL_HIDE_EXTENSIONS");
    EXPECT_TRUE(QorUCheckExtension("GL_NV_occlusion_query"));
    EXPECT_TRUE(QorULoadNVOcclusionQuery());
    EXPECT_NE(glGenOcclusionQueriesNV, nullptr);
}

TEST_F(HiddenExtensions, EmulatedNamesHideByThemselves)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    // Only the emulated names are hidden: GL_ARB_shadow stays listed, and GL_SGIX_depth_texture
    // stays reported.
    Hide("GL_NV_fence GL_SGIX_shadow");
    EXPECT_FALSE(QorUCheckExtension("GL_NV_fence"));
    EXPECT_FALSE(QorUCheckExtension("GL_SGIX_shadow"));
    EXPECT_FALSE(QorULoadNVFence());
    EXPECT_EQ(glGenFencesNV, nullptr);
    const std::set<std::string> listed = ExtensionString();
    EXPECT_EQ(listed.count("GL_NV_fence"), 0u);
    EXPECT_EQ(listed.count("GL_SGIX_shadow"), 0u);
    EXPECT_EQ(listed.count("GL_ARB_shadow"), 1u);
    EXPECT_TRUE(QorUCheckExtension("GL_SGIX_depth_texture"));
}

TEST_F(HiddenExtensions, OnlyWholeListedNamesHide)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    struct SCase {
        const char* hide;
        const char* name;
        bool present;
    };
    // A name must match a whole listed word, case included. Prefixes, longer names and lower case
    // hide nothing, and so does an empty or blank list. A tab separates names just as a space
    // does.
    const SCase cases[] = {
        {"GL_ARB_texture_compression", "GL_ARB_texture_compression_bptc", true},
        {"GL_ARB_texture_compression", "GL_ARB_texture_compression", false},
        {"GL_ARB_multi", "GL_ARB_multitexture", true},
        {"gl_arb_multitexture", "GL_ARB_multitexture", true},
        {"", "GL_ARB_multitexture", true},
        {"   ", "GL_ARB_multitexture", true},
        {"GL_EXT_blend_color\tGL_ARB_multitexture", "GL_ARB_multitexture", false},
    };
    for (const SCase& c : cases) {
        Hide(c.hide);
        EXPECT_EQ(QorUCheckExtension(c.name), c.present) << "'" << c.hide << "' / " << c.name;
        EXPECT_EQ(ExtensionString().count(c.name), c.present ? 1u : 0u) << "'" << c.hide << "' / " << c.name;
    }
}

TEST_F(HiddenExtensions, EntriesOneByOneKeepTheirCountButNameNoHiddenExtension)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    ASSERT_GT(count, 0);
    // The same function fetched through the library's proc lookup must filter entries the same
    // way.
    auto byProc = reinterpret_cast<PFNGLGETSTRINGIPROC>(QorUGetProcAddress("glGetStringi"));
    ASSERT_NE(byProc, nullptr);

    auto entries = [&](PFNGLGETSTRINGIPROC get) {
        std::multiset<std::string> names;
        for (GLint i = 0; i < count; ++i) {
            const GLubyte* entry = get(GL_EXTENSIONS, GLuint(i));
            // A null entry is counted as (null), so it still shows up in the multiset.
            names.insert(entry ? reinterpret_cast<const char*>(entry) : "(null)");
        }
        return names;
    };
    const std::multiset<std::string> before = entries(glGetStringi);
    ASSERT_EQ(before.count("GL_NV_blend_square"), 1u);
    ASSERT_EQ(before.count(""), 0u);

    Hide("GL_NV_blend_square GL_ARB_occlusion_query");
    for (PFNGLGETSTRINGIPROC get : {static_cast<PFNGLGETSTRINGIPROC>(glGetStringi), byProc}) {
        const std::multiset<std::string> after = entries(get);
        EXPECT_EQ(after.count("GL_NV_blend_square"), 0u);
        EXPECT_EQ(after.count("GL_ARB_occlusion_query"), 0u);
        // Hidden entries become empty strings in place, so the total stays the same: two hidden
        // names leave two empty entries.
        EXPECT_EQ(after.count(""), 2u);
        EXPECT_EQ(after.count("GL_ARB_multitexture"), 1u);
        EXPECT_EQ(after.size(), before.size());
    }
}

} // namespace
