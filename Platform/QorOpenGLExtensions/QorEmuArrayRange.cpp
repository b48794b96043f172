// Vertex array range and fences. The range stays in client memory, which the
// driver reads when it draws, so a flush has nothing to do; fences are sync
// objects, or plain completion where the driver has none.
#include "QorEmuHooks.h"

#include <map>

namespace {

// The last pointer and length given to glVertexArrayRangeNV, plus the two client-state flags that
// QorEmuArrayRangeClientState sets and reports.
struct SRangeState {
    const void* pointer = nullptr;
    GLsizei length = 0;
    bool enabled = false;
    bool withoutFlush = false;
};

// A fence counts as set once SetFence has run on its name; sync is null before that, after it has
// completed, or when the driver lacks sync objects and SetFence used glFinish instead.
struct SFence {
    bool set = false;
    GLsync sync = nullptr;
};

// Fence names of one context; nextName is where QorEmuGenNames resumes its search, so names from
// GenFences rise and skip 0.
struct SFenceState {
    std::map<GLuint, SFence> fences;
    GLuint nextName = 1;
};

// One flag for all contexts, set by QorEmuInstallArrayRange; while it is false the range enums go
// to the driver's own client-state calls.
bool g_bRangeEmulated = false;

SRangeState* Range()
{
    CQorGLContext* context = CQorGLContext::Current();
    return context ? &context->Family<SRangeState>(CQorGLContext::ArrayRange) : nullptr;
}

SFenceState* Fences()
{
    CQorGLContext* context = CQorGLContext::Current();
    return context ? &context->Family<SFenceState>(CQorGLContext::Fence) : nullptr;
}

// A negative length is rejected before anything is stored; otherwise the pair is only recorded,
// because drawing reads client memory directly.
void APIENTRY VertexArrayRange(GLsizei length, const void* pointer)
{
    SRangeState* state = Range();
    if (length < 0)
        return QorEmuError(GL_INVALID_VALUE);
    if (!state)
        return;
    state->length = length;
    state->pointer = pointer;
}

void APIENTRY FlushVertexArrayRange() {}

void APIENTRY GenFences(GLsizei n, GLuint* names)
{
    SFenceState* state = Fences();
    if (n < 0)
        return QorEmuError(GL_INVALID_VALUE);
    if (!state || !names)
        return;
    QorEmuGenNames(state->fences, state->nextName, n, names);
}

void DropSync(SFence& fence)
{
    if (fence.sync && QorGLDriver().DeleteSync)
        QorGLDriver().DeleteSync(fence.sync);
    fence.sync = nullptr;
}

void APIENTRY DeleteFences(GLsizei n, const GLuint* names)
{
    SFenceState* state = Fences();
    if (n < 0)
        return QorEmuError(GL_INVALID_VALUE);
    if (!state || !names)
        return;
    for (GLsizei i = 0; i < n; ++i) {
        auto found = state->fences.find(names[i]);
        if (found == state->fences.end())
            continue;
        DropSync(found->second);
        state->fences.erase(found);
    }
}

void APIENTRY SetFence(GLuint name, GLenum condition)
{
    SFenceState* state = Fences();
    if (condition != GL_ALL_COMPLETED_NV)
        return QorEmuError(GL_INVALID_ENUM);
    if (!state || name == 0)
        return QorEmuError(GL_INVALID_OPERATION);
    // operator[] makes an entry even for a name GenFences never returned, so any nonzero name can
    // be set; an old sync is dropped before the new one replaces it.
    SFence& fence = state->fences[name];
    DropSync(fence);
    fence.set = true;
    const SQorGLDriver& gl = QorGLDriver();
    // Both entry points are needed because Completed waits with ClientWaitSync; without them
    // glFinish blocks until all commands are done, the sync stays null and the fence reads as
    // complete.
    if (gl.FenceSync && gl.ClientWaitSync)
        fence.sync = gl.FenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    else
        ::glFinish();
}

// Whether the fence has completed, waiting at most the given time.
bool Completed(SFence& fence, GLuint64 timeout)
{
    if (!fence.sync)
        return true;
    GLenum status = QorGLDriver().ClientWaitSync(fence.sync, GL_SYNC_FLUSH_COMMANDS_BIT, timeout);
    // A failed wait also counts as done, and the sync is released in every one of these cases, so
    // later tests return true without asking the driver again.
    if (status == GL_ALREADY_SIGNALED || status == GL_CONDITION_SATISFIED || status == GL_WAIT_FAILED) {
        DropSync(fence);
        return true;
    }
    return false;
}

// The fence of a name once it has been set; null when not.
SFence* FindSetFence(GLuint name)
{
    SFenceState* state = Fences();
    // A default iterator stands in when there is no state; it is never compared, because state is
    // tested first.
    auto found = state ? state->fences.find(name) : std::map<GLuint, SFence>::iterator();
    return state && found != state->fences.end() && found->second.set ? &found->second : nullptr;
}

SFence* SetFenceNamed(GLuint name)
{
    SFence* fence = FindSetFence(name);
    if (!fence)
        QorEmuError(GL_INVALID_OPERATION);
    return fence;
}

GLboolean APIENTRY TestFence(GLuint name)
{
    SFence* fence = SetFenceNamed(name);
    // An unknown fence counts as done, so a polling loop ends.
    return !fence || Completed(*fence, 0) ? GL_TRUE : GL_FALSE;
}

void APIENTRY FinishFence(GLuint name)
{
    SFence* fence = SetFenceNamed(name);
    // Waits in one-second slices until completion; for an unset name SetFenceNamed has already
    // raised its error and the loop ends at once.
    while (fence && !Completed(*fence, 1000000000ull)) {
    }
}

GLboolean APIENTRY IsFence(GLuint name)
{
    return FindSetFence(name) ? GL_TRUE : GL_FALSE;
}

void APIENTRY GetFenceiv(GLuint name, GLenum pname, GLint* params)
{
    if (pname != GL_FENCE_STATUS_NV && pname != GL_FENCE_CONDITION_NV)
        return QorEmuError(GL_INVALID_ENUM);
    SFence* fence = SetFenceNamed(name);
    if (!fence || !params)
        return;
    *params = pname == GL_FENCE_CONDITION_NV ? GLint(GL_ALL_COMPLETED_NV) : GLint(Completed(*fence, 0));
}

} // namespace

bool QorEmuArrayRangeClientState(GLenum array, EQorCapAction action, GLboolean* result)
{
    // Returns false for any other enum, or when emulation is off, so the caller passes the call on
    // to the driver.
    if (!g_bRangeEmulated || (array != GL_VERTEX_ARRAY_RANGE_NV && array != GL_VERTEX_ARRAY_RANGE_WITHOUT_FLUSH_NV))
        return false;
    SRangeState* state = Range();
    if (!state)
        return true;
    // Example: enabling GL_VERTEX_ARRAY_RANGE_WITHOUT_FLUSH_NV sets only withoutFlush, and a later
    // query of that enum writes GL_TRUE.
    bool& flag = array == GL_VERTEX_ARRAY_RANGE_NV ? state->enabled : state->withoutFlush;
    if (action == QorCapQuery)
        *result = flag ? GL_TRUE : GL_FALSE;
    else
        flag = action == QorCapEnable;
    return true;
}

bool QorEmuArrayRangeWorks()
{
    // glGetString returns null without a current context, so this works whenever one is current;
    // the range needs nothing more from the driver.
    return ::glGetString(GL_VERSION) != nullptr;
}

bool QorEmuFenceWorks()
{
    // Sync objects are optional because SetFence falls back to glFinish, so only a current context
    // is required.
    return ::glGetString(GL_VERSION) != nullptr;
}

void QorEmuInstallArrayRange(bool on)
{
    g_bRangeEmulated = on;
    // Only the two range entry points are set here; the client-state enums are gated by
    // g_bRangeEmulated instead.
    QOR_EMU_SET(glFlushVertexArrayRangeNV, FlushVertexArrayRange)
    QOR_EMU_SET(glVertexArrayRangeNV, VertexArrayRange)
}

void QorEmuInstallFence(bool on)
{
    QOR_EMU_SET(glDeleteFencesNV, DeleteFences)
    QOR_EMU_SET(glGenFencesNV, GenFences)
    QOR_EMU_SET(glIsFenceNV, IsFence)
    QOR_EMU_SET(glTestFenceNV, TestFence)
    QOR_EMU_SET(glGetFenceivNV, GetFenceiv)
    QOR_EMU_SET(glFinishFenceNV, FinishFence)
    QOR_EMU_SET(glSetFenceNV, SetFence)
}
