// The extension library: finds the OpenGL extensions of the current context,
// fills the entry-point variables of each one, and answers whether a named
// extension is present. Every loader needs a current context.
#ifndef QOR_OPENGL_EXTENSIONS_H
#define QOR_OPENGL_EXTENSIONS_H

#include "QorExtensionEntries.h"
#include "QorWglEntries.h"

// True when name is one whole entry of the current context's extension list.
// False without a current context and for an empty or null name.
bool QorUCheckExtension(const char* name);

// The address of an OpenGL function of the current driver, or null.
typedef void (*QorUProc)(void);
QorUProc QorUGetProcAddress(const char* name);

// Runs every loader below; with report set, names the missing ones on the
// error stream.
void QorULoadAllExt(bool report);

// Each loader returns whether its extension is usable on the current context;
// its entry points are filled when it is and set to null when it is not.
bool QorULoadMultiTextureExt();        // GL_ARB_multitexture
bool QorULoadTextureCompressionExt();  // GL_ARB_texture_compression
bool QorULoadBlendCcolorExt();         // GL_EXT_blend_color
bool QorULoadCompiledVertexArrayExt(); // GL_EXT_compiled_vertex_array
bool QorULoadTextureObjectExt();       // GL_EXT_texture_object
bool QorULoadVertexArrayExt();         // GL_EXT_vertex_array
bool QorULoadPalettedTextureExt();     // GL_EXT_paletted_texture

// Vendor extensions.
bool QorULoadNVVertexProgram();     // GL_NV_vertex_program
bool QorULoadNVRegisterCombiners(); // GL_NV_register_combiners
bool QorULoadNVRegisterCombiners2(); // GL_NV_register_combiners2
bool QorULoadNVVertexArrayRange();  // GL_NV_vertex_array_range
bool QorULoadNVFence();             // GL_NV_fence
bool QorULoadNVOcclusionQuery();    // GL_NV_occlusion_query
bool QorULoadVertexWeightingExt();  // GL_EXT_vertex_weighting

// WGL_ARB_buffer_region, emulated by pixel copies: true while that works on
// the current context; its entry points follow.
bool QorULoadBufferRegion();

// Core calls routed through the vendor-extension emulation.
#include "QorGLEmulation.h"

#endif
