// Vendor extensions that the driver may lack. A loader takes the driver's
// own entry points when the driver lists the extension; otherwise it fills
// them with this library's emulation when that works on the current context,
// and leaves them null when it does not.
#include "QorGLContext.h"
#include "QorEmuHooks.h"
#include "QorExtensionLoaders.h"
#include "QorHiddenExtensions.h"
#include "QorVendorExtensions.h"

QOR_GL_NV_VERTEX_PROGRAM_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_NV_REGISTER_COMBINERS_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_NV_REGISTER_COMBINERS2_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_NV_VERTEX_ARRAY_RANGE_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_NV_FENCE_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_NV_OCCLUSION_QUERY_ENTRIES(QOR_GL_DEFINE_ENTRY)
QOR_GL_VERTEX_WEIGHTING_ENTRIES(QOR_GL_DEFINE_ENTRY)

// The driver's entry points when it lists the extension itself; else the
// emulation, when it works here; nothing for a hidden name.
#define QOR_GL_LOAD_VENDOR(extensionName, LIST, works, install) \
    CQorGLContext::Validate();                                  \
    if (QorUExtensionHidden(extensionName)) {                   \
        install(false);                                         \
        return false;                                           \
    }                                                           \
    if (QorDriverHasExtension(extensionName)) {                 \
        install(false);                                         \
        bool found = true;                                      \
        LIST(QOR_GL_FETCH_ENTRY)                                \
        if (!found) {                                           \
            LIST(QOR_GL_CLEAR_ENTRY)                            \
        }                                                       \
        return found;                                           \
    }                                                           \
    bool emulated = works();                                    \
    install(emulated);                                          \
    return emulated

bool QorULoadNVVertexProgram()
{
    QOR_GL_LOAD_VENDOR("GL_NV_vertex_program", QOR_GL_NV_VERTEX_PROGRAM_ENTRIES, QorEmuVertexProgramWorks,
                       QorEmuInstallVertexProgram);
}

bool QorULoadNVRegisterCombiners()
{
    QOR_GL_LOAD_VENDOR("GL_NV_register_combiners", QOR_GL_NV_REGISTER_COMBINERS_ENTRIES, QorEmuCombinersWorks,
                       QorEmuInstallCombiners);
}

bool QorULoadNVRegisterCombiners2()
{
    QOR_GL_LOAD_VENDOR("GL_NV_register_combiners2", QOR_GL_NV_REGISTER_COMBINERS2_ENTRIES, QorEmuCombinersWorks,
                       QorEmuInstallCombiners2);
}

bool QorULoadNVVertexArrayRange()
{
    QOR_GL_LOAD_VENDOR("GL_NV_vertex_array_range", QOR_GL_NV_VERTEX_ARRAY_RANGE_ENTRIES, QorEmuArrayRangeWorks,
                       QorEmuInstallArrayRange);
}

bool QorULoadNVFence()
{
    QOR_GL_LOAD_VENDOR("GL_NV_fence", QOR_GL_NV_FENCE_ENTRIES, QorEmuFenceWorks, QorEmuInstallFence);
}

bool QorULoadNVOcclusionQuery()
{
    QOR_GL_LOAD_VENDOR("GL_NV_occlusion_query", QOR_GL_NV_OCCLUSION_QUERY_ENTRIES, QorEmuOcclusionWorks,
                       QorEmuInstallOcclusion);
}

bool QorULoadVertexWeightingExt()
{
    QOR_GL_LOAD_VENDOR("GL_EXT_vertex_weighting", QOR_GL_VERTEX_WEIGHTING_ENTRIES, QorEmuWeightingWorks,
                       QorEmuInstallWeighting);
}
