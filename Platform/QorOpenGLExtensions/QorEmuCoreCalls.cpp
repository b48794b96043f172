// The core calls seen by the emulation: errors in order, the extension list
// with the provided names, enables and client state of the vendor enums,
// display lists, and the older shadow comparison names on the ARB ones.
#include "QorEmuHooks.h"
#include "QorGLListRecorder.h"
#include "QorHiddenExtensions.h"
#include "QorVendorExtensions.h"

#include <cstring>

namespace {

// One extension name the layer can advertise, with the test that decides whether its emulation
// works on the current context.
struct SProvided {
    const char* name;
    bool (*works)();
    const char* driverBase; // the driver extension the name stands on, when it is only a second name
};

bool HasArbShadow() { return QorDriverHasExtension("GL_ARB_shadow"); }
bool HasArbDepthTexture() { return QorDriverHasExtension("GL_ARB_depth_texture"); }

// The SGIX shadow names work only on top of the driver's ARB extensions, which glTexParameter
// translates them to; the other names use their family's Works check.
const SProvided kProvided[] = {
    {"GL_NV_vertex_program", QorEmuVertexProgramWorks, nullptr},
    {"GL_NV_register_combiners", QorEmuCombinersWorks, nullptr},
    {"GL_NV_register_combiners2", QorEmuCombinersWorks, nullptr},
    {"GL_NV_vertex_array_range", QorEmuArrayRangeWorks, nullptr},
    {"GL_NV_vertex_array_range2", QorEmuArrayRangeWorks, nullptr},
    {"GL_NV_fence", QorEmuFenceWorks, nullptr},
    {"GL_NV_occlusion_query", QorEmuOcclusionWorks, nullptr},
    {"GL_EXT_vertex_weighting", QorEmuWeightingWorks, nullptr},
    {"GL_SGIX_shadow", HasArbShadow, nullptr},
    {"GL_SGIX_depth_texture", HasArbDepthTexture, nullptr},
};

// The shadow comparison on the ARB names: comparison on or off, and the
// direction of the test.
bool TranslateShadowParameter(GLenum name, GLint value, GLenum& arbName, GLint& arbValue)
{
    // Any nonzero value turns comparison on; example: GL_TEXTURE_COMPARE_SGIX with 1 becomes
    // GL_TEXTURE_COMPARE_MODE_ARB with GL_COMPARE_R_TO_TEXTURE_ARB, and with 0 it becomes GL_NONE.
    if (name == GL_TEXTURE_COMPARE_SGIX) {
        arbName = GL_TEXTURE_COMPARE_MODE_ARB;
        arbValue = value ? GL_COMPARE_R_TO_TEXTURE_ARB : GL_NONE;
        return true;
    }
    if (name == GL_TEXTURE_COMPARE_OPERATOR_SGIX) {
        arbName = GL_TEXTURE_COMPARE_FUNC_ARB;
        // An operator other than the two SGIX ones gives -1, which the callers turn into
        // GL_INVALID_ENUM; the name is still reported as translated.
        arbValue = value == GL_TEXTURE_GEQUAL_R_SGIX ? GL_GEQUAL
                   : value == GL_TEXTURE_LEQUAL_R_SGIX ? GL_LEQUAL
                                                       : -1;
        return true;
    }
    return false;
}

// Enables that change what the combiner program reads.
bool ChangesCombinerInputs(GLenum cap)
{
    // Each of these changes the texture targets or fog mode in CQorCombinerState::SUse, so the
    // emulated combiner program may need remaking.
    return cap == GL_TEXTURE_1D || cap == GL_TEXTURE_2D || cap == GL_TEXTURE_3D || cap == GL_TEXTURE_CUBE_MAP_ARB ||
           cap == GL_TEXTURE_RECTANGLE_NV || cap == GL_FOG;
}

} // namespace

// A listed name counts only when it is not hidden, the driver does not report it itself, and its
// Works test passes; names outside the table give false.
bool QorUProvidedExtensionPresent(const char* name)
{
    if (!name)
        return false;
    for (const SProvided& provided : kProvided) {
        // A hidden name is not provided either, though the driver lacks it then.
        if (std::strcmp(name, provided.name) == 0)
            return !QorUExtensionHidden(name) && !QorDriverHasExtension(name) && provided.works();
    }
    return false;
}

const char* QorUProvidedExtensionString()
{
    // One buffer per thread, rebuilt on each call, so the returned pointer stays valid only until
    // this thread calls again; without a current context the string is empty.
    static thread_local std::string names;
    names.clear();
    if (!::glGetString(GL_VERSION))
        return names.c_str();
    for (const SProvided& provided : kProvided) {
        if (QorUProvidedExtensionPresent(provided.name)) {
            names += provided.name;
            names += ' ';
        }
    }
    return names.c_str();
}

GLenum QorGL::glGetError()
{
    CQorGLContext* context = CQorGLContext::Current();
    // Errors raised by the emulation live in the context, which hands them out; with no context
    // the driver's error comes straight through.
    return context ? context->TakeError() : ::glGetError();
}

const GLubyte* QorGL::glGetString(GLenum name)
{
    const GLubyte* driver = ::glGetString(name);
    CQorGLContext* context = CQorGLContext::Current();
    // Only the extension string is rewritten, and only when there is a driver string and a context
    // to keep the result in.
    if (name != GL_EXTENSIONS || !driver || !context)
        return driver;
    std::string list = QorUWithoutHiddenExtensions(reinterpret_cast<const char*>(driver));
    std::string provided = QorUProvidedExtensionString();
    // The provided names follow the filtered driver list, with a space inserted between them when
    // the list does not already end in one.
    if (!provided.empty()) {
        if (!list.empty() && list.back() != ' ')
            list += ' ';
        list += provided;
    }
    // The returned text stays valid until the list changes.
    if (list != context->m_sExtensions)
        context->m_sExtensions = list;
    return reinterpret_cast<const GLubyte*>(context->m_sExtensions.c_str());
}

void QorGL::glEnable(GLenum cap)
{
    // Combiner and weighting caps are kept by the emulation and never reach the driver.
    if (QorEmuCombinersCap(cap, QorCapEnable, nullptr) || QorEmuWeightingCap(cap, QorCapEnable, nullptr))
        return;
    // While a list is compiled the switch is stored in the list instead, so its replay remakes the
    // combiner program.
    if (ChangesCombinerInputs(cap) && QorEmuCombinersRecordSwitch(cap, true))
        return;
    ::glEnable(cap);
    // The driver takes the new state first, then the combiners read the new texture targets and
    // fog.
    if (ChangesCombinerInputs(cap))
        QorEmuCombinersInputsChanged();
}

void QorGL::glDisable(GLenum cap)
{
    if (QorEmuCombinersCap(cap, QorCapDisable, nullptr) || QorEmuWeightingCap(cap, QorCapDisable, nullptr))
        return;
    if (ChangesCombinerInputs(cap) && QorEmuCombinersRecordSwitch(cap, false))
        return;
    ::glDisable(cap);
    if (ChangesCombinerInputs(cap))
        QorEmuCombinersInputsChanged();
}

GLboolean QorGL::glIsEnabled(GLenum cap)
{
    GLboolean result = GL_FALSE;
    // Array range enums are client state, yet glIsEnabled also answers them here, from the same
    // flags glEnableClientState sets.
    if (QorEmuCombinersCap(cap, QorCapQuery, &result) || QorEmuWeightingCap(cap, QorCapQuery, &result) ||
        QorEmuArrayRangeClientState(cap, QorCapQuery, &result))
        return result;
    return ::glIsEnabled(cap);
}

void QorGL::glEnableClientState(GLenum array)
{
    // The first family that owns the array consumes it; only arrays that no family claims reach
    // the driver.
    if (!QorEmuArrayRangeClientState(array, QorCapEnable, nullptr) && !QorEmuVertexProgramClientState(array, true) &&
        !QorEmuWeightingClientState(array, true))
        ::glEnableClientState(array);
}

void QorGL::glDisableClientState(GLenum array)
{
    if (!QorEmuArrayRangeClientState(array, QorCapDisable, nullptr) && !QorEmuVertexProgramClientState(array, false) &&
        !QorEmuWeightingClientState(array, false))
        ::glDisableClientState(array);
}

// All display-list calls go to CQorGLListRecorder rather than straight to the driver.
void QorGL::glNewList(GLuint list, GLenum mode) { CQorGLListRecorder::NewList(list, mode); }
void QorGL::glEndList() { CQorGLListRecorder::EndList(); }
void QorGL::glCallList(GLuint list) { CQorGLListRecorder::CallList(list); }
void QorGL::glCallLists(GLsizei n, GLenum type, const GLvoid* lists) { CQorGLListRecorder::CallLists(n, type, lists); }
void QorGL::glDeleteLists(GLuint list, GLsizei range) { CQorGLListRecorder::DeleteLists(list, range); }

void QorGL::glTexParameteri(GLenum target, GLenum name, GLint value)
{
    GLenum arbName = name;
    GLint arbValue = value;
    // Only a translated name can give a negative value; other names and values pass through
    // unchanged.
    if (TranslateShadowParameter(name, value, arbName, arbValue) && arbValue < 0)
        return QorEmuError(GL_INVALID_ENUM);
    ::glTexParameteri(target, arbName, arbValue);
    // Turning comparison on or off can change whether a unit counts as Shadow2D among the combiner
    // inputs.
    if (arbName == GL_TEXTURE_COMPARE_MODE_ARB)
        QorEmuCombinersInputsChanged();
}

void QorGL::glTexParameterf(GLenum target, GLenum name, GLfloat value)
{
    GLenum arbName = name;
    GLint arbValue = 0;
    // The float is truncated before translation; example: 0.5 gives 0 and turns comparison off.
    if (!TranslateShadowParameter(name, GLint(value), arbName, arbValue))
        return ::glTexParameterf(target, name, value);
    if (arbValue < 0)
        return QorEmuError(GL_INVALID_ENUM);
    ::glTexParameteri(target, arbName, arbValue);
    if (arbName == GL_TEXTURE_COMPARE_MODE_ARB)
        QorEmuCombinersInputsChanged();
}

void QorGL::glTexParameteriv(GLenum target, GLenum name, const GLint* values)
{
    // Only the first value is used for these names, and it goes through the intercepted
    // glTexParameteri so that the translation applies.
    if (values && (name == GL_TEXTURE_COMPARE_SGIX || name == GL_TEXTURE_COMPARE_OPERATOR_SGIX))
        return QorGL::glTexParameteri(target, name, values[0]);
    ::glTexParameteriv(target, name, values);
}

void QorGL::glTexParameterfv(GLenum target, GLenum name, const GLfloat* values)
{
    if (values && (name == GL_TEXTURE_COMPARE_SGIX || name == GL_TEXTURE_COMPARE_OPERATOR_SGIX))
        return QorGL::glTexParameterf(target, name, values[0]);
    ::glTexParameterfv(target, name, values);
}
