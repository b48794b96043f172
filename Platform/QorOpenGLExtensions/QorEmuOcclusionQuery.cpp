// Vendor occlusion queries on ARB occlusion queries: the pixel count is the
// number of samples that passed.
#include "QorEmuHooks.h"

#include <set>

namespace {

// Ids whose BeginQuery the driver accepted; IsQuery and the result reads check this set rather
// than the driver's names.
struct SState {
    std::set<GLuint> begun;
};

SState* State()
{
    CQorGLContext* context = CQorGLContext::Current();
    return context ? &context->Family<SState>(CQorGLContext::Occlusion) : nullptr;
}

void APIENTRY GenQueries(GLsizei n, GLuint* ids)
{
    if (n < 0)
        return QorEmuError(GL_INVALID_VALUE);
    // Names come straight from the driver, so a generated name is not a query to IsQuery until it
    // has been begun.
    QorGLDriver().GenQueriesARB(n, ids);
}

void APIENTRY DeleteQueries(GLsizei n, const GLuint* ids)
{
    SState* state = State();
    if (n < 0)
        return QorEmuError(GL_INVALID_VALUE);
    QorGLDriver().DeleteQueriesARB(n, ids);
    // The driver deletes first; the ids then leave the begun set, so IsQuery turns false for them.
    for (GLsizei i = 0; state && ids && i < n; ++i)
        state->begun.erase(ids[i]);
}

GLboolean APIENTRY IsQuery(GLuint id)
{
    SState* state = State();
    return state && state->begun.count(id) ? GL_TRUE : GL_FALSE;
}

void APIENTRY BeginQuery(GLuint id)
{
    SState* state = State();
    CQorGLContext* context = CQorGLContext::Current();
    if (!state || !context)
        return;
    context->HoldDriverErrors();
    // Any driver error after the begin is raised as GL_INVALID_OPERATION, and the id stays out of
    // the begun set.
    QorGLDriver().BeginQueryARB(GL_SAMPLES_PASSED_ARB, id);
    if (::glGetError() != GL_NO_ERROR)
        return context->RaiseError(GL_INVALID_OPERATION);
    state->begun.insert(id);
}

void APIENTRY EndQuery()
{
    QorGLDriver().EndQueryARB(GL_SAMPLES_PASSED_ARB);
}

void APIENTRY GetQueryuiv(GLuint id, GLenum pname, GLuint* params)
{
    SState* state = State();
    if (pname != GL_PIXEL_COUNT_NV && pname != GL_PIXEL_COUNT_AVAILABLE_NV)
        return QorEmuError(GL_INVALID_ENUM);
    if (!params)
        return;
    *params = 0;
    // A name that was generated but never begun holds no result yet.
    if (!state || !state->begun.count(id))
        return QorEmuError(GL_INVALID_OPERATION);
    // The vendor pixel count maps to the ARB samples-passed result, and its availability to the
    // ARB availability flag; params was zeroed first, so a rejected id reads 0.
    QorGLDriver().GetQueryObjectuivARB(
        id, pname == GL_PIXEL_COUNT_NV ? GL_QUERY_RESULT_ARB : GL_QUERY_RESULT_AVAILABLE_ARB, params);
}

void APIENTRY GetQueryiv(GLuint id, GLenum pname, GLint* params)
{
    // Reads through the unsigned form, so both share the same checks and errors, and a failed read
    // gives 0.
    GLuint value = 0;
    GetQueryuiv(id, pname, &value);
    if (params)
        *params = GLint(value);
}

} // namespace

bool QorEmuOcclusionWorks()
{
    // Every call maps onto the ARB entry points, so the driver must report GL_ARB_occlusion_query.
    return QorDriverHasExtension("GL_ARB_occlusion_query");
}

void QorEmuInstallOcclusion(bool on)
{
    QOR_EMU_SET(glGenOcclusionQueriesNV, GenQueries)
    QOR_EMU_SET(glDeleteOcclusionQueriesNV, DeleteQueries)
    QOR_EMU_SET(glIsOcclusionQueryNV, IsQuery)
    QOR_EMU_SET(glBeginOcclusionQueryNV, BeginQuery)
    QOR_EMU_SET(glEndOcclusionQueryNV, EndQuery)
    QOR_EMU_SET(glGetOcclusionQueryivNV, GetQueryiv)
    QOR_EMU_SET(glGetOcclusionQueryuivNV, GetQueryuiv)
}
