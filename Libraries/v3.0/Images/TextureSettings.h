// What the "Texture Settings" dialog does to the default option flags, apart
// from any window: the choices a flag word opens on, and the group-by-group
// changes its OK applies. LoadTextureSettings and SaveTextureSettings keep
// nothing anywhere.
#ifndef QOR_TEXTURE_SETTINGS_H
#define QOR_TEXTURE_SETTINGS_H

#include <cstdint>
#include <string>
#include <vector>

// One choice per radio group (-1: none) and the two check boxes (0 or 1).
struct STextureSettingsChoices {
    int m_nCompression = -1; // 0 none, 1 high, 2 low
    int m_nSize = -1;        // 0 available, 1 1024, 2 512, 3 256, 4 128
    int m_nColorDepth = -1;  // 0 32-bit, 1 16-bit, 2 8-bit
    int m_nScaling = -1;     // 0 up, 1 nearest, 2 down
    int m_nResampling = -1;  // 0 bicubic, 1 bilinear, 2 box, 3 linear, 4 nearest, 5 point, 6 GLU
    int m_bMipmaps = 0;
    int m_bMipmapExtension = 0;
};

// One ModifyDefaultImageOptFlags call: flags = (flags AND NOT clear) OR set.
struct STextureSettingsChange {
    uint32_t m_nSet;
    uint32_t m_nClear;
};

// The choices the dialog opens on for a flag word.
STextureSettingsChoices QorTextureSettingsFromFlags(uint32_t flags);
// The changes OK makes, in order: compression, size, colour depth, scaling,
// resampling, mipmaps, mipmap extension. A group without a choice (or with
// one out of range) makes no change.
std::vector<STextureSettingsChange> QorTextureSettingsChanges(const STextureSettingsChoices& choices);
// The changes applied to a flag word.
uint32_t QorApplyTextureSettings(uint32_t flags, const STextureSettingsChoices& choices);

void LoadTextureSettings(std::string name);
void SaveTextureSettings(std::string name);

#endif
