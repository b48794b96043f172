// The preview scene's lights and background squares.
#include "MaterialPreviewScene.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace {

// Positions with w = 1 are point lights, placed in eye space because the model-view is the
// identity when they are set.
const GLfloat kLeft[4] = {-4.0f, 3.3f, 4.0f, 1.0f};
const GLfloat kRight[4] = {4.0f, 3.3f, 4.0f, 1.0f};
const GLfloat kTop[4] = {0.0f, 3.3f, 4.0f, 1.0f};
const GLfloat kBottom[4] = {0.0f, -3.3f, 4.0f, 1.0f};

// Diffuse and specular get the same colour; ambient is set separately and only on light 0.
void Light(GLenum light, const GLfloat* position, const GLfloat* colour)
{
    glLightfv(light, GL_POSITION, position);
    glLightfv(light, GL_DIFFUSE, colour);
    glLightfv(light, GL_SPECULAR, colour);
}

void Ambient(float level)
{
    const GLfloat ambient[4] = {level, level, level, 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
}

void Grey(float level)
{
    glColor4f(level, level, level, 1.0f);
}

} // namespace

void QorSetupMaterialPreviewLights(int lightsMode)
{
    // One glPopAttrib by the caller undoes every enable changed here; the blend function and the
    // light parameters are not part of this bit and stay set.
    glPushAttrib(GL_ENABLE_BIT);
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // An unknown mode returns with lighting enabled but with every light left as the previous call
    // set it.
    if (lightsMode < QOR_LIGHTS_BRIGHT || lightsMode > QOR_LIGHTS_SINGLE)
        return;
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
    const GLfloat bright[4] = {0.92f, 0.92f, 0.92f, 1.0f};
    const GLfloat dim[4] = {0.3f, 0.3f, 0.3f, 1.0f};
    const GLfloat red[4] = {0.92f, 0.0f, 0.0f, 1.0f};
    const GLfloat green[4] = {0.0f, 0.92f, 0.0f, 1.0f};
    const GLfloat blue[4] = {0.0f, 0.0f, 0.92f, 1.0f};
    switch (lightsMode) {
    case QOR_LIGHTS_BRIGHT:
    case QOR_LIGHTS_DIM: {
        const GLfloat* colour = lightsMode == QOR_LIGHTS_BRIGHT ? bright : dim;
        Light(GL_LIGHT0, kLeft, colour);
        Light(GL_LIGHT1, kRight, colour);
        // For example, Bright gives light 0 an ambient of 0.15 and Dim gives 0.05.
        Ambient(lightsMode == QOR_LIGHTS_BRIGHT ? 0.15f : 0.05f);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHT1);
        // Each mode sets all three lights on or off, so lights left on by an earlier mode do not
        // linger.
        glDisable(GL_LIGHT2);
        break;
    }
    case QOR_LIGHTS_COLORED:
        Light(GL_LIGHT0, kLeft, red);
        Light(GL_LIGHT1, kRight, blue);
        Light(GL_LIGHT2, kBottom, green);
        Ambient(0.15f);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHT1);
        glEnable(GL_LIGHT2);
        break;
    // Only QOR_LIGHTS_SINGLE reaches here, because other values returned above.
    default:
        Light(GL_LIGHT0, kTop, bright);
        Ambient(0.15f);
        glEnable(GL_LIGHT0);
        glDisable(GL_LIGHT1);
        glDisable(GL_LIGHT2);
        break;
    }
}

void QorDrawMaterialPreviewBackground(int backgroundMode, float xScale)
{
    // With lighting off, glColor4f sets the greys directly; lighting is switched back on at the
    // end.
    glDisable(GL_LIGHTING);
    glPushMatrix();
    // An xScale of 2.0, for example, stretches the square to -1..1 across.
    glScalef(xScale, 1.0f, 1.0f);
    switch (backgroundMode) {
    case QOR_BACKGROUND_STANDARD:
        // Four triangles meeting at the centre, lit from above.
        glBegin(GL_TRIANGLE_STRIP);
        // Bottom 0.15, right 0.3, top 0.5, left 0.3.
        Grey(0.15f);
        glVertex2f(-0.5f, -0.5f);
        glVertex2f(0.5f, -0.5f);
        glVertex2f(0.0f, 0.0f);
        glEnd();
        glBegin(GL_TRIANGLE_STRIP);
        Grey(0.3f);
        glVertex2f(0.5f, -0.5f);
        glVertex2f(0.5f, 0.5f);
        glVertex2f(0.0f, 0.0f);
        glEnd();
        glBegin(GL_TRIANGLE_STRIP);
        Grey(0.5f);
        glVertex2f(0.5f, 0.5f);
        glVertex2f(-0.5f, 0.5f);
        glVertex2f(0.0f, 0.0f);
        glEnd();
        glBegin(GL_TRIANGLE_STRIP);
        Grey(0.3f);
        glVertex2f(-0.5f, 0.5f);
        glVertex2f(-0.5f, -0.5f);
        glVertex2f(0.0f, 0.0f);
        glEnd();
        break;
    case QOR_BACKGROUND_BLACK:
    case QOR_BACKGROUND_GREY:
    case QOR_BACKGROUND_WHITE:
        // 0.0 for Black, 0.5 for Grey and 1.0 for White fill the whole square.
        Grey(backgroundMode == QOR_BACKGROUND_BLACK ? 0.0f : backgroundMode == QOR_BACKGROUND_GREY ? 0.5f : 1.0f);
        glBegin(GL_TRIANGLE_STRIP);
        glVertex2f(-0.5f, -0.5f);
        glVertex2f(0.5f, -0.5f);
        glVertex2f(-0.5f, 0.5f);
        glVertex2f(0.5f, 0.5f);
        glEnd();
        break;
    default:
        break;
    }
    glPopMatrix();
    glEnable(GL_LIGHTING);
}

unsigned int QorMakePreviewSphereList()
{
    // glGenLists returns 0 when no list can be made, and that 0 is returned to the caller.
    GLuint list = glGenLists(1);
    if (list == 0)
        return 0;
    GLUquadric* quadric = gluNewQuadric();
    // GL_COMPILE records the sphere without drawing it.
    glNewList(list, GL_COMPILE);
    // If no quadric could be made, the list is still closed and returned, but empty.
    if (quadric)
        gluSphere(quadric, 0.5, 30, 30);
    glEndList();
    if (quadric)
        gluDeleteQuadric(quadric);
    return list;
}
