// Entry-point variables of the extension library, one list per extension.
// The variables live in namespace QorGL so that libGL's own exported names
// are never shadowed; the macros at the end let callers keep the standard
// names (glActiveTextureARB(...) reaches QorGL::glActiveTextureARB).
#ifndef QOR_EXTENSION_ENTRIES_H
#define QOR_EXTENSION_ENTRIES_H

#include <GL/gl.h>
#include <GL/glext.h>

// Each list is an X-macro. It takes a two-parameter macro X and expands to one X(pointer type,
// entry name) per entry, with nothing between them, so each X expansion must be a complete
// declaration or statement by itself. The types are the PFN...PROC typedefs from glext.h. An X can
// use the name both as an identifier and, with #, as a string. This list has 34 entries: the two
// texture-unit selectors, then glMultiTexCoord in sizes 1 to 4 for d, f, i and s, each in scalar
// and v form (2 + 4 × 4 × 2).
#define QOR_GL_MULTITEXTURE_ENTRIES(X) \
    X(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB) \
    X(PFNGLCLIENTACTIVETEXTUREARBPROC, glClientActiveTextureARB) \
    X(PFNGLMULTITEXCOORD1DARBPROC, glMultiTexCoord1dARB) \
    X(PFNGLMULTITEXCOORD1DVARBPROC, glMultiTexCoord1dvARB) \
    X(PFNGLMULTITEXCOORD1FARBPROC, glMultiTexCoord1fARB) \
    X(PFNGLMULTITEXCOORD1FVARBPROC, glMultiTexCoord1fvARB) \
    X(PFNGLMULTITEXCOORD1IARBPROC, glMultiTexCoord1iARB) \
    X(PFNGLMULTITEXCOORD1IVARBPROC, glMultiTexCoord1ivARB) \
    X(PFNGLMULTITEXCOORD1SARBPROC, glMultiTexCoord1sARB) \
    X(PFNGLMULTITEXCOORD1SVARBPROC, glMultiTexCoord1svARB) \
    X(PFNGLMULTITEXCOORD2DARBPROC, glMultiTexCoord2dARB) \
    X(PFNGLMULTITEXCOORD2DVARBPROC, glMultiTexCoord2dvARB) \
    X(PFNGLMULTITEXCOORD2FARBPROC, glMultiTexCoord2fARB) \
    X(PFNGLMULTITEXCOORD2FVARBPROC, glMultiTexCoord2fvARB) \
    X(PFNGLMULTITEXCOORD2IARBPROC, glMultiTexCoord2iARB) \
    X(PFNGLMULTITEXCOORD2IVARBPROC, glMultiTexCoord2ivARB) \
    X(PFNGLMULTITEXCOORD2SARBPROC, glMultiTexCoord2sARB) \
    X(PFNGLMULTITEXCOORD2SVARBPROC, glMultiTexCoord2svARB) \
    X(PFNGLMULTITEXCOORD3DARBPROC, glMultiTexCoord3dARB) \
    X(PFNGLMULTITEXCOORD3DVARBPROC, glMultiTexCoord3dvARB) \
    X(PFNGLMULTITEXCOORD3FARBPROC, glMultiTexCoord3fARB) \
    X(PFNGLMULTITEXCOORD3FVARBPROC, glMultiTexCoord3fvARB) \
    X(PFNGLMULTITEXCOORD3IARBPROC, glMultiTexCoord3iARB) \
    X(PFNGLMULTITEXCOORD3IVARBPROC, glMultiTexCoord3ivARB) \
    X(PFNGLMULTITEXCOORD3SARBPROC, glMultiTexCoord3sARB) \
    X(PFNGLMULTITEXCOORD3SVARBPROC, glMultiTexCoord3svARB) \
    X(PFNGLMULTITEXCOORD4DARBPROC, glMultiTexCoord4dARB) \
    X(PFNGLMULTITEXCOORD4DVARBPROC, glMultiTexCoord4dvARB) \
    X(PFNGLMULTITEXCOORD4FARBPROC, glMultiTexCoord4fARB) \
    X(PFNGLMULTITEXCOORD4FVARBPROC, glMultiTexCoord4fvARB) \
    X(PFNGLMULTITEXCOORD4IARBPROC, glMultiTexCoord4iARB) \
    X(PFNGLMULTITEXCOORD4IVARBPROC, glMultiTexCoord4ivARB) \
    X(PFNGLMULTITEXCOORD4SARBPROC, glMultiTexCoord4sARB) \
    X(PFNGLMULTITEXCOORD4SVARBPROC, glMultiTexCoord4svARB)

// Seven entries: full images in 3D, 2D, 1D order, then sub-images in the same order, then the
// read-back call. Any X applied through QOR_GL_ALL_ENTRIES meets them in exactly this order.
#define QOR_GL_TEXTURE_COMPRESSION_ENTRIES(X) \
    X(PFNGLCOMPRESSEDTEXIMAGE3DARBPROC, glCompressedTexImage3DARB) \
    X(PFNGLCOMPRESSEDTEXIMAGE2DARBPROC, glCompressedTexImage2DARB) \
    X(PFNGLCOMPRESSEDTEXIMAGE1DARBPROC, glCompressedTexImage1DARB) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE3DARBPROC, glCompressedTexSubImage3DARB) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DARBPROC, glCompressedTexSubImage2DARB) \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE1DARBPROC, glCompressedTexSubImage1DARB) \
    X(PFNGLGETCOMPRESSEDTEXIMAGEARBPROC, glGetCompressedTexImageARB)

// A list with one entry is still a function-like macro taking X, so QOR_GL_ALL_ENTRIES can expand
// every extension in the same way.
#define QOR_GL_BLEND_COLOR_ENTRIES(X) \
    X(PFNGLBLENDCOLOREXTPROC, glBlendColorEXT)

// Lock and unlock are listed separately, so each gets its own variable and its own redirecting
// #define below.
#define QOR_GL_COMPILED_VERTEX_ARRAY_ENTRIES(X) \
    X(PFNGLLOCKARRAYSEXTPROC, glLockArraysEXT) \
    X(PFNGLUNLOCKARRAYSEXTPROC, glUnlockArraysEXT)

// Only the EXT-suffixed names are listed, sorted alphabetically. Core names such as glBindTexture
// are not renamed by this header, so calls to them keep going to libGL's own export.
#define QOR_GL_TEXTURE_OBJECT_ENTRIES(X) \
    X(PFNGLARETEXTURESRESIDENTEXTPROC, glAreTexturesResidentEXT) \
    X(PFNGLBINDTEXTUREEXTPROC, glBindTextureEXT) \
    X(PFNGLDELETETEXTURESEXTPROC, glDeleteTexturesEXT) \
    X(PFNGLGENTEXTURESEXTPROC, glGenTexturesEXT) \
    X(PFNGLISTEXTUREEXTPROC, glIsTextureEXT) \
    X(PFNGLPRIORITIZETEXTURESEXTPROC, glPrioritizeTexturesEXT)

// Nine entries, sorted alphabetically by name. That is why glGetPointervEXT sits among the
// pointer-setting calls.
#define QOR_GL_VERTEX_ARRAY_ENTRIES(X) \
    X(PFNGLARRAYELEMENTEXTPROC, glArrayElementEXT) \
    X(PFNGLCOLORPOINTEREXTPROC, glColorPointerEXT) \
    X(PFNGLDRAWARRAYSEXTPROC, glDrawArraysEXT) \
    X(PFNGLEDGEFLAGPOINTEREXTPROC, glEdgeFlagPointerEXT) \
    X(PFNGLGETPOINTERVEXTPROC, glGetPointervEXT) \
    X(PFNGLINDEXPOINTEREXTPROC, glIndexPointerEXT) \
    X(PFNGLNORMALPOINTEREXTPROC, glNormalPointerEXT) \
    X(PFNGLTEXCOORDPOINTEREXTPROC, glTexCoordPointerEXT) \
    X(PFNGLVERTEXPOINTEREXTPROC, glVertexPointerEXT)

// The table setter and getter, then the two parameter queries with iv before fv. Every expansion
// visits them in this order.
#define QOR_GL_PALETTED_TEXTURE_ENTRIES(X) \
    X(PFNGLCOLORTABLEEXTPROC, glColorTableEXT) \
    X(PFNGLGETCOLORTABLEEXTPROC, glGetColorTableEXT) \
    X(PFNGLGETCOLORTABLEPARAMETERIVEXTPROC, glGetColorTableParameterivEXT) \
    X(PFNGLGETCOLORTABLEPARAMETERFVEXTPROC, glGetColorTableParameterfvEXT)

// The largest list, 64 entries: 25 program, parameter and matrix-tracking calls; then
// glVertexAttrib in sizes 1 to 4 for d, f and s with their v forms, plus the 4ub pair (26); then
// the plural glVertexAttribs array calls (13). Only the NV-suffixed attribute names are listed, so
// ARB-suffixed attribute calls get no variable here.
#define QOR_GL_NV_VERTEX_PROGRAM_ENTRIES(X) \
    X(PFNGLAREPROGRAMSRESIDENTNVPROC, glAreProgramsResidentNV) \
    X(PFNGLBINDPROGRAMNVPROC, glBindProgramNV) \
    X(PFNGLDELETEPROGRAMSNVPROC, glDeleteProgramsNV) \
    X(PFNGLEXECUTEPROGRAMNVPROC, glExecuteProgramNV) \
    X(PFNGLGENPROGRAMSNVPROC, glGenProgramsNV) \
    X(PFNGLGETPROGRAMPARAMETERDVNVPROC, glGetProgramParameterdvNV) \
    X(PFNGLGETPROGRAMPARAMETERFVNVPROC, glGetProgramParameterfvNV) \
    X(PFNGLGETPROGRAMIVNVPROC, glGetProgramivNV) \
    X(PFNGLGETPROGRAMSTRINGNVPROC, glGetProgramStringNV) \
    X(PFNGLGETTRACKMATRIXIVNVPROC, glGetTrackMatrixivNV) \
    X(PFNGLGETVERTEXATTRIBDVNVPROC, glGetVertexAttribdvNV) \
    X(PFNGLGETVERTEXATTRIBFVNVPROC, glGetVertexAttribfvNV) \
    X(PFNGLGETVERTEXATTRIBIVNVPROC, glGetVertexAttribivNV) \
    X(PFNGLGETVERTEXATTRIBPOINTERVNVPROC, glGetVertexAttribPointervNV) \
    X(PFNGLISPROGRAMNVPROC, glIsProgramNV) \
    X(PFNGLLOADPROGRAMNVPROC, glLoadProgramNV) \
    X(PFNGLPROGRAMPARAMETER4DNVPROC, glProgramParameter4dNV) \
    X(PFNGLPROGRAMPARAMETER4DVNVPROC, glProgramParameter4dvNV) \
    X(PFNGLPROGRAMPARAMETER4FNVPROC, glProgramParameter4fNV) \
    X(PFNGLPROGRAMPARAMETER4FVNVPROC, glProgramParameter4fvNV) \
    X(PFNGLPROGRAMPARAMETERS4DVNVPROC, glProgramParameters4dvNV) \
    X(PFNGLPROGRAMPARAMETERS4FVNVPROC, glProgramParameters4fvNV) \
    X(PFNGLREQUESTRESIDENTPROGRAMSNVPROC, glRequestResidentProgramsNV) \
    X(PFNGLTRACKMATRIXNVPROC, glTrackMatrixNV) \
    X(PFNGLVERTEXATTRIBPOINTERNVPROC, glVertexAttribPointerNV) \
    X(PFNGLVERTEXATTRIB1DNVPROC, glVertexAttrib1dNV) \
    X(PFNGLVERTEXATTRIB1DVNVPROC, glVertexAttrib1dvNV) \
    X(PFNGLVERTEXATTRIB1FNVPROC, glVertexAttrib1fNV) \
    X(PFNGLVERTEXATTRIB1FVNVPROC, glVertexAttrib1fvNV) \
    X(PFNGLVERTEXATTRIB1SNVPROC, glVertexAttrib1sNV) \
    X(PFNGLVERTEXATTRIB1SVNVPROC, glVertexAttrib1svNV) \
    X(PFNGLVERTEXATTRIB2DNVPROC, glVertexAttrib2dNV) \
    X(PFNGLVERTEXATTRIB2DVNVPROC, glVertexAttrib2dvNV) \
    X(PFNGLVERTEXATTRIB2FNVPROC, glVertexAttrib2fNV) \
    X(PFNGLVERTEXATTRIB2FVNVPROC, glVertexAttrib2fvNV) \
    X(PFNGLVERTEXATTRIB2SNVPROC, glVertexAttrib2sNV) \
    X(PFNGLVERTEXATTRIB2SVNVPROC, glVertexAttrib2svNV) \
    X(PFNGLVERTEXATTRIB3DNVPROC, glVertexAttrib3dNV) \
    X(PFNGLVERTEXATTRIB3DVNVPROC, glVertexAttrib3dvNV) \
    X(PFNGLVERTEXATTRIB3FNVPROC, glVertexAttrib3fNV) \
    X(PFNGLVERTEXATTRIB3FVNVPROC, glVertexAttrib3fvNV) \
    X(PFNGLVERTEXATTRIB3SNVPROC, glVertexAttrib3sNV) \
    X(PFNGLVERTEXATTRIB3SVNVPROC, glVertexAttrib3svNV) \
    X(PFNGLVERTEXATTRIB4DNVPROC, glVertexAttrib4dNV) \
    X(PFNGLVERTEXATTRIB4DVNVPROC, glVertexAttrib4dvNV) \
    X(PFNGLVERTEXATTRIB4FNVPROC, glVertexAttrib4fNV) \
    X(PFNGLVERTEXATTRIB4FVNVPROC, glVertexAttrib4fvNV) \
    X(PFNGLVERTEXATTRIB4SNVPROC, glVertexAttrib4sNV) \
    X(PFNGLVERTEXATTRIB4SVNVPROC, glVertexAttrib4svNV) \
    X(PFNGLVERTEXATTRIB4UBNVPROC, glVertexAttrib4ubNV) \
    X(PFNGLVERTEXATTRIB4UBVNVPROC, glVertexAttrib4ubvNV) \
    X(PFNGLVERTEXATTRIBS1DVNVPROC, glVertexAttribs1dvNV) \
    X(PFNGLVERTEXATTRIBS1FVNVPROC, glVertexAttribs1fvNV) \
    X(PFNGLVERTEXATTRIBS1SVNVPROC, glVertexAttribs1svNV) \
    X(PFNGLVERTEXATTRIBS2DVNVPROC, glVertexAttribs2dvNV) \
    X(PFNGLVERTEXATTRIBS2FVNVPROC, glVertexAttribs2fvNV) \
    X(PFNGLVERTEXATTRIBS2SVNVPROC, glVertexAttribs2svNV) \
    X(PFNGLVERTEXATTRIBS3DVNVPROC, glVertexAttribs3dvNV) \
    X(PFNGLVERTEXATTRIBS3FVNVPROC, glVertexAttribs3fvNV) \
    X(PFNGLVERTEXATTRIBS3SVNVPROC, glVertexAttribs3svNV) \
    X(PFNGLVERTEXATTRIBS4DVNVPROC, glVertexAttribs4dvNV) \
    X(PFNGLVERTEXATTRIBS4FVNVPROC, glVertexAttribs4fvNV) \
    X(PFNGLVERTEXATTRIBS4SVNVPROC, glVertexAttribs4svNV) \
    X(PFNGLVERTEXATTRIBS4UBVNVPROC, glVertexAttribs4ubvNV)

// Thirteen entries. First come the parameter setters in fv, f, iv, i order, then the input, output
// and final-input setters, then six queries for input, output and final input, each in fv and iv
// form.
#define QOR_GL_NV_REGISTER_COMBINERS_ENTRIES(X) \
    X(PFNGLCOMBINERPARAMETERFVNVPROC, glCombinerParameterfvNV) \
    X(PFNGLCOMBINERPARAMETERFNVPROC, glCombinerParameterfNV) \
    X(PFNGLCOMBINERPARAMETERIVNVPROC, glCombinerParameterivNV) \
    X(PFNGLCOMBINERPARAMETERINVPROC, glCombinerParameteriNV) \
    X(PFNGLCOMBINERINPUTNVPROC, glCombinerInputNV) \
    X(PFNGLCOMBINEROUTPUTNVPROC, glCombinerOutputNV) \
    X(PFNGLFINALCOMBINERINPUTNVPROC, glFinalCombinerInputNV) \
    X(PFNGLGETCOMBINERINPUTPARAMETERFVNVPROC, glGetCombinerInputParameterfvNV) \
    X(PFNGLGETCOMBINERINPUTPARAMETERIVNVPROC, glGetCombinerInputParameterivNV) \
    X(PFNGLGETCOMBINEROUTPUTPARAMETERFVNVPROC, glGetCombinerOutputParameterfvNV) \
    X(PFNGLGETCOMBINEROUTPUTPARAMETERIVNVPROC, glGetCombinerOutputParameterivNV) \
    X(PFNGLGETFINALCOMBINERINPUTPARAMETERFVNVPROC, glGetFinalCombinerInputParameterfvNV) \
    X(PFNGLGETFINALCOMBINERINPUTPARAMETERIVNVPROC, glGetFinalCombinerInputParameterivNV)

// Kept apart from the first register-combiners list. Either extension's entries can then be
// expanded alone, as well as together through QOR_GL_ALL_ENTRIES.
#define QOR_GL_NV_REGISTER_COMBINERS2_ENTRIES(X) \
    X(PFNGLCOMBINERSTAGEPARAMETERFVNVPROC, glCombinerStageParameterfvNV) \
    X(PFNGLGETCOMBINERSTAGEPARAMETERFVNVPROC, glGetCombinerStageParameterfvNV)

// Two entries, with the flush call listed before the range setter. This order carries through to
// every expansion of QOR_GL_ALL_ENTRIES.
#define QOR_GL_NV_VERTEX_ARRAY_RANGE_ENTRIES(X) \
    X(PFNGLFLUSHVERTEXARRAYRANGENVPROC, glFlushVertexArrayRangeNV) \
    X(PFNGLVERTEXARRAYRANGENVPROC, glVertexArrayRangeNV)

// Seven entries. Each gets its own variable, so the entries can be present or absent independently
// of one another.
#define QOR_GL_NV_FENCE_ENTRIES(X) \
    X(PFNGLDELETEFENCESNVPROC, glDeleteFencesNV) \
    X(PFNGLGENFENCESNVPROC, glGenFencesNV) \
    X(PFNGLISFENCENVPROC, glIsFenceNV) \
    X(PFNGLTESTFENCENVPROC, glTestFenceNV) \
    X(PFNGLGETFENCEIVNVPROC, glGetFenceivNV) \
    X(PFNGLFINISHFENCENVPROC, glFinishFenceNV) \
    X(PFNGLSETFENCENVPROC, glSetFenceNV)

// Seven entries. The signed (iv) and unsigned (uiv) result queries are separate entries because
// their pointer types differ.
#define QOR_GL_NV_OCCLUSION_QUERY_ENTRIES(X) \
    X(PFNGLGENOCCLUSIONQUERIESNVPROC, glGenOcclusionQueriesNV) \
    X(PFNGLDELETEOCCLUSIONQUERIESNVPROC, glDeleteOcclusionQueriesNV) \
    X(PFNGLISOCCLUSIONQUERYNVPROC, glIsOcclusionQueryNV) \
    X(PFNGLBEGINOCCLUSIONQUERYNVPROC, glBeginOcclusionQueryNV) \
    X(PFNGLENDOCCLUSIONQUERYNVPROC, glEndOcclusionQueryNV) \
    X(PFNGLGETOCCLUSIONQUERYIVNVPROC, glGetOcclusionQueryivNV) \
    X(PFNGLGETOCCLUSIONQUERYUIVNVPROC, glGetOcclusionQueryuivNV)

// The same three names that QorEmuInstallWeighting passes to QOR_EMU_SET, paired there with
// Weightf, Weightfv and WeightPointer.
#define QOR_GL_VERTEX_WEIGHTING_ENTRIES(X) \
    X(PFNGLVERTEXWEIGHTFEXTPROC, glVertexWeightfEXT) \
    X(PFNGLVERTEXWEIGHTFVEXTPROC, glVertexWeightfvEXT) \
    X(PFNGLVERTEXWEIGHTPOINTEREXTPROC, glVertexWeightPointerEXT)

// Concatenates the fourteen lists in a fixed order, 161 entries in all. No name appears in two
// lists, so one expansion declares each variable exactly once. A new list must be added here as
// well as defined above, or no expansion of QOR_GL_ALL_ENTRIES will reach its entries. Every line
// but the last ends in a backslash so the whole sum stays one macro.
#define QOR_GL_ALL_ENTRIES(X)                    \
    QOR_GL_MULTITEXTURE_ENTRIES(X)               \
    QOR_GL_TEXTURE_COMPRESSION_ENTRIES(X)        \
    QOR_GL_BLEND_COLOR_ENTRIES(X)                \
    QOR_GL_COMPILED_VERTEX_ARRAY_ENTRIES(X)      \
    QOR_GL_TEXTURE_OBJECT_ENTRIES(X)             \
    QOR_GL_VERTEX_ARRAY_ENTRIES(X)               \
    QOR_GL_PALETTED_TEXTURE_ENTRIES(X)           \
    QOR_GL_NV_VERTEX_PROGRAM_ENTRIES(X)          \
    QOR_GL_NV_REGISTER_COMBINERS_ENTRIES(X)      \
    QOR_GL_NV_REGISTER_COMBINERS2_ENTRIES(X)     \
    QOR_GL_NV_VERTEX_ARRAY_RANGE_ENTRIES(X)      \
    QOR_GL_NV_FENCE_ENTRIES(X)                   \
    QOR_GL_NV_OCCLUSION_QUERY_ENTRIES(X)         \
    QOR_GL_VERTEX_WEIGHTING_ENTRIES(X)

// Turns each entry into an extern declaration only. Every file that includes this header therefore
// refers to the same variable per name, and a use of any of them links only if exactly one
// translation unit defines it. The #undef right after lets another expansion reuse the name.
#define QOR_GL_DECLARE_ENTRY(type, name) extern type name;
namespace QorGL {
// Expanding inside namespace QorGL makes QorGL::glActiveTextureARB a variable distinct from any
// global function libGL exports under that name. This expansion must come before the renaming
// #defines. Otherwise each declaration here would read extern type QorGL::name inside QorGL, which
// is not valid C++.
QOR_GL_ALL_ENTRIES(QOR_GL_DECLARE_ENTRY)
}
#undef QOR_GL_DECLARE_ENTRY

// From here on each standard name is an object-like macro. A call written
// glActiveTextureARB(GL_TEXTURE1_ARB) becomes QorGL::glActiveTextureARB(GL_TEXTURE1_ARB) and calls
// through the variable's pointer. String literals are not rewritten, so "glActiveTextureARB"
// passed to a lookup still names the driver's entry. The gl.h and glext.h includes come first so
// that any prototypes they declare for these names are read before the renaming exists.
#define glActiveTextureARB QorGL::glActiveTextureARB
#define glClientActiveTextureARB QorGL::glClientActiveTextureARB
// Taking an address such as &glMultiTexCoord1dARB now gives the address of the QorGL variable, a
// pointer to a function pointer, not the address of a function.
#define glMultiTexCoord1dARB QorGL::glMultiTexCoord1dARB
#define glMultiTexCoord1dvARB QorGL::glMultiTexCoord1dvARB
#define glMultiTexCoord1fARB QorGL::glMultiTexCoord1fARB
#define glMultiTexCoord1fvARB QorGL::glMultiTexCoord1fvARB
#define glMultiTexCoord1iARB QorGL::glMultiTexCoord1iARB
#define glMultiTexCoord1ivARB QorGL::glMultiTexCoord1ivARB
#define glMultiTexCoord1sARB QorGL::glMultiTexCoord1sARB
#define glMultiTexCoord1svARB QorGL::glMultiTexCoord1svARB
#define glMultiTexCoord2dARB QorGL::glMultiTexCoord2dARB
#define glMultiTexCoord2dvARB QorGL::glMultiTexCoord2dvARB
#define glMultiTexCoord2fARB QorGL::glMultiTexCoord2fARB
#define glMultiTexCoord2fvARB QorGL::glMultiTexCoord2fvARB
#define glMultiTexCoord2iARB QorGL::glMultiTexCoord2iARB
#define glMultiTexCoord2ivARB QorGL::glMultiTexCoord2ivARB
#define glMultiTexCoord2sARB QorGL::glMultiTexCoord2sARB
#define glMultiTexCoord2svARB QorGL::glMultiTexCoord2svARB
#define glMultiTexCoord3dARB QorGL::glMultiTexCoord3dARB
#define glMultiTexCoord3dvARB QorGL::glMultiTexCoord3dvARB
#define glMultiTexCoord3fARB QorGL::glMultiTexCoord3fARB
#define glMultiTexCoord3fvARB QorGL::glMultiTexCoord3fvARB
#define glMultiTexCoord3iARB QorGL::glMultiTexCoord3iARB
#define glMultiTexCoord3ivARB QorGL::glMultiTexCoord3ivARB
#define glMultiTexCoord3sARB QorGL::glMultiTexCoord3sARB
#define glMultiTexCoord3svARB QorGL::glMultiTexCoord3svARB
#define glMultiTexCoord4dARB QorGL::glMultiTexCoord4dARB
#define glMultiTexCoord4dvARB QorGL::glMultiTexCoord4dvARB
#define glMultiTexCoord4fARB QorGL::glMultiTexCoord4fARB
#define glMultiTexCoord4fvARB QorGL::glMultiTexCoord4fvARB
#define glMultiTexCoord4iARB QorGL::glMultiTexCoord4iARB
#define glMultiTexCoord4ivARB QorGL::glMultiTexCoord4ivARB
#define glMultiTexCoord4sARB QorGL::glMultiTexCoord4sARB
#define glMultiTexCoord4svARB QorGL::glMultiTexCoord4svARB
// These #defines follow the entry lists in the same order, one per entry. A name added to a list
// above but not here is still declared in QorGL, yet a call by its standard name does not reach
// that variable.
#define glCompressedTexImage3DARB QorGL::glCompressedTexImage3DARB
#define glCompressedTexImage2DARB QorGL::glCompressedTexImage2DARB
#define glCompressedTexImage1DARB QorGL::glCompressedTexImage1DARB
#define glCompressedTexSubImage3DARB QorGL::glCompressedTexSubImage3DARB
#define glCompressedTexSubImage2DARB QorGL::glCompressedTexSubImage2DARB
#define glCompressedTexSubImage1DARB QorGL::glCompressedTexSubImage1DARB
#define glGetCompressedTexImageARB QorGL::glGetCompressedTexImageARB
// Even the single-entry group needs its own line. This macro is what lets callers keep writing
// glBlendColorEXT.
#define glBlendColorEXT QorGL::glBlendColorEXT
#define glLockArraysEXT QorGL::glLockArraysEXT
#define glUnlockArraysEXT QorGL::glUnlockArraysEXT
// Only the EXT forms are redirected. Code that calls glBindTexture or glGenTextures without the
// suffix is untouched by this block.
#define glAreTexturesResidentEXT QorGL::glAreTexturesResidentEXT
#define glBindTextureEXT QorGL::glBindTextureEXT
#define glDeleteTexturesEXT QorGL::glDeleteTexturesEXT
#define glGenTexturesEXT QorGL::glGenTexturesEXT
#define glIsTextureEXT QorGL::glIsTextureEXT
#define glPrioritizeTexturesEXT QorGL::glPrioritizeTexturesEXT
// Like every line here, this rewrites the name in all code that follows the include in that
// translation unit. The header guard keeps the definitions from being repeated.
#define glArrayElementEXT QorGL::glArrayElementEXT
#define glColorPointerEXT QorGL::glColorPointerEXT
#define glDrawArraysEXT QorGL::glDrawArraysEXT
#define glEdgeFlagPointerEXT QorGL::glEdgeFlagPointerEXT
#define glGetPointervEXT QorGL::glGetPointervEXT
#define glIndexPointerEXT QorGL::glIndexPointerEXT
#define glNormalPointerEXT QorGL::glNormalPointerEXT
#define glTexCoordPointerEXT QorGL::glTexCoordPointerEXT
#define glVertexPointerEXT QorGL::glVertexPointerEXT
#define glColorTableEXT QorGL::glColorTableEXT
#define glGetColorTableEXT QorGL::glGetColorTableEXT
#define glGetColorTableParameterivEXT QorGL::glGetColorTableParameterivEXT
#define glGetColorTableParameterfvEXT QorGL::glGetColorTableParameterfvEXT
// The 64 NV vertex program names run from here through glVertexAttribs4ubvNV, matching
// QOR_GL_NV_VERTEX_PROGRAM_ENTRIES entry for entry.
#define glAreProgramsResidentNV QorGL::glAreProgramsResidentNV
#define glBindProgramNV QorGL::glBindProgramNV
#define glDeleteProgramsNV QorGL::glDeleteProgramsNV
#define glExecuteProgramNV QorGL::glExecuteProgramNV
#define glGenProgramsNV QorGL::glGenProgramsNV
#define glGetProgramParameterdvNV QorGL::glGetProgramParameterdvNV
#define glGetProgramParameterfvNV QorGL::glGetProgramParameterfvNV
#define glGetProgramivNV QorGL::glGetProgramivNV
#define glGetProgramStringNV QorGL::glGetProgramStringNV
#define glGetTrackMatrixivNV QorGL::glGetTrackMatrixivNV
#define glGetVertexAttribdvNV QorGL::glGetVertexAttribdvNV
#define glGetVertexAttribfvNV QorGL::glGetVertexAttribfvNV
#define glGetVertexAttribivNV QorGL::glGetVertexAttribivNV
#define glGetVertexAttribPointervNV QorGL::glGetVertexAttribPointervNV
#define glIsProgramNV QorGL::glIsProgramNV
#define glLoadProgramNV QorGL::glLoadProgramNV
#define glProgramParameter4dNV QorGL::glProgramParameter4dNV
#define glProgramParameter4dvNV QorGL::glProgramParameter4dvNV
#define glProgramParameter4fNV QorGL::glProgramParameter4fNV
#define glProgramParameter4fvNV QorGL::glProgramParameter4fvNV
#define glProgramParameters4dvNV QorGL::glProgramParameters4dvNV
#define glProgramParameters4fvNV QorGL::glProgramParameters4fvNV
#define glRequestResidentProgramsNV QorGL::glRequestResidentProgramsNV
#define glTrackMatrixNV QorGL::glTrackMatrixNV
// These are textual macros. Any other identifier that equals one of these names in a file
// including this header, such as a local variable or a struct member, is also rewritten to a
// QorGL-qualified name and will not compile.
#define glVertexAttribPointerNV QorGL::glVertexAttribPointerNV
#define glVertexAttrib1dNV QorGL::glVertexAttrib1dNV
#define glVertexAttrib1dvNV QorGL::glVertexAttrib1dvNV
#define glVertexAttrib1fNV QorGL::glVertexAttrib1fNV
#define glVertexAttrib1fvNV QorGL::glVertexAttrib1fvNV
#define glVertexAttrib1sNV QorGL::glVertexAttrib1sNV
#define glVertexAttrib1svNV QorGL::glVertexAttrib1svNV
#define glVertexAttrib2dNV QorGL::glVertexAttrib2dNV
#define glVertexAttrib2dvNV QorGL::glVertexAttrib2dvNV
#define glVertexAttrib2fNV QorGL::glVertexAttrib2fNV
#define glVertexAttrib2fvNV QorGL::glVertexAttrib2fvNV
#define glVertexAttrib2sNV QorGL::glVertexAttrib2sNV
#define glVertexAttrib2svNV QorGL::glVertexAttrib2svNV
#define glVertexAttrib3dNV QorGL::glVertexAttrib3dNV
#define glVertexAttrib3dvNV QorGL::glVertexAttrib3dvNV
#define glVertexAttrib3fNV QorGL::glVertexAttrib3fNV
#define glVertexAttrib3fvNV QorGL::glVertexAttrib3fvNV
#define glVertexAttrib3sNV QorGL::glVertexAttrib3sNV
#define glVertexAttrib3svNV QorGL::glVertexAttrib3svNV
#define glVertexAttrib4dNV QorGL::glVertexAttrib4dNV
#define glVertexAttrib4dvNV QorGL::glVertexAttrib4dvNV
#define glVertexAttrib4fNV QorGL::glVertexAttrib4fNV
#define glVertexAttrib4fvNV QorGL::glVertexAttrib4fvNV
#define glVertexAttrib4sNV QorGL::glVertexAttrib4sNV
#define glVertexAttrib4svNV QorGL::glVertexAttrib4svNV
#define glVertexAttrib4ubNV QorGL::glVertexAttrib4ubNV
#define glVertexAttrib4ubvNV QorGL::glVertexAttrib4ubvNV
#define glVertexAttribs1dvNV QorGL::glVertexAttribs1dvNV
#define glVertexAttribs1fvNV QorGL::glVertexAttribs1fvNV
#define glVertexAttribs1svNV QorGL::glVertexAttribs1svNV
#define glVertexAttribs2dvNV QorGL::glVertexAttribs2dvNV
#define glVertexAttribs2fvNV QorGL::glVertexAttribs2fvNV
#define glVertexAttribs2svNV QorGL::glVertexAttribs2svNV
#define glVertexAttribs3dvNV QorGL::glVertexAttribs3dvNV
#define glVertexAttribs3fvNV QorGL::glVertexAttribs3fvNV
#define glVertexAttribs3svNV QorGL::glVertexAttribs3svNV
#define glVertexAttribs4dvNV QorGL::glVertexAttribs4dvNV
#define glVertexAttribs4fvNV QorGL::glVertexAttribs4fvNV
#define glVertexAttribs4svNV QorGL::glVertexAttribs4svNV
#define glVertexAttribs4ubvNV QorGL::glVertexAttribs4ubvNV
// The thirteen register-combiner names, followed by the two from the second combiner list.
#define glCombinerParameterfvNV QorGL::glCombinerParameterfvNV
#define glCombinerParameterfNV QorGL::glCombinerParameterfNV
#define glCombinerParameterivNV QorGL::glCombinerParameterivNV
#define glCombinerParameteriNV QorGL::glCombinerParameteriNV
#define glCombinerInputNV QorGL::glCombinerInputNV
#define glCombinerOutputNV QorGL::glCombinerOutputNV
#define glFinalCombinerInputNV QorGL::glFinalCombinerInputNV
#define glGetCombinerInputParameterfvNV QorGL::glGetCombinerInputParameterfvNV
#define glGetCombinerInputParameterivNV QorGL::glGetCombinerInputParameterivNV
#define glGetCombinerOutputParameterfvNV QorGL::glGetCombinerOutputParameterfvNV
#define glGetCombinerOutputParameterivNV QorGL::glGetCombinerOutputParameterivNV
#define glGetFinalCombinerInputParameterfvNV QorGL::glGetFinalCombinerInputParameterfvNV
#define glGetFinalCombinerInputParameterivNV QorGL::glGetFinalCombinerInputParameterivNV
#define glCombinerStageParameterfvNV QorGL::glCombinerStageParameterfvNV
#define glGetCombinerStageParameterfvNV QorGL::glGetCombinerStageParameterfvNV
// Vertex array range names, in the same flush-then-range order as their list.
#define glFlushVertexArrayRangeNV QorGL::glFlushVertexArrayRangeNV
#define glVertexArrayRangeNV QorGL::glVertexArrayRangeNV
// The seven fence names, kept in list order so the two blocks can be compared line by line.
#define glDeleteFencesNV QorGL::glDeleteFencesNV
#define glGenFencesNV QorGL::glGenFencesNV
#define glIsFenceNV QorGL::glIsFenceNV
#define glTestFenceNV QorGL::glTestFenceNV
#define glGetFenceivNV QorGL::glGetFenceivNV
#define glFinishFenceNV QorGL::glFinishFenceNV
#define glSetFenceNV QorGL::glSetFenceNV
// The seven occlusion query names, including both the iv and uiv result queries.
#define glGenOcclusionQueriesNV QorGL::glGenOcclusionQueriesNV
#define glDeleteOcclusionQueriesNV QorGL::glDeleteOcclusionQueriesNV
#define glIsOcclusionQueryNV QorGL::glIsOcclusionQueryNV
#define glBeginOcclusionQueryNV QorGL::glBeginOcclusionQueryNV
#define glEndOcclusionQueryNV QorGL::glEndOcclusionQueryNV
#define glGetOcclusionQueryivNV QorGL::glGetOcclusionQueryivNV
#define glGetOcclusionQueryuivNV QorGL::glGetOcclusionQueryuivNV
// The three weighting names that QorEmuVertexWeighting.cpp installs its hooks under through
// QOR_EMU_SET.
#define glVertexWeightfEXT QorGL::glVertexWeightfEXT
#define glVertexWeightfvEXT QorGL::glVertexWeightfvEXT
// The last of 161 renaming macros, matching the last entry of QOR_GL_ALL_ENTRIES. The entry count
// and the #define count must stay equal for every name to be both declared and reachable by its
// standard spelling.
#define glVertexWeightPointerEXT QorGL::glVertexWeightPointerEXT

#endif
