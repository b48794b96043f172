// The capability check's tests and texts over a source that supplies the
// extension strings and the texture units.
#include "LauncherCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every name the check needs, as one driver with the emulation would list them.
const char* const kEverything =
    "GL_ARB_depth_texture GL_ARB_shadow GL_ARB_texture_cube_map GL_EXT_texture_cube_map GL_S3_s3tc "
    "GL_ARB_texture_compression GL_EXT_texture_compression_s3tc GL_EXT_secondary_color GL_EXT_vertex_array "
    "GL_NV_vertex_array_range GL_NV_vertex_array_range2 GL_NV_blend_square GL_NV_fence GL_NV_occlusion_query "
    "GL_NV_register_combiners GL_NV_texture_rectangle GL_NV_vertex_program GL_SGIS_generate_mipmap "
    "GL_ARB_multitexture ";

// Drives the launcher's capability check through ILauncherGLSource; the fixture installs a
// CFakeSource with LauncherSetGLSource before each test and clears it afterwards. The fake starts
// with every required GL name, a WGL query whose text includes swap control, and 8 texture units.
// Each test takes something away and compares LauncherCheckText with the expected lines. Because
// the WGL query is a bare function pointer, its text travels through the global g_sWgl, which is
// refreshed each time the source is asked for the query. The last two tests call the text helpers
// directly, with no source.
std::string g_sWgl;
// A plain function with no state, so it returns whatever string WglExtensionsQuery last stored.
const char* WglString() { return g_sWgl.c_str(); }

class CFakeSource : public ILauncherGLSource {
public:
    // m_bNoGL models a missing context by giving no GL extension string.
    const char* GLExtensions() override { return m_bNoGL ? nullptr : m_sGL.c_str(); }
    PFNLAUNCHERWGLGETEXTENSIONSSTRINGEXTPROC WglExtensionsQuery() override
    {
        g_sWgl = m_sWgl;
        // Without the query, the source returns a null function pointer.
        return m_bWglQuery ? &WglString : nullptr;
    }
    int TextureUnits() override { return m_nUnits; }

    // kEverything ends with a blank, so Without can remove any name together with its following
    // blank.
    std::string m_sGL = kEverything;
    bool m_bNoGL = false;
    bool m_bWglQuery = true;
    std::string m_sWgl = "WGL_ARB_extensions_string WGL_EXT_extensions_string WGL_EXT_swap_control";
    int m_nUnits = 8;
};

class CapabilityCheck : public ::testing::Test {
protected:
    // The check reads through the installed source. TearDown clears it so no pointer to this
    // fixture's member outlives the test.
    void SetUp() override { LauncherSetGLSource(&m_Source); }
    void TearDown() override { LauncherSetGLSource(nullptr); }
    // The full set with one name taken out.
    void Without(const std::string& name)
    {
        // The trailing blank keeps GL_NV_vertex_array_range from matching the start of
        // GL_NV_vertex_array_range2. Only the first occurrence is erased. On failure, ASSERT_NE
        // returns from this helper only, and the test continues.
        const std::string word = name + " ";
        const size_t at = m_Source.m_sGL.find(word);
        ASSERT_NE(at, std::string::npos) << name;
        m_Source.m_sGL.erase(at, word.size());
    }
    CFakeSource m_Source;
};

TEST_F(CapabilityCheck, EveryFeaturePresentGivesNoText)
{
    // Empty text means every check passed.
    EXPECT_EQ(LauncherCheckText(), "");
}

TEST_F(CapabilityCheck, EachMissingNameGivesItsTestsLineAlone)
{
    struct SCase {
        const char* removed;
        const char* message;
    };
    // Removing either cube map name, or either compression name, fails the same line. Removing
    // GL_ARB_multitexture fails the texture layer line even with 8 units.
    const SCase cases[] = {
        {"GL_EXT_texture_cube_map", "Missing cube map extension\n"},
        {"GL_ARB_texture_cube_map", "Missing cube map extension\n"},
        {"GL_S3_s3tc", "Missing texture compression extension\n"},
        {"GL_EXT_texture_compression_s3tc", "Missing texture compression extension\n"},
        {"GL_EXT_secondary_color", "Missing secondary color extension\n"},
        {"GL_EXT_vertex_array", "Missing vertex array extension\n"},
        {"GL_NV_vertex_array_range2", "Missing vertex array range extension\n"},
        {"GL_NV_blend_square", "Missing blend square extension\n"},
        {"GL_NV_fence", "Missing fence extension\n"},
        {"GL_NV_occlusion_query", "Missing occlusion extension\n"},
        {"GL_NV_register_combiners", "Missing register combiners extension\n"},
        {"GL_NV_texture_rectangle", "Missing texture rectangle extension\n"},
        {"GL_NV_vertex_program", "Missing vertex program extension\n"},
        {"GL_SGIS_generate_mipmap", "Missing generate mipmap extension\n"},
        {"GL_ARB_multitexture", "4 Texture layers are required\n"},
        // Alternatives: one of the two is enough.
        {"GL_ARB_depth_texture", "Missing depth texture extension\n"},
        {"GL_ARB_shadow", "Missing shadow extension\n"},
    };
    for (const SCase& c : cases) {
        // Reset before each case, so each case lacks exactly one name.
        m_Source.m_sGL = kEverything;
        Without(c.removed);
        EXPECT_EQ(LauncherCheckText(), c.message) << c.removed;
    }
}

TEST_F(CapabilityCheck, OnlyTheSgixNamesPassDepthTextureAndShadow)
{
    // With both ARB names gone, the SGIX names satisfy both checks.
    Without("GL_ARB_depth_texture");
    Without("GL_ARB_shadow");
    m_Source.m_sGL += "GL_SGIX_depth_texture GL_SGIX_shadow ";
    EXPECT_EQ(LauncherCheckText(), "");
}

TEST_F(CapabilityCheck, TwoTextureUnitsAreTooFew)
{
    // Fewer than 4 units fails, and 4 passes.
    for (int units : {0, 2, 3}) {
        m_Source.m_nUnits = units;
        EXPECT_EQ(LauncherCheckText(), "4 Texture layers are required\n") << units;
    }
    m_Source.m_nUnits = 4;
    EXPECT_EQ(LauncherCheckText(), "");
}

TEST_F(CapabilityCheck, APrefixOfAListedNameIsNotFound)
{
    // The range2 name is still listed, yet the plain name counts as missing.
    Without("GL_NV_vertex_array_range");
    EXPECT_EQ(LauncherCheckText(), "Missing vertex array range extension\n");
    EXPECT_TRUE(LauncherHasExtension("GL_NV_vertex_array_range2"));
    EXPECT_FALSE(LauncherHasExtension("GL_NV_vertex_array_range"));
}

TEST_F(CapabilityCheck, WithoutTheWglQuerySwapControlIsMissing)
{
    // With no query function, swap control is missing whatever m_sWgl holds.
    m_Source.m_bWglQuery = false;
    EXPECT_FALSE(LauncherGetWglExtensionsQuery());
    EXPECT_EQ(LauncherCheckText(), "Missing swap control extension\n");
    m_Source.m_bWglQuery = true;
    EXPECT_TRUE(LauncherGetWglExtensionsQuery());
    // With the query present but no WGL_EXT_swap_control in its text, the same line appears.
    m_Source.m_sWgl = "WGL_ARB_extensions_string";
    EXPECT_EQ(LauncherCheckText(), "Missing swap control extension\n");
}

TEST_F(CapabilityCheck, GLTextWithoutTrailingBlankKeepsItsLastNameApartFromTheWglNames)
{
    // The driver's text ends in a name, not a blank: both neighbours must still read whole.
    m_Source.m_sGL = std::string(kEverything) + "GL_NV_blend_square";
    // kEverything plus a blank-less GL_NV_blend_square has two copies; Without removes the
    // mid-list copy, leaving the name only at the very end.
    Without("GL_NV_blend_square");
    ASSERT_NE(m_Source.m_sGL.back(), ' ');
    // The WGL text starts with the swap control name, so a join without a blank would fuse it to
    // the GL name before it.
    m_Source.m_sWgl = "WGL_EXT_swap_control WGL_ARB_extensions_string";
    EXPECT_TRUE(LauncherHasExtension("GL_NV_blend_square"));
    EXPECT_TRUE(LauncherHasExtension("WGL_EXT_swap_control"));
    EXPECT_EQ(LauncherCheckText(), "");
}

TEST_F(CapabilityCheck, NoContextFailsEveryTestInOrder)
{
    // With no GL string, no WGL query and no units, every check fails. The lines come in this
    // order, with swap control after generate mipmap and the texture layer line last.
    m_Source.m_bNoGL = true;
    m_Source.m_bWglQuery = false;
    m_Source.m_nUnits = 0;
    EXPECT_FALSE(LauncherHasExtension("GL_ARB_multitexture"));
    EXPECT_EQ(LauncherCheckText(), "Missing depth texture extension\n"
                                   "Missing shadow extension\n"
                                   "Missing cube map extension\n"
                                   "Missing texture compression extension\n"
                                   "Missing secondary color extension\n"
                                   "Missing vertex array extension\n"
                                   "Missing vertex array range extension\n"
                                   "Missing blend square extension\n"
                                   "Missing fence extension\n"
                                   "Missing occlusion extension\n"
                                   "Missing register combiners extension\n"
                                   "Missing texture rectangle extension\n"
                                   "Missing vertex program extension\n"
                                   "Missing generate mipmap extension\n"
                                   "Missing swap control extension\n"
                                   "4 Texture layers are required\n");
}

TEST(LauncherExtensionText, WholeCaseSensitiveWordsOnly)
{
    struct SCase {
        const char* text;
        const char* name;
        bool found;
    };
    // Names match only as whole words separated by spaces. Leading, doubled and trailing spaces
    // are allowed, but tabs are not; case must match; an empty name or empty text finds nothing.
    const SCase cases[] = {
        {"GL_A GL_B", "GL_A", true},
        {"GL_A GL_B", "GL_B", true},
        {"GL_A  GL_B ", "GL_B", true},
        {"  GL_A", "GL_A", true},
        {"GL_AB", "GL_A", false},
        {"XGL_A", "GL_A", false},
        {"gl_a", "GL_A", false},
        {"GL_A\tGL_B", "GL_B", false}, // only the space separates
        {"GL_A GL_B", "GL_A GL_B", false},
        {"GL_A  GL_B", "", false},
        {"", "GL_A", false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(LauncherTextHasName(c.text, c.name), c.found) << "'" << c.text << "' / '" << c.name << "'";
    // A null name is not found.
    EXPECT_FALSE(LauncherTextHasName("GL_A", nullptr));
}

TEST(LauncherExtensionText, JoinPutsOneBlankBetweenTheTexts)
{
    struct SCase {
        const char* gl;
        const char* wgl;
        const char* joined;
    };
    // A trailing blank on the GL text is not doubled. Null and empty count the same, and no blank
    // is added when either side is empty.
    const SCase cases[] = {
        {"GL_A GL_B", "WGL_C", "GL_A GL_B WGL_C"},
        {"GL_A GL_B ", "WGL_C", "GL_A GL_B WGL_C"},
        {"GL_A", "", "GL_A"},
        {"GL_A", nullptr, "GL_A"},
        {nullptr, "WGL_C", "WGL_C"},
        {"", "WGL_C", "WGL_C"},
        {nullptr, nullptr, ""},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(LauncherJoinExtensionTexts(c.gl, c.wgl), c.joined);
}

} // namespace
