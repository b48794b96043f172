// Transform track on a context: applying a key multiplies the current matrix.
#include "TransformTrack.h"

#include "TestGLContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// Reads the current modelview matrix into a transform's 16 elements.
CTransform ReadModelview()
{
    CTransform t;
    glGetFloatv(GL_MODELVIEW_MATRIX, t.m_fElements);
    return t;
}

void ExpectNear(const CTransform& expected, const CTransform& actual)
{
    // Products of small exact values; only float rounding differs.
    for (int e = 0; e < 16; ++e)
        EXPECT_NEAR(expected.m_fElements[e], actual.m_fElements[e], 1e-4f) << "element " << e;
}

TEST(TransformTrackGLTest, ApplyMultipliesTheCurrentMatrixByTheKeyOrItsInverse)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);

    CTransform a;
    a.Translate(1.0f, 2.0f, 3.0f);
    CTransform b;
    b.Translate(5.0f, 6.0f, 7.0f);
    b.Rotate(90.0f, 'x');
    // The keys are stored one after another in a flat array, 16 floats each.
    float keys[32];
    for (int e = 0; e < 16; ++e) {
        keys[e] = a.m_fElements[e];
        keys[16 + e] = b.m_fElements[e];
    }
    CTransformTrack track;
    track.Fill(keys, 2);
    track.SetDuration(1.0f);

    CTransform base;
    base.Rotate(30.0f, 'y');
    glMatrixMode(GL_MODELVIEW);

    glLoadMatrixf(base.GetData());
    // With two keys and duration 1, time 1 is the end of the track and gives key b; applying it
    // post-multiplies the loaded matrix.
    track.ApplyAt(1.0f);
    ExpectNear(base * b, ReadModelview());

    glLoadMatrixf(base.GetData());
    // Time 0 gives key a, whose inverse is the translation by (-1, -2, -3).
    track.ApplyInverseAt(0.0f);
    CTransform inverseA;
    inverseA.Translate(-1.0f, -2.0f, -3.0f);
    ExpectNear(base * inverseA, ReadModelview());

    // An empty track leaves the matrix alone.
    CTransformTrack empty;
    glLoadMatrixf(base.GetData());
    empty.ApplyAt(0.5f);
    empty.ApplyInverseAt(0.5f);
    ExpectNear(base, ReadModelview());
    // None of these calls may have left a GL error.
    EXPECT_EQ(static_cast<GLenum>(GL_NO_ERROR), glGetError());
}

} // namespace
