// The sun (or moon) sprite drawn with the sky, and after the scene the white
// glare over the window and eight flare elements along the line from the sun
// through the window centre.
#ifndef QOR_LENS_FLARE_H
#define QOR_LENS_FLARE_H

#include <Vec.h>

#include <string>
#include <vector>

// What the frame tells the flares each frame.
struct SFlareState {
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bSunVisible = false;
    CVec m_vSunPixels{0.0f, 0.0f};    // window pixels
    CVec m_vSunFractions{0.0f, 0.0f}; // of the window
    float m_fGlare = 0.0f;            // 0 to 1
};

class CLensFlare {
public:
    struct SFlare {
        unsigned m_nTexture;
        float m_fPosition;
        float m_fHalfSize;
        CVec m_vColour;
    };

    static SFlareState& State();

    // Each sprite made a texture; a failing image prints its text and leaves
    // the rest unloaded.
    void LoadSunSprites(const std::string& sun, float sunHalfSize, const std::string& moon, float moonHalfSize);
    // The flare elements from the folder; an image that fails is reported
    // and its element drawn untextured.
    void LoadTextures(const std::string& folder);
    // The sun sprite (or the moon's) at the sun's window place; lighting and
    // depth test stay off, 2-D texturing on.
    void DrawSun();
    // Glare and flares, while the sun is visible and the glare not 0.
    void Draw();

    bool m_bSun = true;
    unsigned m_nSpriteTexture[2] = {0, 0};
    float m_fSpriteSize[2] = {0.0f, 0.0f};
    std::vector<SFlare> m_vFlares;
    bool m_bSpritesLoaded = false;
};

#endif
