// Vendor extensions that the driver may lack. Each loader first takes the
// driver's own entry points; where the driver has none, the extension stays
// unavailable and its entry points null.
#include "QorExtensionLoaders.h"
#include "QorVendorExtensions.h"

QOR_GL_NV_VERTEX_PROGRAM_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_NV_REGISTER_COMBINERS_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_NV_REGISTER_COMBINERS2_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_NV_VERTEX_ARRAY_RANGE_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_NV_FENCE_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_NV_OCCLUSION_QUERY_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_VERTEX_WEIGHTING_ENTRIES(QOR_GL_DEFINE_ENTRY)

bool QorUProvidedExtensionPresent(const char*)
{
    return false;
}

bool QorULoadNVVertexProgram()
{
    QOR_GL_LOAD_EXTENSION("GL_NV_vertex_program", QOR_GL_NV_VERTEX_PROGRAM_ENTRIES);
}

bool QorULoadNVRegisterCombiners()
{
    QOR_GL_LOAD_EXTENSION("GL_NV_register_combiners", QOR_GL_NV_REGISTER_COMBINERS_ENTRIES);
}

bool QorULoadNVRegisterCombiners2()
{
    QOR_GL_LOAD_EXTENSION("GL_NV_register_combiners2", QOR_GL_NV_REGISTER_COMBINERS2_ENTRIES);
}

bool QorULoadNVVertexArrayRange()
{
    QOR_GL_LOAD_EXTENSION("GL_NV_vertex_array_range", QOR_GL_NV_VERTEX_ARRAY_RANGE_ENTRIES);
}

bool QorULoadNVFence()
{
    QOR_GL_LOAD_EXTENSION("GL_NV_fence", QOR_GL_NV_FENCE_ENTRIES);
}

bool QorULoadNVOcclusionQuery()
{
    QOR_GL_LOAD_EXTENSION("GL_NV_occlusion_query", QOR_GL_NV_OCCLUSION_QUERY_ENTRIES);
}

bool QorULoadVertexWeightingExt()
{
    QOR_GL_LOAD_EXTENSION("GL_EXT_vertex_weighting", QOR_GL_VERTEX_WEIGHTING_ENTRIES);
}
