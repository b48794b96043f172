// Bark table: names in resource order, textures filled at start-up.
#include "BarkTextures.h"

#include "ResourceImages.h"

#include <QorWin32.h>

namespace {

// Row i is made from image 178 + i in LoadBarkTextures, so the names must stay in the images'
// order.
const char* const kBarkNames[kQorBarkCount] = {
    "TulipBark.tga",        "Azaleabark.tga",      "Carolinabuckthornbark.tga", "Crepemyrtlebark.tga",
    "Douglasfirbark.tga",   "Oakbark-full.tga",    "Pinebark.tga",              "Sourwoodbark.tga",
    "Sprucebark.tga",       "Sugarmaplebark.tga",
};
const unsigned kFirstBarkResource = 178;
unsigned g_nBarkTextures[kQorBarkCount] = {};

} // namespace

const char* QorBarkFileName(int row)
{
    // Rows outside 0..9 give null instead of reading past the table.
    return row >= 0 && row < kQorBarkCount ? kBarkNames[row] : nullptr;
}

void LoadBarkTextures()
{
    // Every row is overwritten, so this replaces any textures set earlier with QorSetBarkTexture.
    for (int row = 0; row < kQorBarkCount; ++row)
        g_nBarkTextures[row] = LoadResourceTexture(kFirstBarkResource + static_cast<unsigned>(row));
}

void QorSetBarkTexture(int row, unsigned texture)
{
    if (row >= 0 && row < kQorBarkCount)
        g_nBarkTextures[row] = texture;
}

unsigned BarkTextureFor(const std::string& name)
{
    // _strcmpi ignores case, so "oakbark-full.tga" matches row 5; a row whose texture was never
    // loaded still matches and gives 0.
    for (int row = 0; row < kQorBarkCount; ++row)
        if (_strcmpi(name.c_str(), kBarkNames[row]) == 0)
            return g_nBarkTextures[row];
    return 0;
}
