// The material's OpenGL loading on the headless context, read back with
// glGetMaterial: all four colours on both faces, and the shininess 1470.36 of
// one preset passed on unchanged, which OpenGL refuses.
#include "QorMaterial.h"
#include "TestGLContext.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

void ExpectMaterial(GLenum face, GLenum name, const CVec& colour)
{
    GLfloat value[4] = {-1, -1, -1, -1};
    glGetMaterialfv(face, name, value);
    // OpenGL keeps material colours as floats: exact.
    EXPECT_EQ(value[0], colour.x) << face << " " << name;
    EXPECT_EQ(value[1], colour.y) << face << " " << name;
    EXPECT_EQ(value[2], colour.z) << face << " " << name;
    EXPECT_EQ(value[3], colour.w) << face << " " << name;
}

float Shininess(GLenum face)
{
    GLfloat value = -1;
    glGetMaterialfv(face, GL_SHININESS, &value);
    return value;
}

} // namespace

TEST(MaterialDrawTest, DrawLoadsBothFaces)
{
    CTestGLContext context;
    QOR_REQUIRE_GL_CONTEXT(context);
    CQorMaterial buildsTheLibrary;
    CQorMaterial material = CQorMaterial::GetPresetMaterial(2, 0);
    material.SetEmissive(CVec(0.25f, 0.5f, 0.75f));
    material.SetShininess(96.0f);
    material.Draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    for (GLenum face : {GL_FRONT, GL_BACK}) {
        ExpectMaterial(face, GL_AMBIENT, material.GetAmbient());
        ExpectMaterial(face, GL_DIFFUSE, material.GetDiffuse());
        ExpectMaterial(face, GL_EMISSION, material.GetEmissive());
        ExpectMaterial(face, GL_SPECULAR, material.GetSpecular());
        EXPECT_EQ(Shininess(face), 96.0f);
    }
}

TEST(MaterialDrawTest, ShininessAbove128IsPassedOnAndRefused)
{
    CTestGLContext context;
    QOR_REQUIRE_GL_CONTEXT(context);
    CQorMaterial before;
    before.SetShininess(30.0f);
    before.Draw();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    CQorMaterial autumn = CQorMaterial::GetPresetMaterial(1, 0);
    ASSERT_EQ(autumn.GetShininess(), 1470.36f);
    autumn.Draw();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_INVALID_VALUE));
    EXPECT_EQ(Shininess(GL_FRONT), 30.0f);
    EXPECT_EQ(Shininess(GL_BACK), 30.0f);
    // The colours before it still arrive.
    ExpectMaterial(GL_FRONT, GL_DIFFUSE, autumn.GetDiffuse());
}
