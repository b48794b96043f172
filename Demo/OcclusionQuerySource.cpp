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
    // Checks that the generate, begin and read entry points are loaded.
    bool IsAvailable() const override
    {
        return glGenOcclusionQueriesNV != nullptr && glBeginOcclusionQueryNV != nullptr &&
               glGetOcclusionQueryuivNV != nullptr;
    }

    // Returns the pixel count of this id's previous query, drawn one test earlier. A new id gives
    // INT_MAX, and counts above INT_MAX are clamped to it.
    int Issue(const float min[3], const float max[3], unsigned& query, bool tree) override
    {
        int previous = INT_MAX;
        if (query != 0) {
            GLuint count = 0;
            glGetOcclusionQueryuivNV(query, GL_PIXEL_COUNT_NV, &count);
            previous = count > static_cast<GLuint>(INT_MAX) ? INT_MAX : static_cast<int>(count);
        } else {
            glGenOcclusionQueriesNV(1, &query);
        }
        // Tree boxes turn the vertex program off while windy branches are on, so the box goes
        // through the fixed-function transform.
        const bool suspendProgram = tree && QorDemoShared().m_bWindyBranches;
        // Within a run the state stays set from one box to the next. When the need for the vertex
        // program changes, the old state is restored before the new one is set.
        if (m_bHeld && suspendProgram != m_bProgramSuspended)
            Settle();
        if (!m_bHeld) {
            if (suspendProgram)
                glDisable(GL_VERTEX_PROGRAM_NV);
            m_bProgramSuspended = suspendProgram;
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_ALPHA_TEST);
            // With no colour and no depth writes the box leaves no trace. Culling front faces
            // draws the back faces, which still cover pixels when the eye is inside the box.
            glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            glDepthMask(GL_FALSE);
            glCullFace(GL_FRONT);
            glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
            m_bHeld = true;
        }
        glBeginOcclusionQueryNV(query);
        DrawBox(min, max);
        glEndOcclusionQueryNV();
        // Outside a run each box restores state at once. Between BeginRun and EndRun the restore
        // waits for EndRun or a change of program need.
        if (!m_bRun)
            Settle();
        return previous;
    }

    void BeginRun() override { m_bRun = true; }

    // Restores fixed values rather than whatever was set before Issue: colour and depth writes on,
    // back-face culling, texturing and alpha test on.
    void Settle() override
    {
        if (!m_bHeld)
            return;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glCullFace(GL_BACK);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_ALPHA_TEST);
        if (m_bProgramSuspended)
            glEnable(GL_VERTEX_PROGRAM_NV);
        m_bHeld = false;
        m_bProgramSuspended = false;
    }

    void EndRun() override
    {
        Settle();
        m_bRun = false;
    }

private:
    bool m_bRun = false;
    bool m_bHeld = false; // the box's state is set and not yet restored
    bool m_bProgramSuspended = false;

    // Six quads spanned by the two opposite corners a and b.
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

// One static source, shared by every caller.
CQorOcclusionQuerySource* QorDefaultOcclusionQuerySource()
{
    static CGLOcclusionQuerySource s_Source;
    return &s_Source;
}
