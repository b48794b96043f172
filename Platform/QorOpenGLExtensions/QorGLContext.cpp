// Context records of the emulation, the emulated error queue and the driver
// entry points the emulation calls.
#include "QorGLContext.h"

#include "QorHiddenExtensions.h"

#include <GL/glx.h>
#include <dlfcn.h>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

// The current context, whoever made it current: GLX (the programs) or EGL
// (tests). A thread has at most one of the two current. GLX is asked first:
// each EGL call checks for a fork with a system call, which the emulation's
// thousands of look-ups a frame would pay for nothing under GLX.
void* CurrentContextKey()
{
    if (void* context = reinterpret_cast<void*>(glXGetCurrentContext()))
        return context;
    typedef void* (*PFNGETCURRENT)(void);
    static PFNGETCURRENT eglGetCurrent = reinterpret_cast<PFNGETCURRENT>(dlsym(RTLD_DEFAULT, "eglGetCurrentContext"));
    return eglGetCurrent ? eglGetCurrent() : nullptr;
}

struct SContexts {
    std::map<void*, std::unique_ptr<CQorGLContext>> records;
    void* lastKey = nullptr;
    CQorGLContext* last = nullptr;
};

SContexts& Contexts()
{
    static SContexts contexts;
    return contexts;
}

template <class T> void Fetch(T& entry, const char* name)
{
    entry = reinterpret_cast<T>(QorUGetProcAddress(name));
}

} // namespace

CQorGLContext* CQorGLContext::Current()
{
    void* key = CurrentContextKey();
    if (!key)
        return nullptr;
    SContexts& contexts = Contexts();
    if (key == contexts.lastKey)
        return contexts.last;
    std::unique_ptr<CQorGLContext>& record = contexts.records[key];
    if (!record)
        record.reset(new CQorGLContext());
    contexts.lastKey = key;
    contexts.last = record.get();
    return contexts.last;
}

void CQorGLContext::Validate()
{
    CQorGLContext* context = Current();
    if (!context)
        return;
    // A display list made on first use marks the context; a new context at
    // the address of a destroyed one does not have it.
    if (context->m_nMarkerList != 0 && ::glIsList(context->m_nMarkerList))
        return;
    context->Reset();
    context->MakeMarker();
}

void CQorGLContext::EnsureMarked()
{
    if (m_nMarkerList != 0)
        return;
    GLint compiling = 0;
    ::glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (compiling != 0)
        return;
    HoldDriverErrors();
    MakeMarker();
}

void CQorGLContext::MakeMarker()
{
    // Named far above what glGenLists hands out: a new context at this
    // address makes its own lists from 1 up, and one of them must not pass
    // for the marker. The number differs for each marker made.
    static GLuint next = 0xC0000000u;
    GLuint marker = 0;
    for (int tries = 0; tries < 16 && marker == 0; ++tries, ++next) {
        if (next < 0xC0000000u)
            next = 0xC0000000u;
        if (!::glIsList(next))
            marker = next;
    }
    m_nMarkerList = marker;
    if (marker == 0)
        return;
    ::glNewList(marker, GL_COMPILE);
    ::glEndList();
}

bool CQorGLContext::ResetIfReplaced()
{
    if (m_nMarkerList == 0 || ::glIsList(m_nMarkerList))
        return false;
    Reset();
    m_nMarkerList = 0;
    return true;
}

void CQorGLContext::ListsDeleted(GLuint first, GLsizei range, bool compiling)
{
    if (m_nMarkerList == 0 || range <= 0 || m_nMarkerList < first || m_nMarkerList - first >= GLuint(range))
        return;
    m_nMarkerList = 0;
    if (compiling)
        return; // no list can be made now; the context goes unchecked
    MakeMarker();
}

void CQorGLContext::Reset()
{
    for (std::shared_ptr<void>& slot : m_pSlots)
        slot.reset();
    m_qErrors.clear();
    m_sExtensions.clear();
}

void CQorGLContext::HoldDriverErrors()
{
    for (GLenum pending = ::glGetError(); pending != GL_NO_ERROR; pending = ::glGetError())
        m_qErrors.push_back(pending);
}

void CQorGLContext::RaiseError(GLenum error)
{
    HoldDriverErrors();
    // A context never checked by a loader would hand this error to the next
    // context made at its address.
    EnsureMarked();
    m_qErrors.push_back(error);
}

GLenum CQorGLContext::TakeError()
{
    if (m_qErrors.empty() || ResetIfReplaced())
        return ::glGetError();
    GLenum error = m_qErrors.front();
    m_qErrors.pop_front();
    return error;
}

void QorEmuError(GLenum error)
{
    if (CQorGLContext* context = CQorGLContext::Current())
        context->RaiseError(error);
}

GLuint QorEmuMakeArbProgram(GLenum target, const std::string& text, const char* what)
{
    const SQorGLDriver& gl = QorGLDriver();
    CQorGLContext* context = CQorGLContext::Current();
    context->HoldDriverErrors();
    GLuint program = 0;
    gl.GenProgramsARB(1, &program);
    gl.BindProgramARB(target, program);
    gl.ProgramStringARB(target, GL_PROGRAM_FORMAT_ASCII_ARB, GLsizei(text.size()), text.c_str());
    if (::glGetError() != GL_NO_ERROR) {
        std::fprintf(stderr, "%s translation refused: %s\n", what,
                     reinterpret_cast<const char*>(::glGetString(GL_PROGRAM_ERROR_STRING_ARB)));
        gl.DeleteProgramsARB(1, &program);
        program = 0;
        context->RaiseError(GL_INVALID_OPERATION);
    }
    return program;
}

const SQorGLDriver& QorGLDriver()
{
    static const SQorGLDriver driver = [] {
        SQorGLDriver d;
        Fetch(d.GenProgramsARB, "glGenProgramsARB");
        Fetch(d.DeleteProgramsARB, "glDeleteProgramsARB");
        Fetch(d.BindProgramARB, "glBindProgramARB");
        Fetch(d.ProgramStringARB, "glProgramStringARB");
        Fetch(d.ProgramEnvParameter4fARB, "glProgramEnvParameter4fARB");
        Fetch(d.GetProgramEnvParameterfvARB, "glGetProgramEnvParameterfvARB");
        Fetch(d.VertexAttrib4fARB, "glVertexAttrib4fARB");
        Fetch(d.VertexAttribPointerARB, "glVertexAttribPointerARB");
        Fetch(d.GetVertexAttribfvARB, "glGetVertexAttribfvARB");
        Fetch(d.EnableVertexAttribArrayARB, "glEnableVertexAttribArrayARB");
        Fetch(d.DisableVertexAttribArrayARB, "glDisableVertexAttribArrayARB");
        Fetch(d.MultiTexCoord4fARB, "glMultiTexCoord4fARB");
        Fetch(d.ActiveTextureARB, "glActiveTextureARB");
        Fetch(d.ClientActiveTextureARB, "glClientActiveTextureARB");
        Fetch(d.SecondaryColor3fEXT, "glSecondaryColor3fEXT");
        Fetch(d.SecondaryColorPointerEXT, "glSecondaryColorPointerEXT");
        Fetch(d.FogCoordfEXT, "glFogCoordfEXT");
        Fetch(d.FogCoordPointerEXT, "glFogCoordPointerEXT");
        Fetch(d.GenQueriesARB, "glGenQueriesARB");
        Fetch(d.DeleteQueriesARB, "glDeleteQueriesARB");
        Fetch(d.BeginQueryARB, "glBeginQueryARB");
        Fetch(d.EndQueryARB, "glEndQueryARB");
        Fetch(d.GetQueryObjectivARB, "glGetQueryObjectivARB");
        Fetch(d.GetQueryObjectuivARB, "glGetQueryObjectuivARB");
        Fetch(d.FenceSync, "glFenceSync");
        Fetch(d.DeleteSync, "glDeleteSync");
        Fetch(d.ClientWaitSync, "glClientWaitSync");
        return d;
    }();
    return driver;
}

bool QorDriverHasExtension(const char* name)
{
    if (!name || !*name || !::glGetString(GL_VERSION) || QorUExtensionHidden(name))
        return false;
    const char* list = reinterpret_cast<const char*>(::glGetString(GL_EXTENSIONS));
    if (!list)
        return false;
    size_t length = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += length) {
        if ((p == list || p[-1] == ' ') && (p[length] == ' ' || p[length] == '\0'))
            return true;
    }
    return false;
}
