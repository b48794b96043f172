// The sun (or moon) sprite and the lens flares. Calls only, yet.
#ifndef QOR_LENS_FLARE_H
#define QOR_LENS_FLARE_H

#include <string>

class CLensFlare {
public:
    void LoadSunSprites(const std::string& sun, float sunHalfSize, const std::string& moon, float moonHalfSize);
    void LoadTextures(const std::string& folder);
    void DrawSun();
    void Draw();

    bool m_bSun = true;
    bool m_bSpritesLoaded = false;
};

#endif
