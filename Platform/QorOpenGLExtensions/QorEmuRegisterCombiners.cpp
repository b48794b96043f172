// Register combiners on ARB fragment programs. The state is kept here; when
// it is used (enabled, changed while enabled, or after a display list that
// changed it) the equivalent program is made for the texture targets and the
// fog mode of that moment, and bound.
#include "QorEmuHooks.h"
#include "QorCombinerState.h"
#include "QorExtensionLoaders.h"
#include "QorGLListRecorder.h"

#include <map>

namespace {

// Set by QorEmuInstallCombiners. While it is false, QorEmuCombinersCap and
// QorEmuCombinersRecordSwitch return false and leave the cap to their caller.
bool g_bEmulated = false;

// Per-context combiner data. combiners holds what the NV entry points set, and the two maps cache
// the ARB fragment programs that Apply builds from it.
struct SState {
    CQorCombinerState combiners;
    // Set when a change is seen during a list replay and its program has not yet been rebuilt;
    // QorEmuFlushCombiners calls Apply when it is true.
    bool dirty = false;
    // True while Apply has bound a combiner program and enabled GL_FRAGMENT_PROGRAM_ARB. Disabling
    // the combiners uses it to know whether there is anything to unbind.
    bool applied = false;
    // Every name held in byState is one of the names held here, so this map is never emptied
    // without byState being emptied with it.
    std::map<std::string, GLuint> programs;  // by program text
    std::map<std::string, GLuint> byState;   // by ProgramKey: no text made
};

// Null when no context is current; every caller then returns without touching GL.
SState* State()
{
    CQorGLContext* context = CQorGLContext::Current();
    return context ? &context->Family<SState>(CQorGLContext::Combiners) : nullptr;
}

// Reports the target of the active unit from the first enabled cap in this order: cube map, 3D,
// rectangle, 2D, 1D. A unit with both GL_TEXTURE_2D and the cube map enabled gives TextureCube.
CQorCombinerState::ETarget UnitTarget()
{
    if (::glIsEnabled(GL_TEXTURE_CUBE_MAP_ARB))
        return CQorCombinerState::TextureCube;
    if (::glIsEnabled(GL_TEXTURE_3D))
        return CQorCombinerState::Texture3D;
    if (::glIsEnabled(GL_TEXTURE_RECTANGLE_NV))
        return CQorCombinerState::TextureRectangle;
    if (::glIsEnabled(GL_TEXTURE_2D)) {
        // A 2D texture whose compare mode is GL_COMPARE_R_TO_TEXTURE_ARB is reported as Shadow2D.
        // The mode is read from the texture bound to GL_TEXTURE_2D on the active unit.
        GLint compare = GL_NONE;
        ::glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_ARB, &compare);
        return compare == GL_COMPARE_R_TO_TEXTURE_ARB ? CQorCombinerState::Shadow2D : CQorCombinerState::Texture2D;
    }
    if (::glIsEnabled(GL_TEXTURE_1D))
        return CQorCombinerState::Texture1D;
    return CQorCombinerState::NoTexture;
}

// Builds, or finds in the caches, the fragment program for the combiner state and for the texture
// targets and fog mode of this moment, then binds it. When the combiners are off it unbinds
// instead.
void Apply(SState& state)
{
    // Cleared first because every path below leaves the binding up to date.
    state.dirty = false;
    const SQorGLDriver& gl = QorGLDriver();
    // With the combiners off, GL_FRAGMENT_PROGRAM_ARB is touched only if Apply had enabled it, so
    // a fragment program that other code enabled stays on.
    if (!state.combiners.m_bEnabled) {
        if (state.applied) {
            ::glDisable(GL_FRAGMENT_PROGRAM_ARB);
            gl.BindProgramARB(GL_FRAGMENT_PROGRAM_ARB, 0);
            state.applied = false;
        }
        return;
    }
    CQorCombinerState::SUse use;
    GLint active = GL_TEXTURE0;
    ::glGetIntegerv(GL_ACTIVE_TEXTURE, &active);
    // Each unit below TextureUnits is queried. QorEmuCombinersWorks requires at least that many
    // units from the driver.
    for (int u = 0; u < CQorCombinerState::TextureUnits; ++u) {
        gl.ActiveTextureARB(GL_TEXTURE0 + GLenum(u));
        use.targets[u] = UnitTarget();
    }
    gl.ActiveTextureARB(GLenum(active));
    // The fog mode is recorded only while fog is enabled. Otherwise use.fogMode keeps the default
    // that SUse gives it.
    if (::glIsEnabled(GL_FOG)) {
        GLint mode = GL_EXP;
        ::glGetIntegerv(GL_FOG_MODE, &mode);
        use.fogMode = GLenum(mode);
    }
    // Texture switches under the combiners come back to states seen before:
    // their program is found from the state alone.
    std::string key = state.combiners.ProgramKey(use);
    // A hit in byState skips ToFragmentProgram and its text building altogether.
    auto known = state.byState.find(key);
    GLuint program = 0;
    if (known != state.byState.end()) {
        program = known->second;
    } else {
        // Two different keys can produce the same text; looking the text up here keeps one ARB
        // program per distinct text.
        std::string text = state.combiners.ToFragmentProgram(use);
        auto found = state.programs.find(text);
        if (found != state.programs.end()) {
            program = found->second;
        } else {
            // Settings that change every frame would otherwise fill the cache.
            if (state.programs.size() >= 256) {
                // When 256 texts are cached, making the 257th first deletes all 256 names and
                // empties both maps. byState has to go too because its values are the names just
                // deleted.
                for (auto& made : state.programs)
                    gl.DeleteProgramsARB(1, &made.second);
                state.programs.clear();
                state.byState.clear();
            }
            program = QorEmuMakeArbProgram(GL_FRAGMENT_PROGRAM_ARB, text, "register combiner");
            state.programs[text] = program;
        }
        // Several states can share one text; the keys are bounded apart.
        if (state.byState.size() >= 1024)
            state.byState.clear();
        state.byState[key] = program;
    }
    // The program is bound before GL_FRAGMENT_PROGRAM_ARB is enabled, so drawing never uses a
    // stale binding.
    gl.BindProgramARB(GL_FRAGMENT_PROGRAM_ARB, program);
    ::glEnable(GL_FRAGMENT_PROGRAM_ARB);
    state.applied = true;
}

// Runs a state change now or keeps it in the list being compiled; a change
// made outside a list replay takes effect at once.
template <class F> void Change(F change)
{
    // change is captured by value so that a copy kept by the list recorder stays valid after this
    // call returns.
    auto run = [change] {
        SState* state = State();
        if (!state)
            return;
        change(*state);
        // During a replay the program is not rebuilt on each call. dirty defers Apply to
        // QorEmuFlushCombiners.
        if (CQorGLListRecorder::Replaying())
            state->dirty = true;
        else if (state->combiners.m_bEnabled || state->applied)
            Apply(*state);
    };
    // run executes here only when Record returns true. Otherwise the change exists only in the
    // list being compiled and takes effect at replay.
    if (CQorGLListRecorder::Record(run))
        run();
}

// Maps GL_COMBINERi_NV to i; for example GL_COMBINER0_NV + 2 gives 2. Any index outside 0 to
// MaxStages - 1 raises GL_INVALID_ENUM and returns false, including the negative index from an
// enum below GL_COMBINER0_NV.
bool StageIndex(GLenum stage, int& index)
{
    index = int(stage) - int(GL_COMBINER0_NV);
    if (index < 0 || index >= CQorCombinerState::MaxStages) {
        QorEmuError(GL_INVALID_ENUM);
        return false;
    }
    return true;
}

// Shared by the four CombinerParameter entry points, which have already converted their arguments
// to floats.
void Parameter(GLenum pname, const GLfloat* values)
{
    if (pname == GL_CONSTANT_COLOR0_NV || pname == GL_CONSTANT_COLOR1_NV) {
        GLfloat v[4];
        // Colors are clamped to [0,1] at call time, so a compiled list keeps the clamped values;
        // {1.5, -0.2, 0.5, 1} is stored as {1, 0, 0.5, 1}.
        for (int k = 0; k < 4; ++k)
            v[k] = values[k] < 0 ? 0 : values[k] > 1 ? 1 : values[k];
        int which = pname == GL_CONSTANT_COLOR0_NV ? 0 : 1;
        return Change([v, which](SState& s) {
            for (int k = 0; k < 4; ++k)
                s.combiners.m_fConstants[which][k] = v[k];
        });
    }
    if (pname == GL_NUM_GENERAL_COMBINERS_NV) {
        // The float is truncated, so 2.7 requests 2 stages.
        int n = int(values[0]);
        if (n < 1 || n > CQorCombinerState::MaxStages)
            return QorEmuError(GL_INVALID_VALUE);
        return Change([n](SState& s) { s.combiners.m_nStages = n; });
    }
    if (pname == GL_COLOR_SUM_CLAMP_NV) {
        // Any nonzero value turns the clamp on.
        bool clamp = values[0] != 0;
        return Change([clamp](SState& s) { s.combiners.m_bColorSumClamp = clamp; });
    }
    QorEmuError(GL_INVALID_ENUM);
}

void APIENTRY CombinerParameterfv(GLenum pname, const GLfloat* params)
{
    Parameter(pname, params);
}

void APIENTRY CombinerParameterf(GLenum pname, GLfloat param)
{
    // The scalar forms refuse the color pnames because a color needs four values.
    if (pname == GL_CONSTANT_COLOR0_NV || pname == GL_CONSTANT_COLOR1_NV)
        return QorEmuError(GL_INVALID_ENUM);
    Parameter(pname, &param);
}

void APIENTRY CombinerParameteriv(GLenum pname, const GLint* params)
{
    // For pnames other than the two colors, only params[0] is read.
    GLfloat v[4] = {GLfloat(params[0]), 0, 0, 0};
    if (pname == GL_CONSTANT_COLOR0_NV || pname == GL_CONSTANT_COLOR1_NV) {
        // Integers map linearly onto floats: 2147483647 becomes 1.0 and 0 becomes 0. Negative
        // values give negative floats, which Parameter clamps to 0.
        for (int k = 0; k < 4; ++k)
            v[k] = GLfloat(double(params[k]) / 2147483647.0);
    }
    Parameter(pname, v);
}

void APIENTRY CombinerParameteri(GLenum pname, GLint param)
{
    if (pname == GL_CONSTANT_COLOR0_NV || pname == GL_CONSTANT_COLOR1_NV)
        return QorEmuError(GL_INVALID_ENUM);
    GLfloat v = GLfloat(param);
    Parameter(pname, &v);
}

void APIENTRY CombinerInput(GLenum stage, GLenum portion, GLenum variable, GLenum input, GLenum mapping,
                            GLenum usage)
{
    int s = 0;
    if (!StageIndex(stage, s))
        return;
    // Validation runs before Change, so a bad call raises its error when it is made and is never
    // put into a list.
    GLenum error = CQorCombinerState::CheckInput(portion, variable, input, mapping, usage);
    if (error != GL_NO_ERROR)
        return QorEmuError(error);
    // The index counts from GL_VARIABLE_A_NV and is taken only after CheckInput has accepted the
    // variable.
    int v = int(variable - GL_VARIABLE_A_NV);
    Change([=](SState& st) {
        // Any portion other than GL_RGB selects the alpha portion.
        CQorCombinerState::SPortion& p = portion == GL_RGB ? st.combiners.m_stages[s].rgb : st.combiners.m_stages[s].alpha;
        p.variables[v] = {input, mapping, usage};
    });
}

void APIENTRY CombinerOutput(GLenum stage, GLenum portion, GLenum ab, GLenum cd, GLenum sum, GLenum scale,
                             GLenum bias, GLboolean abDot, GLboolean cdDot, GLboolean muxSum)
{
    int s = 0;
    if (!StageIndex(stage, s))
        return;
    GLenum error = CQorCombinerState::CheckOutput(portion, ab, cd, sum, scale, bias, abDot, cdDot);
    if (error != GL_NO_ERROR)
        return QorEmuError(error);
    Change([=](SState& st) {
        CQorCombinerState::SPortion& p = portion == GL_RGB ? st.combiners.m_stages[s].rgb : st.combiners.m_stages[s].alpha;
        p.abOutput = ab;
        p.cdOutput = cd;
        p.sumOutput = sum;
        p.scale = scale;
        p.bias = bias;
        // Any nonzero GLboolean becomes true.
        p.abDot = abDot != GL_FALSE;
        p.cdDot = cdDot != GL_FALSE;
        p.muxSum = muxSum != GL_FALSE;
    });
}

void APIENTRY FinalCombinerInput(GLenum variable, GLenum input, GLenum mapping, GLenum usage)
{
    GLenum error = CQorCombinerState::CheckFinalInput(variable, input, mapping, usage);
    if (error != GL_NO_ERROR)
        return QorEmuError(error);
    // The index counts from GL_VARIABLE_A_NV, matching the range A to G that FinalInputValue
    // accepts.
    int v = int(variable - GL_VARIABLE_A_NV);
    Change([=](SState& st) { st.combiners.m_final[v] = {input, mapping, usage}; });
}

void APIENTRY CombinerStageParameterfv(GLenum stage, GLenum pname, const GLfloat* params)
{
    int s = 0;
    if (!StageIndex(stage, s))
        return;
    if (pname != GL_CONSTANT_COLOR0_NV && pname != GL_CONSTANT_COLOR1_NV)
        return QorEmuError(GL_INVALID_ENUM);
    GLfloat v[4];
    for (int k = 0; k < 4; ++k)
        v[k] = params[k] < 0 ? 0 : params[k] > 1 ? 1 : params[k];
    int which = pname == GL_CONSTANT_COLOR0_NV ? 0 : 1;
    Change([=](SState& st) {
        for (int k = 0; k < 4; ++k)
            st.combiners.m_stages[s].constants[which][k] = v[k];
    });
}

// ---- queries ------------------------------------------------------------------

bool InputParameter(GLenum pname, const CQorCombinerState::SInput& in, GLint& value)
{
    // Shared by the combiner-input and final-input queries: it maps pname to one of the three
    // stored fields.
    switch (pname) {
    case GL_COMBINER_INPUT_NV: value = GLint(in.input); return true;
    case GL_COMBINER_MAPPING_NV: value = GLint(in.mapping); return true;
    case GL_COMBINER_COMPONENT_USAGE_NV: value = GLint(in.usage); return true;
    default: QorEmuError(GL_INVALID_ENUM); return false;
    }
}

// The queries below give false after raising the error, leaving the
// caller's value alone.
bool CombinerInputValue(GLenum stage, GLenum portion, GLenum variable, GLenum pname, GLint& value)
{
    SState* st = State();
    int s = 0;
    // Without a current context the query returns false and raises no error.
    if (!st || !StageIndex(stage, s))
        return false;
    // The queries validate portion and variable here; the setters leave that to the
    // CQorCombinerState checks.
    if ((portion != GL_RGB && portion != GL_ALPHA) || variable < GL_VARIABLE_A_NV || variable > GL_VARIABLE_D_NV) {
        QorEmuError(GL_INVALID_ENUM);
        return false;
    }
    const CQorCombinerState::SPortion& p =
        portion == GL_RGB ? st->combiners.m_stages[s].rgb : st->combiners.m_stages[s].alpha;
    return InputParameter(pname, p.variables[variable - GL_VARIABLE_A_NV], value);
}

bool CombinerOutputValue(GLenum stage, GLenum portion, GLenum pname, GLint& value)
{
    SState* st = State();
    int s = 0;
    if (!st || !StageIndex(stage, s))
        return false;
    if (portion != GL_RGB && portion != GL_ALPHA) {
        QorEmuError(GL_INVALID_ENUM);
        return false;
    }
    const CQorCombinerState::SPortion& p =
        portion == GL_RGB ? st->combiners.m_stages[s].rgb : st->combiners.m_stages[s].alpha;
    switch (pname) {
    // The bool converts to 0 or 1.
    case GL_COMBINER_AB_DOT_PRODUCT_NV: value = p.abDot; return true;
    case GL_COMBINER_CD_DOT_PRODUCT_NV: value = p.cdDot; return true;
    case GL_COMBINER_MUX_SUM_NV: value = p.muxSum; return true;
    case GL_COMBINER_SCALE_NV: value = GLint(p.scale); return true;
    case GL_COMBINER_BIAS_NV: value = GLint(p.bias); return true;
    case GL_COMBINER_AB_OUTPUT_NV: value = GLint(p.abOutput); return true;
    case GL_COMBINER_CD_OUTPUT_NV: value = GLint(p.cdOutput); return true;
    case GL_COMBINER_SUM_OUTPUT_NV: value = GLint(p.sumOutput); return true;
    default: QorEmuError(GL_INVALID_ENUM); return false;
    }
}

bool FinalInputValue(GLenum variable, GLenum pname, GLint& value)
{
    SState* st = State();
    if (!st)
        return false;
    // The final combiner has seven variables, A to G, unlike the four (A to D) of a general stage.
    if (variable < GL_VARIABLE_A_NV || variable > GL_VARIABLE_G_NV) {
        QorEmuError(GL_INVALID_ENUM);
        return false;
    }
    return InputParameter(pname, st->combiners.m_final[variable - GL_VARIABLE_A_NV], value);
}

void APIENTRY GetCombinerInputParameteriv(GLenum stage, GLenum portion, GLenum variable, GLenum pname,
                                          GLint* params)
{
    // A local value is used so that params is written only on success. A null params is accepted
    // with no error.
    GLint value = 0;
    if (CombinerInputValue(stage, portion, variable, pname, value) && params)
        *params = value;
}

void APIENTRY GetCombinerInputParameterfv(GLenum stage, GLenum portion, GLenum variable, GLenum pname,
                                          GLfloat* params)
{
    GLint value = 0;
    if (CombinerInputValue(stage, portion, variable, pname, value) && params)
        *params = GLfloat(value);
}

void APIENTRY GetCombinerOutputParameteriv(GLenum stage, GLenum portion, GLenum pname, GLint* params)
{
    GLint value = 0;
    if (CombinerOutputValue(stage, portion, pname, value) && params)
        *params = value;
}

void APIENTRY GetCombinerOutputParameterfv(GLenum stage, GLenum portion, GLenum pname, GLfloat* params)
{
    GLint value = 0;
    if (CombinerOutputValue(stage, portion, pname, value) && params)
        *params = GLfloat(value);
}

void APIENTRY GetFinalCombinerInputParameteriv(GLenum variable, GLenum pname, GLint* params)
{
    GLint value = 0;
    if (FinalInputValue(variable, pname, value) && params)
        *params = value;
}

void APIENTRY GetFinalCombinerInputParameterfv(GLenum variable, GLenum pname, GLfloat* params)
{
    GLint value = 0;
    if (FinalInputValue(variable, pname, value) && params)
        *params = GLfloat(value);
}

void APIENTRY GetCombinerStageParameterfv(GLenum stage, GLenum pname, GLfloat* params)
{
    SState* st = State();
    int s = 0;
    if (!st || !StageIndex(stage, s))
        return;
    if (pname != GL_CONSTANT_COLOR0_NV && pname != GL_CONSTANT_COLOR1_NV)
        return QorEmuError(GL_INVALID_ENUM);
    // Index 0 holds GL_CONSTANT_COLOR0_NV and index 1 holds GL_CONSTANT_COLOR1_NV.
    const GLfloat* v = st->combiners.m_stages[s].constants[pname == GL_CONSTANT_COLOR0_NV ? 0 : 1];
    for (int k = 0; k < 4; ++k)
        params[k] = v[k];
}

} // namespace

// Gives other code read access to the current context's combiner state; null when no context is
// current.
const CQorCombinerState* QorEmuCombinerState()
{
    SState* state = State();
    return state ? &state->combiners : nullptr;
}

// Returns true when it handled the cap. A query on a thread with no current context reports false.
bool QorEmuCombinersCap(GLenum cap, EQorCapAction action, GLboolean* result)
{
    if (!g_bEmulated || (cap != GL_REGISTER_COMBINERS_NV && cap != GL_PER_STAGE_CONSTANTS_NV))
        return false;
    bool combiners = cap == GL_REGISTER_COMBINERS_NV;
    if (action == QorCapQuery) {
        SState* state = State();
        *result = state && (combiners ? state->combiners.m_bEnabled : state->combiners.m_bPerStageConstants);
        return true;
    }
    bool on = action == QorCapEnable;
    // Enabling and disabling go through Change, so they are recorded into lists and trigger Apply
    // like any other setting.
    Change([combiners, on](SState& st) {
        if (combiners)
            st.combiners.m_bEnabled = on;
        else
            st.combiners.m_bPerStageConstants = on;
    });
    return true;
}

// Rebuilds the program after a texture or fog input changes, but only when a combiner program is
// applied. It does nothing while a list is compiling, and during a replay it only marks the state
// dirty.
void QorEmuCombinersInputsChanged()
{
    SState* state = State();
    if (!state || !state->applied || CQorGLListRecorder::Compiling())
        return;
    if (CQorGLListRecorder::Replaying())
        state->dirty = true;
    else
        Apply(*state);
}

bool QorEmuCombinersRecordSwitch(GLenum cap, bool enable)
{
    // Returns true only when the switch has been taken into a list being compiled here.
    if (!g_bEmulated || !CQorGLListRecorder::Compiling())
        return false;
    // Kept in the list as its own step, so that the replay remakes the
    // program there, before the rest of the list draws with the new units.
    auto run = [cap, enable] {
        // The real cap is switched first, so the Apply after it reads the new unit targets. This
        // Apply runs even during a replay instead of setting dirty.
        if (enable)
            ::glEnable(cap);
        else
            ::glDisable(cap);
        SState* state = State();
        if (state && (state->applied || state->combiners.m_bEnabled))
            Apply(*state);
    };
    if (CQorGLListRecorder::Record(run))
        run();
    return true;
}

// Performs an Apply deferred by a replay; it does nothing when no change is pending.
void QorEmuFlushCombiners()
{
    SState* state = State();
    if (state && state->dirty)
        Apply(*state);
}

// Requires both extensions and at least TextureUnits units, because Apply queries every one of
// those units.
bool QorEmuCombinersWorks()
{
    if (!QorDriverHasExtension("GL_ARB_fragment_program") || !QorDriverHasExtension("GL_ARB_multitexture"))
        return false;
    GLint units = 0;
    ::glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    return units >= CQorCombinerState::TextureUnits;
}

void QorEmuInstallCombiners(bool on)
{
    // Stored before the hooks are set; it gates the cap and record-switch entry points.
    g_bEmulated = on;
    QOR_EMU_SET(glCombinerParameterfvNV, CombinerParameterfv)
    QOR_EMU_SET(glCombinerParameterfNV, CombinerParameterf)
    QOR_EMU_SET(glCombinerParameterivNV, CombinerParameteriv)
    QOR_EMU_SET(glCombinerParameteriNV, CombinerParameteri)
    QOR_EMU_SET(glCombinerInputNV, CombinerInput)
    QOR_EMU_SET(glCombinerOutputNV, CombinerOutput)
    QOR_EMU_SET(glFinalCombinerInputNV, FinalCombinerInput)
    QOR_EMU_SET(glGetCombinerInputParameterfvNV, GetCombinerInputParameterfv)
    QOR_EMU_SET(glGetCombinerInputParameterivNV, GetCombinerInputParameteriv)
    QOR_EMU_SET(glGetCombinerOutputParameterfvNV, GetCombinerOutputParameterfv)
    QOR_EMU_SET(glGetCombinerOutputParameterivNV, GetCombinerOutputParameteriv)
    QOR_EMU_SET(glGetFinalCombinerInputParameterfvNV, GetFinalCombinerInputParameterfv)
    QOR_EMU_SET(glGetFinalCombinerInputParameterivNV, GetFinalCombinerInputParameteriv)
}

// Installs the per-stage constant entry points separately and leaves g_bEmulated as it is.
void QorEmuInstallCombiners2(bool on)
{
    QOR_EMU_SET(glCombinerStageParameterfvNV, CombinerStageParameterfv)
    QOR_EMU_SET(glGetCombinerStageParameterfvNV, GetCombinerStageParameterfv)
}
