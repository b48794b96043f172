// Shadow-map layer: depth textures copied from the frame buffer, texture
// coordinate generation from the light's matrices, and the fourteen combiner
// lists compiled through nvparse.
#include "ShadowMapWindow.h"

#include "ShadowCombinerTexts.h"

#include <NvParse.h>
#include <QorOpenGLExtensions.h>

#include <cstdio>
#include <string>

namespace {

// Clip coordinates to [0, 1].
const double kBias[16] = {0.5, 0, 0, 0, 0, 0.5, 0, 0, 0, 0, 0.5, 0, 0.5, 0.5, 0.5, 1};

} // namespace

void MultiplyMatrix4d(double out[16], const double a[16], const double b[16])
{
    // The product is built in a separate array and copied out at the end, so out may be the same
    // array as a or b; SetShadowTexGen relies on this.
    double result[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            // Matrices are column-major, so element (row r, column c) is at c*4+r, and this sums
            // row r of a times column c of b.
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + r] * b[c * 4 + k];
            result[c * 4 + r] = sum;
        }
    CopyMatrix4d(out, result);
}

void CopyMatrix4d(double out[16], const double in[16])
{
    for (int i = 0; i < 16; ++i)
        out[i] = in[i];
}

CShadowMapWindow::CShadowMapWindow()
    : m_vLightDirection(-62605.117f, -205660.906f, 80129.047f), m_nDepthFormat(GL_DEPTH_COMPONENT16_ARB)
{
    // The direction is stored as a unit vector. The default depth format holds until
    // InitShadowMaps checks the frame buffer.
    m_vLightDirection.Normalize();
}

void CShadowMapWindow::SetShadowMapSizes(int map0, int map1)
{
    m_nMapSize0 = map0;
    m_nMapSize1 = map1;
}

void CShadowMapWindow::InitShadowMaps(bool churchAnimated)
{
    m_bChurchAnimated = churchAnimated;
    m_bMapsInitialised = true;
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    // The maps are copied from the window's depth buffer, so the texture format follows it: 24
    // bits or more gives a 24-bit texture, and anything less gives 16 bits.
    m_nDepthFormat = bits >= 24 ? GL_DEPTH_COMPONENT24_ARB : GL_DEPTH_COMPONENT16_ARB;
    // Only names and parameters are made here; the storage comes with the first copy in
    // CopyShadowTexture.
    m_nDepthTextures[0] = CreateShadowTexture();
    m_nDepthTextures[1] = CreateShadowTexture();
    BuildCombinerLists();
}

void CShadowMapWindow::BuildCombinerLists()
{
    for (int list = 0; list < kCombinerLists; ++list) {
        m_nCombinerLists[list] = glGenLists(1);
        glNewList(m_nCombinerLists[list], GL_COMPILE);
        // Each list bakes in the current m_fShadowDarkness as the text's constant, which is why a
        // change of darkness needs RebuildCombinerLists.
        CompileCombinerList(CShadowCombinerTexts::Text(list), CShadowCombinerTexts::Const0(list, m_fShadowDarkness));
        glEndList();
    }
    // The list compilation leaves the combiners on; nothing is drawn yet.
    glDisable(GL_REGISTER_COMBINERS_NV);
    // The flag is set after a rebuild too, so the next map copy allocates the textures anew
    // instead of updating them.
    m_bTexturesNotAllocated = true;
}

void CShadowMapWindow::RebuildCombinerLists()
{
    // The season set-up of the first paint comes before the extensions are
    // loaded; InitShadowMaps builds the lists then.
    if (!m_bMapsInitialised)
        return;
    // Each old list is freed and its slot set to zero before the rebuild; CallCombinerList skips
    // any slot that stays 0.
    for (GLuint& list : m_nCombinerLists) {
        if (list != 0)
            glDeleteLists(list, 1);
        list = 0;
    }
    BuildCombinerLists();
}

void CShadowMapWindow::CompileCombinerList(const char* text, float const0)
{
    // A null text leaves the open list empty, so calling that list later changes nothing.
    if (text == nullptr)
        return;
    const std::string composed = CShadowCombinerTexts::ComposeText(text, const0);
    nvparse(composed.c_str());
    // nvparse_errors gives a null-terminated array of messages.
    for (const char* const* error = nvparse_errors(); error != nullptr && *error != nullptr; ++error)
        std::printf("NVPARSE: %s\n", *error);
    // Enabling the combiners is recorded in the list, so calling the list also switches them on.
    glEnable(GL_REGISTER_COMBINERS_NV);
}

void CShadowMapWindow::RenderShadowMap(bool notNight)
{
    // The schedule decides which maps are due this frame. When none is due, no GL state is
    // touched.
    const SShadowRefresh refresh =
        m_Schedule.Next(notNight, m_bTexturesNotAllocated, m_nMapSize0, m_nMapSize1, m_bChurchAnimated);
    if (!refresh.Any())
        return;

    // Only depth is written while the maps are drawn; the colour buffer is left as it is.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Depth values are pushed back so that a lit surface is not shadowed by its own depth when the
    // comparison is made later.
    glPolygonOffset(2.0f, 4.0f);

    if (refresh.m_bMap0) {
        glViewport(0, 0, m_nMapSize0, m_nMapSize0);
        glClear(GL_DEPTH_BUFFER_BIT);
        SetShadowView0();
        RenderShadowCasters0(true);
        // Each map is rendered into the lower-left square of the frame buffer at its own size. It
        // is copied to its depth texture before the next map reuses the buffer.
        CopyShadowTexture(GL_TEXTURE_2D, m_nDepthTextures[0], m_nMapSize0);
        ++m_nMapsDrawn[0];
    }
    if (refresh.m_bMap1) {
        glViewport(0, 0, m_nMapSize1, m_nMapSize1);
        glClear(GL_DEPTH_BUFFER_BIT);
        SetShadowView1();
        RenderShadowCasters1();
        CopyShadowTexture(GL_TEXTURE_2D, m_nDepthTextures[1], m_nMapSize1);
        ++m_nMapsDrawn[1];
    }

    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_LIGHTING);
    glEnable(GL_ALPHA_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The full window viewport is set again for the picture.
    glViewport(0, 0, GetClientWidth(), GetClientHeight());
    // The flag is cleared after any refresh, so later copies only update the existing texture
    // storage.
    m_bTexturesNotAllocated = false;
}

GLuint CShadowMapWindow::CreateShadowTexture()
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With the depth comparison on, a lookup returns the result of r <= stored depth instead of
    // the depth itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_SGIX, GL_TRUE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_OPERATOR_SGIX, GL_TEXTURE_LEQUAL_R_SGIX);
    return texture;
}

void CShadowMapWindow::CopyShadowTexture(GLenum target, GLuint texture, int size)
{
    glBindTexture(target, texture);
    // The first copy allocates storage in m_nDepthFormat; later copies overwrite the same size in
    // place.
    if (m_bTexturesNotAllocated)
        glCopyTexImage2D(target, 0, m_nDepthFormat, 0, 0, size, size, 0);
    else
        glCopyTexSubImage2D(target, 0, 0, 0, 0, 0, size, size);
}

void CShadowMapWindow::SetShadowTexGen(const double view[16], const double projection[16])
{
    double product[16];
    CopyMatrix4d(product, kBias);
    // The product is bias x projection x view. A point at clip x of -1 maps to 0, and one at clip
    // x of 1 maps to 1.
    MultiplyMatrix4d(product, product, projection);
    MultiplyMatrix4d(product, product, view);
    // S, Q, T, R: rows 0, 3, 1, 2, and constants c[90 + row].
    const GLenum coordinates[4] = {GL_S, GL_Q, GL_T, GL_R};
    // Row 3 carries w. Each plane is read as row r of the column-major product.
    const int rows[4] = {0, 3, 1, 2};
    for (int k = 0; k < 4; ++k) {
        const int r = rows[k];
        const GLfloat plane[4] = {static_cast<GLfloat>(product[r]), static_cast<GLfloat>(product[4 + r]),
                                  static_cast<GLfloat>(product[8 + r]), static_cast<GLfloat>(product[12 + r])};
        glTexGenfv(coordinates[k], GL_EYE_PLANE, plane);
        GLfloat eyePlane[4] = {0, 0, 0, 0};
        // The plane is read back after glTexGenfv because OpenGL stores eye planes multiplied by
        // the inverse of the modelview matrix current at that moment. The vertex programs get that
        // same stored plane.
        glGetTexGenfv(coordinates[k], GL_EYE_PLANE, eyePlane);
        if (glProgramParameter4fvNV != nullptr)
            glProgramParameter4fvNV(GL_VERTEX_PROGRAM_NV, static_cast<GLuint>(90 + r), eyePlane);
    }
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
    glEnable(GL_TEXTURE_GEN_R);
    glEnable(GL_TEXTURE_GEN_Q);
}

void CShadowMapWindow::DisableTexGen()
{
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
    glDisable(GL_TEXTURE_GEN_R);
    glDisable(GL_TEXTURE_GEN_Q);
}

void CShadowMapWindow::ApplyShadowMap(int map, int list, GLuint extraTexture)
{
    // Map 1 uses light 1 except with list 6, which takes the texture and matrices of map 0.
    const int light = (map == 1 && list != 6) ? 1 : 0;
    glActiveTextureARB(GL_TEXTURE3_ARB);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_nDepthTextures[light]);
    SetShadowTexGen(light == 0 ? m_dLightView0 : m_dLightView1,
                    light == 0 ? m_dLightProjection0 : m_dLightProjection1);
    if (extraTexture != 0) {
        glActiveTextureARB(GL_TEXTURE2_ARB);
        glDisable(GL_TEXTURE_CUBE_MAP_ARB);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, extraTexture);
        // The extra texture is always projected from light 0, whichever map was chosen.
        SetShadowTexGen(m_dLightView0, m_dLightProjection0);
    }
    // Unit 0 is made active again before the list is called, so later texture calls go to the base
    // unit.
    glActiveTextureARB(GL_TEXTURE0_ARB);
    CallCombinerList(list);
}

void CShadowMapWindow::CallCombinerList(int list)
{
    // Indexes out of range and lists never built are ignored.
    if (list >= 0 && list < kCombinerLists && m_nCombinerLists[list] != 0)
        glCallList(m_nCombinerLists[list]);
}

void CShadowMapWindow::DisableCombiners() { glDisable(GL_REGISTER_COMBINERS_NV); }

void CShadowMapWindow::DisableShadowTexturing()
{
    DisableCombiners();
    // Units 3, 2 and 1 lose 2-D texturing and texture generation, and unit 0 is left active at the
    // end.
    for (GLenum unit : {GL_TEXTURE3_ARB, GL_TEXTURE2_ARB, GL_TEXTURE1_ARB}) {
        glActiveTextureARB(unit);
        glDisable(GL_TEXTURE_2D);
        DisableTexGen();
    }
    glActiveTextureARB(GL_TEXTURE0_ARB);
}
