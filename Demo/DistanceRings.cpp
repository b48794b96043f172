// The level-of-detail rings: one closed cylinder of radius 1 and height 2 in
// a display list, scaled to each distance.
#include "DistanceRings.h"

#include "ViewHeading.h"

#include <QorOpenGLExtensions.h>
#include <QorTexture.h>

#include <exception>
#include <iostream>

void CDistanceRings::Init()
{
    // One display list holds the tube, and Draw scales it for each ring, so the geometry is built
    // once per context.
    m_nDisplayList = glGenLists(1);
    glNewList(m_nDisplayList, GL_COMPILE);
    // Both strips start at angle 0. The first sweeps counterclockwise and the second clockwise,
    // each in 20 steps of π/20, so together they close the full circle.
    for (int half = 0; half < 2; ++half) {
        const float direction = half == 0 ? 1.0f : -1.0f;
        float angle = 0.0f;
        float s = 0.0f;
        glBegin(GL_TRIANGLE_STRIP);
        for (int step = 0; step < 21; ++step) {
            const float c = std::cos(angle);
            const float n = std::sin(angle);
            // The s coordinate grows by 3.75 per step, from 0 to 75 over one half. The t
            // coordinate runs from -15 at the bottom edge to 15 at the top.
            glTexCoord2f(s, -15.0f);
            glVertex3f(c, n, -1.0f);
            glTexCoord2f(s, 15.0f);
            glVertex3f(c, n, 1.0f);
            angle += direction * 0.15707964f;
            s += direction * 0.025f * 150.0f;
        }
        glEnd();
    }
    glEndList();
    // If the image is missing or unreadable, the error is printed and m_nTexture stays 0, so Draw
    // binds texture 0.
    try {
        CQorTexture texture(CQorFilename("../Data/DiagLines.png"));
        texture.Bind();
        m_nTexture = texture.GetTextureIndex();
    } catch (const std::exception& error) {
        std::cerr << "../Data/DiagLines.png: " << error.what() << std::endl;
    }
}

void CDistanceRings::Draw(float x, float y, float z, float nearDistance, float farDistance)
{
    GLfloat m[16];
    // The heading is read from the modelview before anything is pushed, so both rings turn with
    // the current view.
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const float heading = ViewHeadingDegrees(m);
    glPushAttrib(GL_ENABLE_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindTexture(GL_TEXTURE_2D, m_nTexture);
    // The far ring is drawn first, in opaque red, and the near ring second, in translucent cyan.
    // The stripe scale is distance times 0.00025, negated for the far ring, so a far distance of
    // 4000 gives -1.
    const struct {
        float m_fDistance, m_fStripes, m_fColour[4];
    } rings[2] = {{farDistance, farDistance * -0.00025f, {0.8f, 0.2f, 0.2f, 1.0f}},
                  {nearDistance, nearDistance * 0.00025f, {0.2f, 0.8f, 0.8f, 0.4f}}};
    for (const auto& ring : rings) {
        glMatrixMode(GL_TEXTURE);
        // The texture matrix is pushed for each ring so that one ring's stripe scale does not
        // carry into the next.
        glPushMatrix();
        glScalef(ring.m_fStripes, 1.0f, 1.0f);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glColor4fv(ring.m_fColour);
        glTranslatef(x, y, z);
        glRotatef(heading, 0.0f, 0.0f, 1.0f);
        // The unit radius becomes the ring's distance, and the height of 2 becomes 4000, from
        // -2000 to 2000.
        glScalef(ring.m_fDistance, ring.m_fDistance, 2000.0f);
        if (m_nDisplayList != 0)
            glCallList(m_nDisplayList);
        glPopMatrix();
        glMatrixMode(GL_TEXTURE);
        glPopMatrix();
    }
    // Later passes multiply the modelview without choosing the mode.
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}
