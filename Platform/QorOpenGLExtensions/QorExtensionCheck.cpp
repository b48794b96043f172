// Extension lookup on the current context and the one way this library
// obtains driver entry points.
#include "QorOpenGLExtensions.h"

#include <GL/glx.h>
#include <cstring>

#include "QorHiddenExtensions.h"
#include "QorVendorExtensions.h"

QorUProc QorUGetProcAddress(const char* name)
{
    if (!name || !*name)
        return nullptr;
    // Hidden extensions stay hidden from callers that list entries one by one.
    if (std::strcmp(name, "glGetStringi") == 0)
        return reinterpret_cast<QorUProc>(&glGetStringi); // the library's own, through the macro
    // libGL's resolver hands out dispatch entries that follow whatever context
    // is current on the thread, whether GLX, EGL or SDL made it current.
    return reinterpret_cast<QorUProc>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

namespace {

bool ListHasWord(const char* list, const char* name, size_t length)
{
    const char* p = list;
    while ((p = std::strstr(p, name)) != nullptr) {
        bool startsWord = p == list || p[-1] == ' ';
        bool endsWord = p[length] == ' ' || p[length] == '\0';
        if (startsWord && endsWord)
            return true;
        p += length;
    }
    return false;
}

bool DriverHasExtension(const char* name, size_t length)
{
    // Compatibility contexts give the whole list; core contexts refuse it and
    // give the entries one by one.
    const char* list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    if (list)
        return ListHasWord(list, name, length);
    while (glGetError() != GL_NO_ERROR) {
    }
    auto getStringi = reinterpret_cast<PFNGLGETSTRINGIPROC>(QorUGetProcAddress("glGetStringi"));
    if (!getStringi)
        return false;
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const char* entry = reinterpret_cast<const char*>(getStringi(GL_EXTENSIONS, GLuint(i)));
        if (entry && std::strcmp(entry, name) == 0)
            return true;
    }
    return false;
}

} // namespace

bool QorUCheckExtension(const char* name)
{
    if (!name || !*name)
        return false;
    size_t length = std::strlen(name);
    if (std::strchr(name, ' ') || QorUExtensionHidden(name))
        return false;
    // Without a current context there is no version string.
    if (!glGetString(GL_VERSION))
        return false;
    return DriverHasExtension(name, length) || QorUProvidedExtensionPresent(name);
}
