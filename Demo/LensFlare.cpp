// Sun sprite, glare and flare elements in window coordinates.
#include "LensFlare.h"

#include "FlareLayout.h"

#include <QorImage.h>
#include <QorOpenGLExtensions.h>

#include <exception>
#include <iostream>

namespace {

// Builds a texture with linear magnification and trilinear mipmapped minification. Both callers
// wrap the call in a catch for std::exception.
unsigned MakeSpriteTexture(const std::string& file)
{
    CQorImage image(file);
    return image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
}

} // namespace

// A single shared instance is created on first use. The frame and the drawing code therefore see
// the same values no matter which CLensFlare they hold.
SFlareState& CLensFlare::State()
{
    static SFlareState s_State;
    return s_State;
}

void CLensFlare::LoadSunSprites(const std::string& sun, float sunHalfSize, const std::string& moon,
                                float moonHalfSize)
{
    // The flag is set before the attempt, so it records that loading was tried, not that it
    // worked. If the sun fails, the moon is not tried.
    m_bSpritesLoaded = true;
    m_fSpriteSize[0] = sunHalfSize;
    m_fSpriteSize[1] = moonHalfSize;
    try {
        m_nSpriteTexture[0] = MakeSpriteTexture(sun);
        m_nSpriteTexture[1] = MakeSpriteTexture(moon);
    } catch (const std::exception& error) {
        std::cerr << error.what() << std::endl;
    }
}

void CLensFlare::LoadTextures(const std::string& folder)
{
    // The layout table ends at the first element with an empty file name. The folder is joined
    // with no separator added, so it must end with its own.
    for (const SFlareElement* element = CFlareLayout::kTable; element->m_pFile[0] != '\0'; ++element) {
        // A texture of 0 remains when loading fails. The element is still appended, so the flares
        // keep the table's order. Each call appends, so loading twice draws every element twice.
        SFlare flare = {0, element->m_fPosition, element->m_fHalfSize,
                        CVec(element->m_fColour[0], element->m_fColour[1], element->m_fColour[2],
                             element->m_fColour[3])};
        try {
            flare.m_nTexture = MakeSpriteTexture(folder + element->m_pFile);
        } catch (const std::exception& error) {
            std::cerr << error.what() << std::endl;
        }
        m_vFlares.push_back(flare);
    }
}

// The projection is a unit square, so the sun's window fractions place the sprite directly. Both
// matrices are pushed and popped, which leaves the scene's projection as it was.
void CLensFlare::DrawSun()
{
    const SFlareState& state = State();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_FLAT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glTranslatef(state.m_vSunFractions.x, state.m_vSunFractions.y, 0.0f);
    // m_bSun picks the texture and size: index 0 is the sun, index 1 the moon.
    const int sprite = m_bSun ? 0 : 1;
    const float s = m_fSpriteSize[sprite];
    // The vertical half-size is scaled by width over height so the sprite is square in pixels.
    // With s 0.05 in a 1024×768 window, s*k is about 0.0667, and both half-sides come to 51.2
    // pixels. A zero height uses k 1.
    const float k = state.m_nHeight > 0 ? static_cast<float>(state.m_nWidth) / static_cast<float>(state.m_nHeight)
                                        : 1.0f;
    glBindTexture(GL_TEXTURE_2D, m_nSpriteTexture[sprite]);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_TRIANGLE_STRIP);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-s, -s * k);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-s, s * k);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(s, -s * k);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(s, s * k);
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    // Shading and culling are restored here; blending is not touched.
    glShadeModel(GL_SMOOTH);
    glEnable(GL_CULL_FACE);
}

// Unlike DrawSun, both matrices are replaced without being pushed, so whatever is drawn next needs
// its own projection.
void CLensFlare::Draw()
{
    const SFlareState& state = State();
    const float glare = state.m_fGlare;
    // Returns before any GL state changes when the layout says nothing shows.
    if (!CFlareLayout::Shows(state.m_bSunVisible, glare))
        return;
    const float width = static_cast<float>(state.m_nWidth);
    const float height = static_cast<float>(state.m_nHeight);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // A white quad over the whole window, with alpha equal to the glare, blended with whatever
    // blend function was current on entry.
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, glare);
    glBegin(GL_TRIANGLE_STRIP);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(0.0f, height);
    glVertex2f(width, 0.0f);
    glVertex2f(width, height);
    glEnd();

    glEnable(GL_TEXTURE_2D);
    // Additive blending makes each flare brighten what lies under it, by its colour times its
    // alpha times the glare.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (const SFlare& flare : m_vFlares) {
        // Only the position and half-size matter to Place here, so the name and colour are left
        // blank.
        SFlareElement element = {"", flare.m_fPosition, flare.m_fHalfSize, {0, 0, 0, 0}};
        const SFlareQuad quad =
            CFlareLayout::Place(element, state.m_vSunPixels.x, state.m_vSunPixels.y, state.m_nWidth, state.m_nHeight);
        glBindTexture(GL_TEXTURE_2D, flare.m_nTexture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glColor4f(flare.m_vColour.x, flare.m_vColour.y, flare.m_vColour.z, flare.m_vColour.w * glare);
        glBegin(GL_POLYGON);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2i(quad.m_nLeft, quad.m_nBottom);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2i(quad.m_nRight, quad.m_nBottom);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2i(quad.m_nRight, quad.m_nTop);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2i(quad.m_nLeft, quad.m_nTop);
        glEnd();
    }
    // Ordinary alpha blending is restored, and blending itself stays enabled.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_TEXTURE_2D);
}
