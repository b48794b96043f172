// The capability check's tests; see LauncherCheck.h.
#include "LauncherCheck.h"

#include "QorOpenGLExtensions.h"
#include "QorWgl.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

namespace {

// Reads whatever OpenGL context is current on the calling thread, so the check needs such a
// context before it runs.
class CCurrentContextSource : public ILauncherGLSource {
public:
    const char* GLExtensions() override { return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)); }
    PFNLAUNCHERWGLGETEXTENSIONSSTRINGEXTPROC WglExtensionsQuery() override
    {
        return reinterpret_cast<PFNLAUNCHERWGLGETEXTENSIONSSTRINGEXTPROC>(
            wglGetProcAddress("wglGetExtensionsStringEXT"));
    }
    int TextureUnits() override
    {
        GLint units = 0;
        // The value starts at 0, so if the query leaves it unchanged the 4-unit test fails.
        glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
        return units;
    }
};

// g_pSource starts at the current-context reader. LauncherSetGLSource swaps it for another source.
CCurrentContextSource g_CurrentContext;
ILauncherGLSource* g_pSource = &g_CurrentContext;
// Refreshed on every LauncherGetWglExtensionsQuery call, because the source may have been replaced
// since the last one.
PFNLAUNCHERWGLGETEXTENSIONSSTRINGEXTPROC g_pWglGetExtensionsString = nullptr;

// A test passes when any of its alternatives is present (an "or" row) or
// when all of its names are (an "and" row).
struct STest {
    bool m_bAll;
    const char* m_pszNames[3];
    const char* m_pszMessage;
};

// Rows with fewer than 3 names leave the rest null, and Passes stops at the first null. Only the
// depth texture and shadow rows are "or" rows. Every other row needs all of its names; for
// example, the cube map row needs both the ARB and the EXT name.
const STest kTests[] = {
    {false, {"GL_ARB_depth_texture", "GL_SGIX_depth_texture"}, "Missing depth texture extension\n"},
    {false, {"GL_ARB_shadow", "GL_SGIX_shadow"}, "Missing shadow extension\n"},
    {true, {"GL_ARB_texture_cube_map", "GL_EXT_texture_cube_map"}, "Missing cube map extension\n"},
    {true, {"GL_S3_s3tc", "GL_ARB_texture_compression", "GL_EXT_texture_compression_s3tc"},
     "Missing texture compression extension\n"},
    {true, {"GL_EXT_secondary_color"}, "Missing secondary color extension\n"},
    {true, {"GL_EXT_vertex_array"}, "Missing vertex array extension\n"},
    {true, {"GL_NV_vertex_array_range", "GL_NV_vertex_array_range2"}, "Missing vertex array range extension\n"},
    {true, {"GL_NV_blend_square"}, "Missing blend square extension\n"},
    {true, {"GL_NV_fence"}, "Missing fence extension\n"},
    {true, {"GL_NV_occlusion_query"}, "Missing occlusion extension\n"},
    {true, {"GL_NV_register_combiners"}, "Missing register combiners extension\n"},
    {true, {"GL_NV_texture_rectangle"}, "Missing texture rectangle extension\n"},
    {true, {"GL_NV_vertex_program"}, "Missing vertex program extension\n"},
    {true, {"GL_SGIS_generate_mipmap"}, "Missing generate mipmap extension\n"},
    {true, {"WGL_EXT_swap_control"}, "Missing swap control extension\n"},
};

// A match of LauncherHasExtension(name) with m_bAll decides nothing, and the loop moves on.
// Example "or" row: the ARB name is missing (false == false), the SGIX name is found (true !=
// false), so it returns true. If no name is found, it returns false. An "and" row returns false at
// the first missing name, and true after all are found.
bool Passes(const STest& test)
{
    for (const char* name : test.m_pszNames) {
        if (!name)
            break;
        // "or" stops at the first name found, "and" at the first one missing.
        if (LauncherHasExtension(name) != test.m_bAll)
            return !test.m_bAll;
    }
    return test.m_bAll;
}

} // namespace

ILauncherGLSource* LauncherSetGLSource(ILauncherGLSource* source)
{
    // When the default reader is in use, the previous source is reported as null. Passing the
    // returned value back to this function therefore restores exactly the earlier state.
    ILauncherGLSource* previous = g_pSource == &g_CurrentContext ? nullptr : g_pSource;
    g_pSource = source ? source : &g_CurrentContext;
    return previous;
}

bool LauncherGetWglExtensionsQuery()
{
    g_pWglGetExtensionsString = g_pSource->WglExtensionsQuery();
    return g_pWglGetExtensionsString != nullptr;
}

bool LauncherTextHasName(const std::string& text, const char* name)
{
    // A null or empty name never matches, so empty words from doubled blanks can never match
    // either.
    if (!name || !*name)
        return false;
    const size_t length = std::strlen(name);
    size_t start = 0;
    // The loop condition includes start == size, so the last word (no blank after it) is checked
    // too. After it, start becomes size + 1 and the loop ends. Words are compared by exact length,
    // so "GL_A" does not match inside "GL_AB".
    while (start <= text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        if (end - start == length && text.compare(start, length, name) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

std::string LauncherJoinExtensionTexts(const char* gl, const char* wgl)
{
    // A null OpenGL text counts as empty. The WGL text is then used on its own, with no leading
    // blank.
    std::string text = gl ? gl : "";
    if (wgl && *wgl) {
        if (!text.empty() && text.back() != ' ')
            text += ' ';
        text += wgl;
    }
    return text;
}

bool LauncherHasExtension(const char* name)
{
    const char* wgl = nullptr;
    // Each call queries both strings again. LauncherCheckText therefore queries them once per name
    // it tests.
    if (LauncherGetWglExtensionsQuery())
        wgl = g_pWglGetExtensionsString();
    const std::string text = LauncherJoinExtensionTexts(g_pSource->GLExtensions(), wgl);
    // With no text at all, every name counts as missing.
    if (text.empty())
        return false;
    return LauncherTextHasName(text, name);
}

std::string LauncherCheckText()
{
    std::string text;
    for (const STest& test : kTests)
        if (!Passes(test))
            text += test.m_pszMessage;
    // Both conditions must hold: the multitexture name must be present and the source must report
    // at least 4 units. Both failures give the same single message.
    if (!LauncherHasExtension("GL_ARB_multitexture") || g_pSource->TextureUnits() < 4)
        text += "4 Texture layers are required\n";
    return text;
}
