// Helpers shared by the loader sources: define, fill and clear the entry-point
// variables of one extension's list.
#ifndef QOR_EXTENSION_LOADERS_H
#define QOR_EXTENSION_LOADERS_H

#include "QorOpenGLExtensions.h"

// At global scope `name` expands to QorGL::name, which defines the variable
// declared in the namespace.
#define QOR_GL_DEFINE_ENTRY(type, name) type name = nullptr;
#define QOR_GL_FETCH_ENTRY(type, name)                           \
    name = reinterpret_cast<type>(QorUGetProcAddress(#name));    \
    found = found && name != nullptr;
#define QOR_GL_CLEAR_ENTRY(type, name) name = nullptr;

// The body of a loader: the entry points are taken only when the extension
// is listed and every one of them resolves; otherwise all stay null.
#define QOR_GL_LOAD_EXTENSION(extensionName, LIST)  \
    bool found = QorUCheckExtension(extensionName); \
    if (found) {                                    \
        LIST(QOR_GL_FETCH_ENTRY)                    \
    }                                               \
    if (!found) {                                   \
        LIST(QOR_GL_CLEAR_ENTRY)                    \
    }                                               \
    return found

#endif
