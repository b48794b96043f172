// Lens-flare calls, doing nothing yet.
#include "LensFlare.h"

void CLensFlare::LoadSunSprites(const std::string&, float, const std::string&, float) { m_bSpritesLoaded = true; }
void CLensFlare::LoadTextures(const std::string&) {}
void CLensFlare::DrawSun() {}
void CLensFlare::Draw() {}
