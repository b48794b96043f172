// Vertex weights as vertex attribute 1, where vertex programs read them (the
// weight register). The fixed-function blend of two modelview matrices is not
// provided: enabling it only sets the flag.
#include "QorEmuHooks.h"

namespace {

// Set by QorEmuInstallWeighting. While it is false, both handlers below return false and leave the
// cap or array unhandled here.
bool g_bEmulated = false;

struct SState {
    // Per-context enable flag. Only QorEmuWeightingCap reads or writes it.
    bool weighting = false;
};

void APIENTRY Weightf(GLfloat weight)
{
    // Attribute 1 receives (weight, 0, 0, 1). For example, Weightf(0.25f) gives x 0.25 and w 1.
    QorGLDriver().VertexAttrib4fARB(1, weight, 0.0f, 0.0f, 1.0f);
}

void APIENTRY Weightfv(const GLfloat* weight)
{
    Weightf(weight[0]);
}

void APIENTRY WeightPointer(GLint size, GLenum type, GLsizei stride, const void* pointer)
{
    // Size is checked before type, so size 2 with GL_SHORT reports GL_INVALID_VALUE, not
    // GL_INVALID_ENUM.
    if (size != 1 || stride < 0)
        return QorEmuError(GL_INVALID_VALUE);
    if (type != GL_FLOAT)
        return QorEmuError(GL_INVALID_ENUM);
    QorGLDriver().VertexAttribPointerARB(1, 1, type, GL_FALSE, stride, pointer);
}

} // namespace

bool QorEmuWeightingCap(GLenum cap, EQorCapAction action, GLboolean* result)
{
    if (!g_bEmulated || cap != GL_VERTEX_WEIGHTING_EXT)
        return false;
    CQorGLContext* context = CQorGLContext::Current();
    // With no current context the cap is still claimed, but nothing is stored and *result is left
    // unwritten.
    if (!context)
        return true;
    SState& state = context->Family<SState>(CQorGLContext::Weighting);
    if (action == QorCapQuery)
        *result = state.weighting ? GL_TRUE : GL_FALSE;
    else
        state.weighting = action == QorCapEnable;
    return true;
}

bool QorEmuWeightingClientState(GLenum array, bool enable)
{
    if (!g_bEmulated || array != GL_VERTEX_WEIGHT_ARRAY_EXT)
        return false;
    if (enable)
        QorGLDriver().EnableVertexAttribArrayARB(1);
    else
        QorGLDriver().DisableVertexAttribArrayARB(1);
    return true;
}

bool QorEmuWeightingWorks()
{
    // The hooks feed attribute 1 through ARB vertex attribute calls.
    return QorDriverHasExtension("GL_ARB_vertex_program");
}

void QorEmuInstallWeighting(bool on)
{
    g_bEmulated = on;
    QOR_EMU_SET(glVertexWeightfEXT, Weightf)
    QOR_EMU_SET(glVertexWeightfvEXT, Weightfv)
    QOR_EMU_SET(glVertexWeightPointerEXT, WeightPointer)
}
