// Core OpenGL calls that the emulated vendor extensions must see: errors,
// the extension string, enables, client state, display lists and the texture
// comparison names. Callers keep the standard names; the macros below send
// them through the library, which forwards everything it does not emulate.
#ifndef QOR_GL_EMULATION_H
#define QOR_GL_EMULATION_H

#include <GL/gl.h>
#include <GL/glext.h>

namespace QorGL {
GLenum glGetError();
const GLubyte* glGetString(GLenum name);
// A hidden extension's entry reads as an empty name.
const GLubyte* glGetStringi(GLenum name, GLuint index);
void glEnable(GLenum cap);
void glDisable(GLenum cap);
GLboolean glIsEnabled(GLenum cap);
void glEnableClientState(GLenum array);
void glDisableClientState(GLenum array);
void glNewList(GLuint list, GLenum mode);
void glEndList();
void glCallList(GLuint list);
void glCallLists(GLsizei n, GLenum type, const GLvoid* lists);
void glDeleteLists(GLuint list, GLsizei range);
void glTexParameteri(GLenum target, GLenum name, GLint value);
void glTexParameterf(GLenum target, GLenum name, GLfloat value);
void glTexParameteriv(GLenum target, GLenum name, const GLint* values);
void glTexParameterfv(GLenum target, GLenum name, const GLfloat* values);
} // namespace QorGL

// The extension names this library provides on the current context, each
// followed by a blank (empty when none works there); for the window-system
// extension string and for tests.
const char* QorUProvidedExtensionString();

// The library's own sources reach the driver directly.
#ifndef QOR_GL_EMULATION_INTERNAL
#define glGetError QorGL::glGetError
#define glGetString QorGL::glGetString
#define glGetStringi QorGL::glGetStringi
#define glEnable QorGL::glEnable
#define glDisable QorGL::glDisable
#define glIsEnabled QorGL::glIsEnabled
#define glEnableClientState QorGL::glEnableClientState
#define glDisableClientState QorGL::glDisableClientState
#define glNewList QorGL::glNewList
#define glEndList QorGL::glEndList
#define glCallList QorGL::glCallList
#define glCallLists QorGL::glCallLists
#define glDeleteLists QorGL::glDeleteLists
#define glTexParameteri QorGL::glTexParameteri
#define glTexParameterf QorGL::glTexParameterf
#define glTexParameteriv QorGL::glTexParameteriv
#define glTexParameterfv QorGL::glTexParameterfv
#endif

// Vendor names that the system's headers may lack.
#ifndef GL_TEXTURE_COMPARE_SGIX
#define GL_TEXTURE_COMPARE_SGIX 0x819A
#define GL_TEXTURE_COMPARE_OPERATOR_SGIX 0x819B
#define GL_TEXTURE_LEQUAL_R_SGIX 0x819C
#define GL_TEXTURE_GEQUAL_R_SGIX 0x819D
#endif
#ifndef GL_DEPTH_COMPONENT16_SGIX
#define GL_DEPTH_COMPONENT16_SGIX 0x81A5
#define GL_DEPTH_COMPONENT24_SGIX 0x81A6
#define GL_DEPTH_COMPONENT32_SGIX 0x81A7
#endif

#endif
