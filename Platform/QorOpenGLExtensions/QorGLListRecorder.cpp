// Recording and replay of emulated state changes in display lists.
#include "QorGLListRecorder.h"

namespace {

// Lists calling lists nest no deeper than this, as in the driver; a list that
// calls itself would otherwise replay without end.
const int kMaxNesting = 64;

CQorGLListRecorder::SState* State()
{
    CQorGLContext* context = CQorGLContext::Current();
    return context ? &context->Family<CQorGLListRecorder::SState>(CQorGLContext::Lists) : nullptr;
}

void DeleteSegments(std::vector<CQorGLListRecorder::SSegment>& segments)
{
    for (const CQorGLListRecorder::SSegment& segment : segments)
        ::glDeleteLists(segment.driverList, 1);
    segments.clear();
}

// List numbers of glCallLists, by their type; false for an unknown type.
bool ListNumber(GLenum type, const GLvoid* lists, GLsizei i, GLuint& number)
{
    const GLubyte* b = static_cast<const GLubyte*>(lists);
    switch (type) {
    case GL_BYTE: number = GLuint(GLint(static_cast<const GLbyte*>(lists)[i])); return true;
    case GL_UNSIGNED_BYTE: number = b[i]; return true;
    case GL_SHORT: number = GLuint(GLint(static_cast<const GLshort*>(lists)[i])); return true;
    case GL_UNSIGNED_SHORT: number = static_cast<const GLushort*>(lists)[i]; return true;
    case GL_INT: number = GLuint(static_cast<const GLint*>(lists)[i]); return true;
    case GL_UNSIGNED_INT: number = static_cast<const GLuint*>(lists)[i]; return true;
    case GL_FLOAT: number = GLuint(static_cast<const GLfloat*>(lists)[i]); return true;
    case GL_2_BYTES: number = GLuint(b[2 * i] << 8 | b[2 * i + 1]); return true;
    case GL_3_BYTES: number = GLuint(b[3 * i] << 16 | b[3 * i + 1] << 8 | b[3 * i + 2]); return true;
    case GL_4_BYTES:
        number = GLuint(b[4 * i]) << 24 | GLuint(b[4 * i + 1]) << 16 | GLuint(b[4 * i + 2]) << 8 | b[4 * i + 3];
        return true;
    default: return false;
    }
}

} // namespace

bool CQorGLListRecorder::Record(const std::function<void()>& change)
{
    SState* state = State();
    if (!state || state->compiling == 0)
        return true;
    ::glEndList();
    SSegment segment{change, ::glGenLists(1)};
    state->pending.push_back(segment);
    ::glNewList(segment.driverList, state->mode);
    return state->mode == GL_COMPILE_AND_EXECUTE;
}

bool CQorGLListRecorder::Replaying()
{
    SState* state = State();
    return state && state->replayDepth > 0;
}

bool CQorGLListRecorder::Compiling()
{
    SState* state = State();
    return state && state->compiling != 0;
}

void CQorGLListRecorder::NewList(GLuint list, GLenum mode)
{
    // A record left by a destroyed context at this address is dropped before
    // anything is recorded here: found stale only when the list is called,
    // it would take this list's recorded changes with it.
    CQorGLContext* context = CQorGLContext::Current();
    if (context)
        context->ResetIfReplaced();
    SState* state = State();
    bool valid = state && state->compiling == 0 && list != 0 && (mode == GL_COMPILE || mode == GL_COMPILE_AND_EXECUTE);
    // Recorded lists must not outlive this context in a new one at its address.
    if (valid)
        context->EnsureMarked();
    ::glNewList(list, mode);
    if (!valid)
        return;
    state->compiling = list;
    state->mode = mode;
    state->pending.clear();
}

void CQorGLListRecorder::EndList()
{
    ::glEndList();
    SState* state = State();
    if (!state || state->compiling == 0)
        return;
    auto old = state->lists.find(state->compiling);
    if (old != state->lists.end()) {
        DeleteSegments(old->second);
        state->lists.erase(old);
    }
    if (!state->pending.empty())
        state->lists[state->compiling].swap(state->pending);
    state->compiling = 0;
    QorEmuSyncVertexProgram();
}

void CQorGLListRecorder::CallList(GLuint list)
{
    SState* state = State();
    auto found = state ? state->lists.find(list) : std::map<GLuint, std::vector<SSegment>>::iterator();
    if (state && found != state->lists.end() && state->compiling == 0 && CQorGLContext::Current()->ResetIfReplaced())
        state = nullptr; // recorded in a destroyed context that had this address
    if (!state || found == state->lists.end()) {
        ::glCallList(list);
        return;
    }
    if (state->replayDepth >= kMaxNesting)
        return;
    if (state->compiling != 0) {
        // The called list replays itself when the list being compiled runs.
        if (!Record([list] { CallList(list); }))
            return;
    }
    // Copied: a change may compile or delete lists.
    std::vector<SSegment> segments = found->second;
    ::glCallList(list);
    ++state->replayDepth;
    for (const SSegment& segment : segments) {
        segment.change();
        ::glCallList(segment.driverList);
    }
    --state->replayDepth;
    if (state->replayDepth == 0)
        QorEmuFlushCombiners();
}

void CQorGLListRecorder::CallLists(GLsizei n, GLenum type, const GLvoid* lists)
{
    SState* state = State();
    GLuint number = 0;
    if (!state || state->lists.empty() || n <= 0 || !lists || !ListNumber(type, lists, 0, number)) {
        ::glCallLists(n, type, lists);
        return;
    }
    GLint base = 0;
    ::glGetIntegerv(GL_LIST_BASE, &base);
    for (GLsizei i = 0; i < n; ++i) {
        ListNumber(type, lists, i, number);
        CallList(GLuint(base) + number);
    }
}

void CQorGLListRecorder::DeleteLists(GLuint list, GLsizei range)
{
    ::glDeleteLists(list, range);
    SState* state = State();
    if (!state || range <= 0)
        return;
    CQorGLContext::Current()->ListsDeleted(list, range, state->compiling != 0);
    auto it = state->lists.lower_bound(list);
    while (it != state->lists.end() && it->first - list < GLuint(range)) {
        DeleteSegments(it->second);
        it = state->lists.erase(it);
    }
}
