// Hidden extension names; see QorHiddenExtensions.h. The names are read by
// the WGL layer's QorExtensionHidden, the one reader of the variable for both
// layers.
#define QOR_GL_EMULATION_INTERNAL
#include "QorHiddenExtensions.h"

#include "QorOpenGLExtensions.h"
#include "QorWglCalls.h"

#include <GL/glx.h>

#include <cstdlib>

bool QorUExtensionHidden(const char* name)
{
    return QorExtensionHidden(name);
}

std::string QorUWithoutHiddenExtensions(const char* list)
{
    if (!list)
        return std::string();
    const char* hide = std::getenv("QOR_GL_HIDE_EXTENSIONS");
    if (!hide || !*hide)
        return list;
    std::string kept;
    bool dropped = false;
    const char* p = list;
    while (*p) {
        while (*p == ' ')
            ++p;
        const char* end = p;
        while (*end && *end != ' ')
            ++end;
        if (end == p)
            break;
        const std::string word(p, end);
        if (QorExtensionHidden(word.c_str())) {
            dropped = true;
        } else {
            kept += word;
            kept += ' ';
        }
        p = end;
    }
    if (!dropped)
        return list;
    return kept;
}

const GLubyte* QorGL::glGetStringi(GLenum name, GLuint index)
{
    static const auto driver = reinterpret_cast<PFNGLGETSTRINGIPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glGetStringi")));
    if (!driver)
        return nullptr;
    const GLubyte* entry = driver(name, index);
    // A hidden entry keeps its index, so GL_NUM_EXTENSIONS stays true, but
    // names nothing.
    if (name == GL_EXTENSIONS && entry && QorExtensionHidden(reinterpret_cast<const char*>(entry)))
        return reinterpret_cast<const GLubyte*>("");
    return entry;
}
