// Vendor vertex programs on ARB vertex programs: program objects, tracked
// matrices, the constant bank and the aliased vertex attributes.
#include "QorEmuHooks.h"
#include "QorGLListRecorder.h"
#include "QorVertexProgramNV.h"

#include <map>

namespace {

// Tracking covers four constants per slot: address 8 is slot 2.
const int kSlots = CQorVertexProgramNV::ConstantCount / 4;

// One vendor program name. loaded is true only after Parse succeeded. text is kept even when
// parsing fails, and GetProgramString and GL_PROGRAM_LENGTH_NV report it.
struct SProgram {
    bool loaded = false;
    std::string text;
    CQorVertexProgramNV parsed;
    std::map<std::string, GLuint> variants; // ARB program per tracking layout
};

// Per-context vertex program data, reached through State().
struct SState {
    std::map<GLuint, SProgram> programs;
    GLuint nextName = 1;
    // 0 means no vendor program is bound; Sync then binds ARB program 0.
    GLuint bound = 0;
    // For each slot: the tracked matrix (GL_NONE when untracked), its transform, and the ARB state
    // binding text for it (empty when untracked).
    GLenum trackMatrix[kSlots];
    GLenum trackTransform[kSlots];
    std::string trackRows[kSlots];
    // The client array settings are kept only to answer queries. Their defaults are a null
    // pointer, size 4, stride 0 and GL_FLOAT.
    const void* pointers[CQorVertexProgramNV::AttributeCount] = {};
    GLint sizes[CQorVertexProgramNV::AttributeCount];
    GLint strides[CQorVertexProgramNV::AttributeCount] = {};
    GLenum types[CQorVertexProgramNV::AttributeCount];
    // Set when Sync ran while a list was compiling; QorEmuSyncVertexProgram completes the bind
    // later.
    bool syncPending = false;
    SState()
    {
        for (int i = 0; i < kSlots; ++i) {
            trackMatrix[i] = GL_NONE;
            trackTransform[i] = GL_IDENTITY_NV;
        }
        for (int i = 0; i < CQorVertexProgramNV::AttributeCount; ++i) {
            sizes[i] = 4;
            types[i] = GL_FLOAT;
        }
    }
};

// Null when no context is current; callers then skip their work.
SState* State()
{
    CQorGLContext* context = CQorGLContext::Current();
    return context ? &context->Family<SState>(CQorGLContext::VertexProgram) : nullptr;
}

// The program of a name (generated, bound or loaded); null when there is none.
SProgram* FindProgram(SState* state, GLuint id)
{
    if (!state)
        return nullptr;
    auto found = state->programs.find(id);
    return found != state->programs.end() ? &found->second : nullptr;
}

// Runs a client-array call on the given texture unit and gives the caller's
// client unit back.
template <class F> void OnClientUnit(GLuint unit, F call)
{
    // The client active unit is saved because the call may depend on it, and it is restored
    // afterwards. Index 10 runs the call on GL_TEXTURE2.
    GLint active = GL_TEXTURE0;
    ::glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &active);
    QorGLDriver().ClientActiveTextureARB(GL_TEXTURE0 + unit);
    call();
    QorGLDriver().ClientActiveTextureARB(GLenum(active));
}

void DeleteVariants(SProgram& program)
{
    // A zero name is skipped, so a variant stored as 0 causes no delete call.
    for (auto& variant : program.variants) {
        if (variant.second)
            QorGLDriver().DeleteProgramsARB(1, &variant.second);
    }
    program.variants.clear();
}

// Returns the ARB program for this program under the current tracking layout. The key joins every
// slot's rows, each followed by '|'. With only the first slot tracking GL_MODELVIEW_PROJECTION_NV
// under the identity transform, the key starts "state.matrix.mvp|" and then has one '|' per
// untracked slot.
GLuint Variant(SProgram& program, const SState& state)
{
    std::string key;
    for (const std::string& rows : state.trackRows)
        key += rows + '|';
    auto found = program.variants.find(key);
    if (found != program.variants.end())
        return found->second;
    // A text the vendor language accepts may still pass the driver's limits.
    std::string arb = program.parsed.ToArb(state.trackRows);
    GLuint name = QorEmuMakeArbProgram(GL_VERTEX_PROGRAM_ARB, arb, "vertex program");
    // The name is cached under the key whatever QorEmuMakeArbProgram returns, so the same layout
    // does not build the program again.
    program.variants[key] = name;
    return name;
}

// Binds the ARB program that stands for the bound vendor program.
void Sync(SState& state)
{
    // While a list is compiling the ARB binding is left unchanged and only the pending flag is
    // set.
    if (CQorGLListRecorder::Compiling()) {
        state.syncPending = true;
        return;
    }
    state.syncPending = false;
    // A name that is unknown, unloaded or 0 binds ARB program 0.
    GLuint arb = 0;
    auto found = state.programs.find(state.bound);
    if (found != state.programs.end() && found->second.loaded)
        arb = Variant(found->second, state);
    QorGLDriver().BindProgramARB(GL_VERTEX_PROGRAM_ARB, arb);
}

void BindNow(GLuint id)
{
    SState* state = State();
    if (!state)
        return;
    state->bound = id;
    // Binding a name creates its entry, so a generated or brand-new name becomes known. IsProgram
    // then reports it while it stays bound.
    if (id != 0)
        state->programs[id];
    Sync(*state);
}

// Turns a tracked matrix and transform into an ARB state binding. GL_MODELVIEW with
// GL_INVERSE_TRANSPOSE_NV gives "state.matrix.modelview.invtrans", and GL_MATRIX3_NV with identity
// gives "state.matrix.program[3]".
std::string TrackedRows(GLenum matrix, GLenum transform)
{
    std::string rows;
    if (matrix == GL_MODELVIEW)
        rows = "state.matrix.modelview";
    else if (matrix == GL_PROJECTION)
        rows = "state.matrix.projection";
    else if (matrix == GL_MODELVIEW_PROJECTION_NV)
        rows = "state.matrix.mvp";
    else if (matrix == GL_TEXTURE) {
        // The active unit is read when TrackNow runs, which for a recorded call is at replay. With
        // GL_TEXTURE2 active the result is "state.matrix.texture[2]".
        GLint unit = GL_TEXTURE0;
        ::glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
        rows = "state.matrix.texture[" + std::to_string(unit - GL_TEXTURE0) + "]";
    } else if (matrix >= GL_MATRIX0_NV && matrix <= GL_MATRIX7_NV)
        rows = "state.matrix.program[" + std::to_string(matrix - GL_MATRIX0_NV) + "]";
    if (transform == GL_INVERSE_NV)
        rows += ".inverse";
    else if (transform == GL_TRANSPOSE_NV)
        rows += ".transpose";
    else if (transform == GL_INVERSE_TRANSPOSE_NV)
        rows += ".invtrans";
    return rows;
}

// Expects an address that TrackMatrix has checked (a multiple of 4 below ConstantCount). It calls
// Sync because the layout picks the variant.
void TrackNow(GLuint address, GLenum matrix, GLenum transform)
{
    SState* state = State();
    if (!state)
        return;
    int slot = int(address / 4);
    state->trackMatrix[slot] = matrix;
    state->trackTransform[slot] = transform;
    // GL_NONE empties the rows, so the slot adds only '|' to the variant key.
    state->trackRows[slot] = matrix == GL_NONE ? std::string() : TrackedRows(matrix, transform);
    Sync(*state);
}

bool IsTracked(GLuint index)
{
    SState* state = State();
    // Any index in a tracked slot counts as tracked, so index 5 checks slot 1. An index out of
    // range is reported as untracked.
    return state && index < GLuint(CQorVertexProgramNV::ConstantCount) && state->trackMatrix[index / 4] != GL_NONE;
}

// ---- program objects ------------------------------------------------------

void APIENTRY GenPrograms(GLsizei n, GLuint* ids)
{
    SState* state = State();
    // The check on n comes first, so GL_INVALID_VALUE is raised even without a current context.
    if (n < 0)
        return QorEmuError(GL_INVALID_VALUE);
    if (!state || !ids)
        return;
    // Generated names are reserved but are not programs until bound or loaded.
    QorEmuGenNames(state->programs, state->nextName, n, ids);
}

void APIENTRY DeletePrograms(GLsizei n, const GLuint* ids)
{
    SState* state = State();
    if (n < 0)
        return QorEmuError(GL_INVALID_VALUE);
    if (!state || !ids)
        return;
    // Names that are not known are skipped without an error. Deleting the bound name resets the
    // binding to 0 and syncs, leaving ARB program 0 bound.
    for (GLsizei i = 0; i < n; ++i) {
        auto found = state->programs.find(ids[i]);
        if (found == state->programs.end())
            continue;
        DeleteVariants(found->second);
        state->programs.erase(found);
        if (state->bound == ids[i]) {
            state->bound = 0;
            Sync(*state);
        }
    }
}

void APIENTRY BindProgram(GLenum target, GLuint id)
{
    if (target != GL_VERTEX_PROGRAM_NV)
        return QorEmuError(GL_INVALID_ENUM);
    // The bind is recorded, so a replayed list rebinds, and Sync then chooses the variant for the
    // tracking at replay time.
    if (CQorGLListRecorder::Record([id] { BindNow(id); }))
        BindNow(id);
}

void APIENTRY LoadProgram(GLenum target, GLuint id, GLsizei length, const GLubyte* text)
{
    SState* state = State();
    if (target != GL_VERTEX_PROGRAM_NV)
        return QorEmuError(target == GL_VERTEX_STATE_PROGRAM_NV ? GL_INVALID_OPERATION : GL_INVALID_ENUM);
    if (length < 0)
        return QorEmuError(GL_INVALID_VALUE);
    if (!state || id == 0 || (!text && length > 0))
        return QorEmuError(GL_INVALID_OPERATION);
    // The old variants are deleted before the new text is stored because they were built from the
    // old text.
    SProgram& program = state->programs[id];
    DeleteVariants(program);
    program.text.assign(reinterpret_cast<const char*>(text), size_t(length));
    program.loaded = program.parsed.Parse(program.text.c_str(), program.text.size());
    if (!program.loaded)
        QorEmuError(GL_INVALID_OPERATION);
    else if (state->bound == id)
        Sync(*state);
}

GLboolean APIENTRY IsProgram(GLuint id)
{
    SState* state = State();
    if (!state || id == 0)
        return GL_FALSE;
    auto found = state->programs.find(id);
    // A name counts as a program when it is loaded or currently bound. A name that was only
    // generated does not.
    return found != state->programs.end() && (found->second.loaded || state->bound == id) ? GL_TRUE : GL_FALSE;
}

GLboolean APIENTRY AreProgramsResident(GLsizei n, const GLuint* ids, GLboolean* residences)
{
    SState* state = State();
    if (n < 0) {
        QorEmuError(GL_INVALID_VALUE);
        return GL_FALSE;
    }
    if (!state || !ids)
        return GL_FALSE;
    // Every name is checked first: one unknown or unloaded name raises GL_INVALID_VALUE and
    // returns GL_FALSE.
    for (GLsizei i = 0; i < n; ++i) {
        auto found = state->programs.find(ids[i]);
        if (found == state->programs.end() || !found->second.loaded) {
            QorEmuError(GL_INVALID_VALUE);
            return GL_FALSE;
        }
    }
    (void)residences; // every loaded program is resident: the array is left alone
    return GL_TRUE;
}

void APIENTRY RequestResidentPrograms(GLsizei n, const GLuint*)
{
    // Only n is validated; no other work is done.
    if (n < 0)
        QorEmuError(GL_INVALID_VALUE);
}

void APIENTRY ExecuteProgram(GLenum, GLuint, const GLfloat*)
{
    // Vertex state programs are not provided.
    QorEmuError(GL_INVALID_OPERATION);
}

void APIENTRY GetProgramiv(GLuint id, GLenum pname, GLint* params)
{
    SProgram* program = FindProgram(State(), id);
    if (!program || !params)
        return QorEmuError(GL_INVALID_OPERATION);
    switch (pname) {
    case GL_PROGRAM_TARGET_NV: *params = GL_VERTEX_PROGRAM_NV; break;
    // This is the byte count stored by LoadProgram, reported even when parsing failed.
    case GL_PROGRAM_LENGTH_NV: *params = GLint(program->text.size()); break;
    case GL_PROGRAM_RESIDENT_NV: *params = program->loaded ? GL_TRUE : GL_FALSE; break;
    default: QorEmuError(GL_INVALID_ENUM);
    }
}

void APIENTRY GetProgramString(GLuint id, GLenum pname, GLubyte* text)
{
    if (pname != GL_PROGRAM_STRING_NV)
        return QorEmuError(GL_INVALID_ENUM);
    SProgram* program = FindProgram(State(), id);
    if (!program)
        return QorEmuError(GL_INVALID_OPERATION);
    if (text)
        program->text.copy(reinterpret_cast<char*>(text), program->text.size());
}

// ---- constants and tracking ----------------------------------------------

void ParameterNow(GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w)
{
    // The NV constant index is used directly as the ARB environment parameter index.
    QorGLDriver().ProgramEnvParameter4fARB(GL_VERTEX_PROGRAM_ARB, index, x, y, z, w);
}

void Parameter(GLenum target, GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w)
{
    if (target != GL_VERTEX_PROGRAM_NV)
        return QorEmuError(GL_INVALID_ENUM);
    if (index >= GLuint(CQorVertexProgramNV::ConstantCount))
        return QorEmuError(GL_INVALID_VALUE);
    // Writes to a constant inside a slot under TrackMatrix raise GL_INVALID_OPERATION and store
    // nothing.
    if (IsTracked(index))
        return QorEmuError(GL_INVALID_OPERATION);
    // The driver compiles its own parameter call into a list being made.
    ParameterNow(index, x, y, z, w);
}

void APIENTRY ProgramParameter4f(GLenum t, GLuint i, GLfloat x, GLfloat y, GLfloat z, GLfloat w)
{
    Parameter(t, i, x, y, z, w);
}
void APIENTRY ProgramParameter4d(GLenum t, GLuint i, GLdouble x, GLdouble y, GLdouble z, GLdouble w)
{
    Parameter(t, i, GLfloat(x), GLfloat(y), GLfloat(z), GLfloat(w));
}
void APIENTRY ProgramParameter4fv(GLenum t, GLuint i, const GLfloat* v)
{
    Parameter(t, i, v[0], v[1], v[2], v[3]);
}
void APIENTRY ProgramParameter4dv(GLenum t, GLuint i, const GLdouble* v)
{
    Parameter(t, i, GLfloat(v[0]), GLfloat(v[1]), GLfloat(v[2]), GLfloat(v[3]));
}
// A run of n constants from i; refused whole when it would pass the last one
// (also when i + n wraps around).
template <class T> void Parameters(GLenum t, GLuint i, GLsizei n, const T* v)
{
    const GLuint count = GLuint(CQorVertexProgramNV::ConstantCount);
    // The bounds test avoids computing i + n. With ConstantCount C, i = C - 2 and n = 4 gives 4 >
    // 2, so the whole run is refused. Each element still passes through Parameter, so a tracked
    // constant inside the run raises its own error while the rest are written.
    if (n < 0 || i > count || GLuint(n) > count - i)
        return QorEmuError(GL_INVALID_VALUE);
    for (GLsizei k = 0; k < n; ++k)
        Parameter(t, i + GLuint(k), GLfloat(v[4 * k]), GLfloat(v[4 * k + 1]), GLfloat(v[4 * k + 2]),
                  GLfloat(v[4 * k + 3]));
}
void APIENTRY ProgramParameters4fv(GLenum t, GLuint i, GLsizei n, const GLfloat* v) { Parameters(t, i, n, v); }
void APIENTRY ProgramParameters4dv(GLenum t, GLuint i, GLsizei n, const GLdouble* v) { Parameters(t, i, n, v); }

// False after raising the error, leaving the caller's values alone.
bool ParameterQuery(GLenum target, GLuint index, GLenum pname)
{
    // GL_PROGRAM_PARAMETER_NV is the only pname accepted.
    if (target != GL_VERTEX_PROGRAM_NV || pname != GL_PROGRAM_PARAMETER_NV) {
        QorEmuError(GL_INVALID_ENUM);
        return false;
    }
    if (index >= GLuint(CQorVertexProgramNV::ConstantCount)) {
        QorEmuError(GL_INVALID_VALUE);
        return false;
    }
    return true;
}

void APIENTRY GetProgramParameterfv(GLenum target, GLuint index, GLenum pname, GLfloat* params)
{
    if (ParameterQuery(target, index, pname))
        QorGLDriver().GetProgramEnvParameterfvARB(GL_VERTEX_PROGRAM_ARB, index, params);
}

void APIENTRY GetProgramParameterdv(GLenum target, GLuint index, GLenum pname, GLdouble* params)
{
    // The values are read as floats and then widened into the caller's doubles.
    GLfloat v[4] = {0, 0, 0, 0};
    if (!ParameterQuery(target, index, pname))
        return;
    QorGLDriver().GetProgramEnvParameterfvARB(GL_VERTEX_PROGRAM_ARB, index, v);
    for (int k = 0; k < 4; ++k)
        params[k] = v[k];
}

void APIENTRY TrackMatrix(GLenum target, GLuint address, GLenum matrix, GLenum transform)
{
    if (target != GL_VERTEX_PROGRAM_NV)
        return QorEmuError(GL_INVALID_ENUM);
    // The address must be the start of a four-constant slot.
    if (address % 4 != 0 || address >= GLuint(CQorVertexProgramNV::ConstantCount))
        return QorEmuError(GL_INVALID_VALUE);
    // GL_NONE is accepted and stops tracking for the slot.
    bool knownMatrix = matrix == GL_NONE || matrix == GL_MODELVIEW || matrix == GL_PROJECTION ||
                       matrix == GL_TEXTURE || matrix == GL_MODELVIEW_PROJECTION_NV ||
                       (matrix >= GL_MATRIX0_NV && matrix <= GL_MATRIX7_NV);
    bool knownTransform = transform == GL_IDENTITY_NV || transform == GL_INVERSE_NV ||
                          transform == GL_TRANSPOSE_NV || transform == GL_INVERSE_TRANSPOSE_NV;
    if (!knownMatrix || !knownTransform)
        return QorEmuError(GL_INVALID_ENUM);
    // Recording means a replay runs TrackNow, which reads the active texture unit at that point.
    if (CQorGLListRecorder::Record([address, matrix, transform] { TrackNow(address, matrix, transform); }))
        TrackNow(address, matrix, transform);
}

void APIENTRY GetTrackMatrixiv(GLenum target, GLuint address, GLenum pname, GLint* params)
{
    SState* state = State();
    if (target != GL_VERTEX_PROGRAM_NV)
        return QorEmuError(GL_INVALID_ENUM);
    if (address % 4 != 0 || address >= GLuint(CQorVertexProgramNV::ConstantCount))
        return QorEmuError(GL_INVALID_VALUE);
    if (!state || !params)
        return;
    if (pname == GL_TRACK_MATRIX_NV)
        *params = GLint(state->trackMatrix[address / 4]);
    else if (pname == GL_TRACK_MATRIX_TRANSFORM_NV)
        *params = GLint(state->trackTransform[address / 4]);
    else
        QorEmuError(GL_INVALID_ENUM);
}

// ---- vertex attributes ----------------------------------------------------

void Attrib(GLuint index, GLfloat x, GLfloat y, GLfloat z, GLfloat w)
{
    // NV attribute indices alias the conventional ones: 0 is the position and submits a vertex, 2
    // normal, 3 color, 4 secondary color, 5 fog coordinate, and 8 to 15 texture sets 0 to 7.
    // Indices 1, 6 and 7 go to generic ARB attributes. The normal and secondary color drop w, and
    // the fog coordinate uses x only.
    const SQorGLDriver& gl = QorGLDriver();
    switch (index) {
    case 0: ::glVertex4f(x, y, z, w); break;
    case 2: ::glNormal3f(x, y, z); break;
    case 3: ::glColor4f(x, y, z, w); break;
    case 4: gl.SecondaryColor3fEXT(x, y, z); break;
    case 5: gl.FogCoordfEXT(x); break;
    case 1:
    case 6:
    case 7: gl.VertexAttrib4fARB(index, x, y, z, w); break;
    default:
        // Reached only for indices 8 and up, so index 10 sets the coordinates of GL_TEXTURE2.
        if (index < GLuint(CQorVertexProgramNV::AttributeCount))
            gl.MultiTexCoord4fARB(GL_TEXTURE0 + index - 8, x, y, z, w);
        else
            QorEmuError(GL_INVALID_VALUE);
    }
}

// F converts without normalizing, so a short of 3 gives 3.0. U maps 0 to 255 onto 0 to 1, so 128
// gives about 0.502.
template <class T> GLfloat F(T v) { return GLfloat(v); }
GLfloat U(GLubyte v) { return GLfloat(v) / 255.0f; }

// n attributes of N components from i; a run past the last attribute (also
// one that would wrap around to attribute 0) is refused whole.
template <int N, class T> void Attribs(GLuint i, GLsizei n, const T* v, void(APIENTRY* one)(GLuint, const T*))
{
    // Uses the same wrap-proof bound as Parameters. v advances N components per attribute:
    // Attribs<3> with i = 8 and n = 2 sends v[0..2] to 8 and v[3..5] to 9.
    const GLuint count = GLuint(CQorVertexProgramNV::AttributeCount);
    if (n < 0 || i > count || GLuint(n) > count - i)
        return QorEmuError(GL_INVALID_VALUE);
    for (GLsizei k = 0; k < n; ++k)
        one(i + GLuint(k), v + N * k);
}

// Generates every scalar and vector form for one type. Missing components are filled as y = 0, z =
// 0, w = 1.
#define QOR_ATTRIB_SCALAR(suffix, T)                                                                        \
    void APIENTRY VertexAttrib1##suffix(GLuint i, T x) { Attrib(i, F(x), 0, 0, 1); }                         \
    void APIENTRY VertexAttrib2##suffix(GLuint i, T x, T y) { Attrib(i, F(x), F(y), 0, 1); }                 \
    void APIENTRY VertexAttrib3##suffix(GLuint i, T x, T y, T z) { Attrib(i, F(x), F(y), F(z), 1); }         \
    void APIENTRY VertexAttrib4##suffix(GLuint i, T x, T y, T z, T w) { Attrib(i, F(x), F(y), F(z), F(w)); } \
    void APIENTRY VertexAttrib1##suffix##v(GLuint i, const T* v) { Attrib(i, F(v[0]), 0, 0, 1); }            \
    void APIENTRY VertexAttrib2##suffix##v(GLuint i, const T* v) { Attrib(i, F(v[0]), F(v[1]), 0, 1); }      \
    void APIENTRY VertexAttrib3##suffix##v(GLuint i, const T* v) { Attrib(i, F(v[0]), F(v[1]), F(v[2]), 1); } \
    void APIENTRY VertexAttrib4##suffix##v(GLuint i, const T* v)                                             \
    {                                                                                                        \
        Attrib(i, F(v[0]), F(v[1]), F(v[2]), F(v[3]));                                                       \
    }                                                                                                        \
    void APIENTRY VertexAttribs1##suffix##v(GLuint i, GLsizei n, const T* v)                                 \
    {                                                                                                        \
        Attribs<1>(i, n, v, VertexAttrib1##suffix##v);                                                       \
    }                                                                                                        \
    void APIENTRY VertexAttribs2##suffix##v(GLuint i, GLsizei n, const T* v)                                 \
    {                                                                                                        \
        Attribs<2>(i, n, v, VertexAttrib2##suffix##v);                                                       \
    }                                                                                                        \
    void APIENTRY VertexAttribs3##suffix##v(GLuint i, GLsizei n, const T* v)                                 \
    {                                                                                                        \
        Attribs<3>(i, n, v, VertexAttrib3##suffix##v);                                                       \
    }                                                                                                        \
    void APIENTRY VertexAttribs4##suffix##v(GLuint i, GLsizei n, const T* v)                                 \
    {                                                                                                        \
        Attribs<4>(i, n, v, VertexAttrib4##suffix##v);                                                       \
    }

QOR_ATTRIB_SCALAR(s, GLshort)
QOR_ATTRIB_SCALAR(f, GLfloat)
QOR_ATTRIB_SCALAR(d, GLdouble)
#undef QOR_ATTRIB_SCALAR

void APIENTRY VertexAttrib4ub(GLuint i, GLubyte x, GLubyte y, GLubyte z, GLubyte w)
{
    Attrib(i, U(x), U(y), U(z), U(w));
}
void APIENTRY VertexAttrib4ubv(GLuint i, const GLubyte* v)
{
    Attrib(i, U(v[0]), U(v[1]), U(v[2]), U(v[3]));
}
void APIENTRY VertexAttribs4ubv(GLuint i, GLsizei n, const GLubyte* v)
{
    Attribs<4>(i, n, v, VertexAttrib4ubv);
}

void APIENTRY VertexAttribPointer(GLuint index, GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    SState* state = State();
    // The checks run in order: index, size and stride first, then type, then the rule that
    // unsigned bytes need size 4.
    if (index >= GLuint(CQorVertexProgramNV::AttributeCount) || size < 1 || size > 4 || stride < 0)
        return QorEmuError(GL_INVALID_VALUE);
    if (type != GL_SHORT && type != GL_FLOAT && type != GL_DOUBLE && type != GL_UNSIGNED_BYTE)
        return QorEmuError(GL_INVALID_ENUM);
    if (type == GL_UNSIGNED_BYTE && size != 4)
        return QorEmuError(GL_INVALID_OPERATION);
    const SQorGLDriver& gl = QorGLDriver();
    bool bytes = type == GL_UNSIGNED_BYTE;
    // Arrays the conventional pointer calls cannot describe are refused.
    bool supported = true;
    switch (index) {
    // Position needs at least two components and no bytes, and the normal needs exactly three.
    // Color takes 3 or 4 and accepts bytes; the secondary color takes exactly 3.
    case 0: supported = size >= 2 && !bytes; if (supported) ::glVertexPointer(size, type, stride, pointer); break;
    case 2: supported = size == 3 && !bytes; if (supported) ::glNormalPointer(type, stride, pointer); break;
    case 3: supported = size >= 3; if (supported) ::glColorPointer(size, type, stride, pointer); break;
    case 4: supported = size == 3; if (supported) gl.SecondaryColorPointerEXT(size, type, stride, pointer); break;
    case 5:
        // The fog coordinate takes one float or double component only.
        supported = size == 1 && (type == GL_FLOAT || type == GL_DOUBLE);
        if (supported)
            gl.FogCoordPointerEXT(type, stride, pointer);
        break;
    case 1:
    case 6:
    // GL_TRUE normalizes unsigned bytes to [0,1], which matches U in the immediate forms.
    case 7: gl.VertexAttribPointerARB(index, size, type, bytes ? GL_TRUE : GL_FALSE, stride, pointer); break;
    default: {
        supported = !bytes;
        if (!supported)
            break;
        // Texture coordinate arrays take any size but no bytes, and are set on client unit index -
        // 8.
        OnClientUnit(index - 8, [=] { ::glTexCoordPointer(size, type, stride, pointer); });
    }
    }
    if (!supported)
        return QorEmuError(GL_INVALID_OPERATION);
    // The settings are remembered only after the driver call was accepted, and only when a context
    // is current.
    if (state) {
        state->pointers[index] = pointer;
        state->sizes[index] = size;
        state->strides[index] = stride;
        state->types[index] = type;
    }
}

void APIENTRY GetVertexAttribPointerv(GLuint index, GLenum pname, void** pointer)
{
    SState* state = State();
    if (pname != GL_ATTRIB_ARRAY_POINTER_NV)
        return QorEmuError(GL_INVALID_ENUM);
    if (index >= GLuint(CQorVertexProgramNV::AttributeCount))
        return QorEmuError(GL_INVALID_VALUE);
    // With no current context the query writes a null pointer.
    if (pointer)
        *pointer = state ? const_cast<void*>(state->pointers[index]) : nullptr;
}

// The current value of an attribute, from the conventional state it aliases.
void CurrentAttrib(GLuint index, GLfloat v[4])
{
    // The defaults (0, 0, 0, 1) remain in the components a query does not write; for example the
    // normal writes three values and the fog coordinate one.
    v[0] = v[1] = v[2] = 0.0f;
    v[3] = 1.0f;
    switch (index) {
    case 2: ::glGetFloatv(GL_CURRENT_NORMAL, v); break;
    case 3: ::glGetFloatv(GL_CURRENT_COLOR, v); break;
    case 4: ::glGetFloatv(GL_CURRENT_SECONDARY_COLOR, v); break;
    case 5: ::glGetFloatv(GL_CURRENT_FOG_COORD, v); break;
    case 1:
    case 6:
    case 7: QorGLDriver().GetVertexAttribfvARB(index, GL_CURRENT_VERTEX_ATTRIB_ARB, v); break;
    default: {
        // The server active unit is switched, because the current texture coordinates are queried
        // for the active unit. The caller's unit is restored afterwards.
        GLint active = GL_TEXTURE0;
        ::glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
        QorGLDriver().ActiveTextureARB(GL_TEXTURE0 + index - 8);
        ::glGetFloatv(GL_CURRENT_TEXTURE_COORDS, v);
        QorGLDriver().ActiveTextureARB(GLenum(active));
    }
    }
}

// Four values of an attribute query; false after raising the error.
bool AttribQuery(GLuint index, GLenum pname, GLfloat v[4])
{
    SState* state = State();
    // The index is checked before the context, so a bad index raises its error even without a
    // context.
    if (index >= GLuint(CQorVertexProgramNV::AttributeCount)) {
        QorEmuError(GL_INVALID_VALUE);
        return false;
    }
    if (!state)
        return false;
    switch (pname) {
    case GL_ATTRIB_ARRAY_SIZE_NV: v[0] = GLfloat(state->sizes[index]); return true;
    case GL_ATTRIB_ARRAY_STRIDE_NV: v[0] = GLfloat(state->strides[index]); return true;
    case GL_ATTRIB_ARRAY_TYPE_NV: v[0] = GLfloat(state->types[index]); return true;
    case GL_CURRENT_ATTRIB_NV:
        // The position has no current value of its own.
        if (index == 0) {
            QorEmuError(GL_INVALID_OPERATION);
            return false;
        }
        CurrentAttrib(index, v);
        return true;
    default: QorEmuError(GL_INVALID_ENUM); return false;
    }
}

template <class T> void GetAttrib(GLuint index, GLenum pname, T* params)
{
    GLfloat v[4] = {0, 0, 0, 0};
    if (!params || !AttribQuery(index, pname, v))
        return;
    // Array queries return one value; GL_CURRENT_ATTRIB_NV returns four.
    int count = pname == GL_CURRENT_ATTRIB_NV ? 4 : 1;
    for (int k = 0; k < count; ++k)
        params[k] = T(v[k]);
}

void APIENTRY GetVertexAttribfv(GLuint index, GLenum pname, GLfloat* params) { GetAttrib(index, pname, params); }
void APIENTRY GetVertexAttribdv(GLuint index, GLenum pname, GLdouble* params) { GetAttrib(index, pname, params); }
void APIENTRY GetVertexAttribiv(GLuint index, GLenum pname, GLint* params) { GetAttrib(index, pname, params); }

} // namespace

void QorEmuSyncVertexProgram()
{
    CQorGLContext* context = CQorGLContext::Current();
    if (!context)
        return;
    // Completes a Sync deferred while a list was compiling. Nothing happens when no deferred Sync
    // is pending.
    SState& state = context->Family<SState>(CQorGLContext::VertexProgram);
    if (state.syncPending)
        Sync(state);
}

// Returns false for arrays outside the NV range, leaving them to the caller. It uses the same
// index aliasing as VertexAttribPointer, and texture sets are switched on client unit index - 8.
bool QorEmuVertexProgramClientState(GLenum array, bool enable)
{
    if (array < GL_VERTEX_ATTRIB_ARRAY0_NV || array > GL_VERTEX_ATTRIB_ARRAY15_NV)
        return false;
    GLuint index = array - GL_VERTEX_ATTRIB_ARRAY0_NV;
    const SQorGLDriver& gl = QorGLDriver();
    auto conventional = [enable](GLenum cap) { enable ? ::glEnableClientState(cap) : ::glDisableClientState(cap); };
    switch (index) {
    case 0: conventional(GL_VERTEX_ARRAY); break;
    case 2: conventional(GL_NORMAL_ARRAY); break;
    case 3: conventional(GL_COLOR_ARRAY); break;
    case 4: conventional(GL_SECONDARY_COLOR_ARRAY); break;
    case 5: conventional(GL_FOG_COORD_ARRAY); break;
    case 1:
    case 6:
    case 7: enable ? gl.EnableVertexAttribArrayARB(index) : gl.DisableVertexAttribArrayARB(index); break;
    default: {
        OnClientUnit(index - 8, [&] { conventional(GL_TEXTURE_COORD_ARRAY); });
    }
    }
    return true;
}

bool QorEmuVertexProgramWorks()
{
    // The secondary color and fog coordinate extensions are required because attributes 4 and 5
    // use their entry points.
    if (!QorDriverHasExtension("GL_ARB_vertex_program") || !QorDriverHasExtension("GL_EXT_secondary_color") ||
        !QorDriverHasExtension("GL_EXT_fog_coord"))
        return false;
    // Attributes 8 to 15 are the eight texture coordinate sets.
    GLint coordinates = 0;
    ::glGetIntegerv(GL_MAX_TEXTURE_COORDS_ARB, &coordinates);
    return coordinates >= 8;
}

void QorEmuInstallVertexProgram(bool on)
{
    QOR_EMU_SET(glAreProgramsResidentNV, AreProgramsResident)
    QOR_EMU_SET(glBindProgramNV, BindProgram)
    QOR_EMU_SET(glDeleteProgramsNV, DeletePrograms)
    QOR_EMU_SET(glExecuteProgramNV, ExecuteProgram)
    QOR_EMU_SET(glGenProgramsNV, GenPrograms)
    QOR_EMU_SET(glGetProgramParameterdvNV, GetProgramParameterdv)
    QOR_EMU_SET(glGetProgramParameterfvNV, GetProgramParameterfv)
    QOR_EMU_SET(glGetProgramivNV, GetProgramiv)
    QOR_EMU_SET(glGetProgramStringNV, GetProgramString)
    QOR_EMU_SET(glGetTrackMatrixivNV, GetTrackMatrixiv)
    QOR_EMU_SET(glGetVertexAttribdvNV, GetVertexAttribdv)
    QOR_EMU_SET(glGetVertexAttribfvNV, GetVertexAttribfv)
    QOR_EMU_SET(glGetVertexAttribivNV, GetVertexAttribiv)
    QOR_EMU_SET(glGetVertexAttribPointervNV, GetVertexAttribPointerv)
    QOR_EMU_SET(glIsProgramNV, IsProgram)
    QOR_EMU_SET(glLoadProgramNV, LoadProgram)
    QOR_EMU_SET(glProgramParameter4dNV, ProgramParameter4d)
    QOR_EMU_SET(glProgramParameter4dvNV, ProgramParameter4dv)
    QOR_EMU_SET(glProgramParameter4fNV, ProgramParameter4f)
    QOR_EMU_SET(glProgramParameter4fvNV, ProgramParameter4fv)
    QOR_EMU_SET(glProgramParameters4dvNV, ProgramParameters4dv)
    QOR_EMU_SET(glProgramParameters4fvNV, ProgramParameters4fv)
    QOR_EMU_SET(glRequestResidentProgramsNV, RequestResidentPrograms)
    QOR_EMU_SET(glTrackMatrixNV, TrackMatrix)
    QOR_EMU_SET(glVertexAttribPointerNV, VertexAttribPointer)
#define QOR_SET_ATTRIB(suffix)                                            \
    QOR_EMU_SET(glVertexAttrib1##suffix##NV, VertexAttrib1##suffix)       \
    QOR_EMU_SET(glVertexAttrib1##suffix##vNV, VertexAttrib1##suffix##v)   \
    QOR_EMU_SET(glVertexAttrib2##suffix##NV, VertexAttrib2##suffix)       \
    QOR_EMU_SET(glVertexAttrib2##suffix##vNV, VertexAttrib2##suffix##v)   \
    QOR_EMU_SET(glVertexAttrib3##suffix##NV, VertexAttrib3##suffix)       \
    QOR_EMU_SET(glVertexAttrib3##suffix##vNV, VertexAttrib3##suffix##v)   \
    QOR_EMU_SET(glVertexAttrib4##suffix##NV, VertexAttrib4##suffix)       \
    QOR_EMU_SET(glVertexAttrib4##suffix##vNV, VertexAttrib4##suffix##v)   \
    QOR_EMU_SET(glVertexAttribs1##suffix##vNV, VertexAttribs1##suffix##v) \
    QOR_EMU_SET(glVertexAttribs2##suffix##vNV, VertexAttribs2##suffix##v) \
    QOR_EMU_SET(glVertexAttribs3##suffix##vNV, VertexAttribs3##suffix##v) \
    QOR_EMU_SET(glVertexAttribs4##suffix##vNV, VertexAttribs4##suffix##v)
    QOR_SET_ATTRIB(s)
    QOR_SET_ATTRIB(f)
    QOR_SET_ATTRIB(d)
#undef QOR_SET_ATTRIB
    QOR_EMU_SET(glVertexAttrib4ubNV, VertexAttrib4ub)
    QOR_EMU_SET(glVertexAttrib4ubvNV, VertexAttrib4ubv)
    QOR_EMU_SET(glVertexAttribs4ubvNV, VertexAttribs4ubv)
}
