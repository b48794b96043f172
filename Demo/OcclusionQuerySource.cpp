// The driver's occlusion queries (NV_occlusion_query, emulated where Mesa
// lacks it): the box of an object drawn without colour, depth writes or
// textures inside a query whose count is read one test later.
#include "CulledObject.h"

#include "DemoShared.h"

#include <QorOpenGLExtensions.h>

#include <climits>

namespace {

class CGLOcclusionQuerySource : public CQorOcclusionQuerySource {
public:
    bool IsAvailable() const override
    {
        return glGenOcclusionQueriesNV != nullptr && glBeginOcclusionQueryNV != nullptr &&
               glGetOcclusionQueryuivNV != nullptr;
    }

    int Issue(const float min[3], const float max[3], unsigned& query, bool tree) override
    {
        const bool suspendProgram = tree && QorDemoShared().m_bWindyBranches;
        if (suspendProgram)
            glDisable(GL_VERTEX_PROGRAM_NV);
        int previous = INT_MAX;
        if (query != 0) {
            GLuint count = 0;
            glGetOcclusionQueryuivNV(query, GL_PIXEL_COUNT_NV, &count);
            previous = count > static_cast<GLuint>(INT_MAX) ? INT_MAX : static_cast<int>(count);
        } else {
            glGenOcclusionQueriesNV(1, &query);
        }
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_ALPHA_TEST);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        glCullFace(GL_FRONT);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBeginOcclusionQueryNV(query);
        DrawBox(min, max);
        glEndOcclusionQueryNV();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glCullFace(GL_BACK);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_ALPHA_TEST);
        if (suspendProgram)
            glEnable(GL_VERTEX_PROGRAM_NV);
        return previous;
    }

private:
    static void DrawBox(const float a[3], const float b[3])
    {
        glBegin(GL_QUADS);
        // -z, +z
        glVertex3f(a[0], a[1], a[2]); glVertex3f(a[0], b[1], a[2]);
        glVertex3f(b[0], b[1], a[2]); glVertex3f(b[0], a[1], a[2]);
        glVertex3f(a[0], a[1], b[2]); glVertex3f(b[0], a[1], b[2]);
        glVertex3f(b[0], b[1], b[2]); glVertex3f(a[0], b[1], b[2]);
        // -x, +x
        glVertex3f(a[0], a[1], a[2]); glVertex3f(a[0], a[1], b[2]);
        glVertex3f(a[0], b[1], b[2]); glVertex3f(a[0], b[1], a[2]);
        glVertex3f(b[0], a[1], a[2]); glVertex3f(b[0], b[1], a[2]);
        glVertex3f(b[0], b[1], b[2]); glVertex3f(b[0], a[1], b[2]);
        // -y, +y
        glVertex3f(a[0], a[1], a[2]); glVertex3f(b[0], a[1], a[2]);
        glVertex3f(b[0], a[1], b[2]); glVertex3f(a[0], a[1], b[2]);
        glVertex3f(a[0], b[1], a[2]); glVertex3f(a[0], b[1], b[2]);
        glVertex3f(b[0], b[1], b[2]); glVertex3f(b[0], b[1], a[2]);
        glEnd();
    }
};

} // namespace

CQorOcclusionQuerySource* QorDefaultOcclusionQuerySource()
{
    static CGLOcclusionQuerySource s_Source;
    return &s_Source;
}
