// Loaders of the ARB and EXT extensions the driver provides itself, and
// QorULoadAllExt over every loader.
#include "QorExtensionLoaders.h"

#include <cstdio>

// Defines the entry-point variables of seven extensions the driver provides, each starting null,
// and gives one loader per extension built on QOR_GL_LOAD_EXTENSION. A loader returns true only
// when the extension is listed and every entry resolves; otherwise all its entries stay null.
// QorULoadAllExt runs these and the NV and vertex-weighting loaders from one table, optionally
// reporting failures, then loads the window-system entries and the buffer region.
QOR_GL_MULTITEXTURE_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_TEXTURE_COMPRESSION_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_BLEND_COLOR_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_COMPILED_VERTEX_ARRAY_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_TEXTURE_OBJECT_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_VERTEX_ARRAY_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_PALETTED_TEXTURE_ENTRIES(QOR_GL_DEFINE_ENTRY)

bool QorULoadMultiTextureExt()
{
    // If the extension is listed but one of the list's entries fails to resolve, found turns false
    // and every entry of the list is cleared, including those already fetched.
    QOR_GL_LOAD_EXTENSION("GL_ARB_multitexture", QOR_GL_MULTITEXTURE_ENTRIES);
}

bool QorULoadTextureCompressionExt()
{
    QOR_GL_LOAD_EXTENSION("GL_ARB_texture_compression", QOR_GL_TEXTURE_COMPRESSION_ENTRIES);
}

bool QorULoadBlendCcolorExt()
{
    QOR_GL_LOAD_EXTENSION("GL_EXT_blend_color", QOR_GL_BLEND_COLOR_ENTRIES);
}

bool QorULoadCompiledVertexArrayExt()
{
    QOR_GL_LOAD_EXTENSION("GL_EXT_compiled_vertex_array", QOR_GL_COMPILED_VERTEX_ARRAY_ENTRIES);
}

bool QorULoadTextureObjectExt()
{
    QOR_GL_LOAD_EXTENSION("GL_EXT_texture_object", QOR_GL_TEXTURE_OBJECT_ENTRIES);
}

bool QorULoadVertexArrayExt()
{
    QOR_GL_LOAD_EXTENSION("GL_EXT_vertex_array", QOR_GL_VERTEX_ARRAY_ENTRIES);
}

bool QorULoadPalettedTextureExt()
{
    QOR_GL_LOAD_EXTENSION("GL_EXT_paletted_texture", QOR_GL_PALETTED_TEXTURE_ENTRIES);
}

void QorULoadAllExt(bool report)
{
    struct SLoader {
        bool (*load)();
        const char* name;
    };
    // The names serve only the stderr report; each loader checks the string written in its own
    // body.
    static const SLoader loaders[] = {
        {QorULoadMultiTextureExt, "GL_ARB_multitexture"},
        {QorULoadTextureCompressionExt, "GL_ARB_texture_compression"},
        {QorULoadBlendCcolorExt, "GL_EXT_blend_color"},
        {QorULoadCompiledVertexArrayExt, "GL_EXT_compiled_vertex_array"},
        {QorULoadTextureObjectExt, "GL_EXT_texture_object"},
        {QorULoadVertexArrayExt, "GL_EXT_vertex_array"},
        {QorULoadPalettedTextureExt, "GL_EXT_paletted_texture"},
        {QorULoadNVVertexProgram, "GL_NV_vertex_program"},
        {QorULoadNVRegisterCombiners, "GL_NV_register_combiners"},
        {QorULoadNVRegisterCombiners2, "GL_NV_register_combiners2"},
        {QorULoadNVVertexArrayRange, "GL_NV_vertex_array_range"},
        {QorULoadNVFence, "GL_NV_fence"},
        {QorULoadNVOcclusionQuery, "GL_NV_occlusion_query"},
        {QorULoadVertexWeightingExt, "GL_EXT_vertex_weighting"},
    };
    for (const SLoader& loader : loaders) {
        // Every loader runs even after an earlier one fails; a failure only leaves that
        // extension's entries null.
        bool loaded = loader.load();
        if (report && !loaded)
            std::fprintf(stderr, "Extension not available: %s\n", loader.name);
    }
    // These two run after the table whatever its results, and their outcome is not checked here.
    QorULoadWglEntries();
    QorULoadBufferRegion();
}
