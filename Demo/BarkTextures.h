// The ten bark textures of the trees, made from the program's images 178 to
// 187 and chosen by a tree's bark file name.
#ifndef QOR_BARK_TEXTURES_H
#define QOR_BARK_TEXTURES_H

#include <string>

static const int kQorBarkCount = 10;

// Bark file name of table row i (0..9), or null.
const char* QorBarkFileName(int row);
// Fills the table from the program's images (a current context is needed).
void LoadBarkTextures();
// Sets one row directly (tests).
void QorSetBarkTexture(int row, unsigned texture);
// The texture of the first row whose name equals this bare name without
// regard to case; 0 when none does.
unsigned BarkTextureFor(const std::string& name);

#endif
