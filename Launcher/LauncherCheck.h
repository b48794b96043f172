// The OpenGL capability check's tests on the current context: extension
// names looked for in the OpenGL and WGL extension strings, and the number
// of texture units. What the tests read comes from a source that tests may
// replace; by default it is the current context.
#ifndef LAUNCHER_CHECK_H
#define LAUNCHER_CHECK_H

#include <string>

typedef const char* (*PFNLAUNCHERWGLGETEXTENSIONSSTRINGEXTPROC)();

// What the check reads of the current context.
class ILauncherGLSource {
public:
    virtual ~ILauncherGLSource() = default;
    // glGetString(GL_EXTENSIONS); null when the driver gives none.
    virtual const char* GLExtensions() = 0;
    // wglGetProcAddress("wglGetExtensionsStringEXT"); null when not found.
    virtual PFNLAUNCHERWGLGETEXTENSIONSSTRINGEXTPROC WglExtensionsQuery() = 0;
    // GL_MAX_TEXTURE_UNITS_ARB.
    virtual int TextureUnits() = 0;
};

// Replaces the source (null: the current context again); returns the previous one.
ILauncherGLSource* LauncherSetGLSource(ILauncherGLSource* source);

// Looks up the WGL extension query and keeps it; true when found.
bool LauncherGetWglExtensionsQuery();

// Whether name is one whole word of the OpenGL extension string followed by
// the WGL one (case-sensitive).
bool LauncherHasExtension(const char* name);

// Whether name is one of the blank-separated words of text.
bool LauncherTextHasName(const std::string& text, const char* name);

// The OpenGL text and the WGL text as one searched text: a blank goes
// between them unless the OpenGL text already ends with one.
std::string LauncherJoinExtensionTexts(const char* gl, const char* wgl);

// Runs every test in order; the messages of the failed ones, each ending in
// a line feed ("" when every feature is present).
std::string LauncherCheckText();

#endif
