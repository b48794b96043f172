// Per-context bookkeeping of the emulated vendor extensions: which context is
// current, the emulated errors waiting for glGetError, and one slot of state
// for each emulated extension family.
#ifndef QOR_GL_CONTEXT_H
#define QOR_GL_CONTEXT_H

#ifndef QOR_GL_EMULATION_INTERNAL
#define QOR_GL_EMULATION_INTERNAL
#endif
#include "QorOpenGLExtensions.h"

#include <deque>
#include <memory>
#include <string>

class CQorGLContext {
public:
    enum EFamily { VertexProgram, Combiners, ArrayRange, Fence, Occlusion, Weighting, Lists, FamilyCount };

    // The record of the current context (created on first use); null when no
    // context is current.
    static CQorGLContext* Current();
    // Called by the loaders: a context that replaced a destroyed one at the
    // same address starts from fresh state.
    static void Validate();
    // Gives the record its marker list when it has none, so that state kept
    // from now on is dropped by a context that later takes this address. Does
    // nothing while a list is being compiled; driver errors pending before
    // are kept for glGetError.
    void EnsureMarked();
    // The same check where stale state would show (queued errors, recorded
    // lists); true when the record was reset.
    bool ResetIfReplaced();
    // The caller deleted the lists [first, first + range): the context's own
    // marker is made again when it was among them.
    void ListsDeleted(GLuint first, GLsizei range, bool compiling);

    // Queues an emulated error behind the driver's pending ones, so glGetError
    // reports both in the order they happened.
    void RaiseError(GLenum error);
    GLenum TakeError();
    // Moves the driver's pending errors into the queue, so that a driver call
    // made for the emulation can be checked on its own.
    void HoldDriverErrors();

    template <class T> T& Family(EFamily family)
    {
        if (!m_pSlots[family])
            m_pSlots[family] = std::make_shared<T>();
        return *static_cast<T*>(m_pSlots[family].get());
    }

    std::string m_sExtensions; // driver list plus provided names, kept for glGetString

private:
    void Reset();
    void MakeMarker();

    std::shared_ptr<void> m_pSlots[FamilyCount];
    std::deque<GLenum> m_qErrors;
    GLuint m_nMarkerList = 0;
};

// Raises an emulated error on the current context, when there is one.
void QorEmuError(GLenum error);

// Makes and binds an ARB program of the target from a translated text. A
// text the driver refuses (its limits) is reported on stderr, named by what,
// and gives 0 with GL_INVALID_OPERATION queued for glGetError.
GLuint QorEmuMakeArbProgram(GLenum target, const std::string& text, const char* what);

// Driver entry points the emulation needs beyond OpenGL 1.1, fetched once.
struct SQorGLDriver {
    PFNGLGENPROGRAMSARBPROC GenProgramsARB;
    PFNGLDELETEPROGRAMSARBPROC DeleteProgramsARB;
    PFNGLBINDPROGRAMARBPROC BindProgramARB;
    PFNGLPROGRAMSTRINGARBPROC ProgramStringARB;
    PFNGLPROGRAMENVPARAMETER4FARBPROC ProgramEnvParameter4fARB;
    PFNGLGETPROGRAMENVPARAMETERFVARBPROC GetProgramEnvParameterfvARB;
    PFNGLVERTEXATTRIB4FARBPROC VertexAttrib4fARB;
    PFNGLVERTEXATTRIBPOINTERARBPROC VertexAttribPointerARB;
    PFNGLGETVERTEXATTRIBFVARBPROC GetVertexAttribfvARB;
    PFNGLENABLEVERTEXATTRIBARRAYARBPROC EnableVertexAttribArrayARB;
    PFNGLDISABLEVERTEXATTRIBARRAYARBPROC DisableVertexAttribArrayARB;
    PFNGLMULTITEXCOORD4FARBPROC MultiTexCoord4fARB;
    PFNGLACTIVETEXTUREARBPROC ActiveTextureARB;
    PFNGLCLIENTACTIVETEXTUREARBPROC ClientActiveTextureARB;
    PFNGLSECONDARYCOLOR3FEXTPROC SecondaryColor3fEXT;
    PFNGLSECONDARYCOLORPOINTEREXTPROC SecondaryColorPointerEXT;
    PFNGLFOGCOORDFEXTPROC FogCoordfEXT;
    PFNGLFOGCOORDPOINTEREXTPROC FogCoordPointerEXT;
    PFNGLGENQUERIESARBPROC GenQueriesARB;
    PFNGLDELETEQUERIESARBPROC DeleteQueriesARB;
    PFNGLBEGINQUERYARBPROC BeginQueryARB;
    PFNGLENDQUERYARBPROC EndQueryARB;
    PFNGLGETQUERYOBJECTIVARBPROC GetQueryObjectivARB;
    PFNGLGETQUERYOBJECTUIVARBPROC GetQueryObjectuivARB;
    PFNGLFENCESYNCPROC FenceSync;
    PFNGLDELETESYNCPROC DeleteSync;
    PFNGLCLIENTWAITSYNCPROC ClientWaitSync;
};
const SQorGLDriver& QorGLDriver();

// Whole-word test of the driver's own extension list (never the provided
// names); false without a current context.
bool QorDriverHasExtension(const char* name);

#endif
