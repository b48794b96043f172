// The explosion's and the smoke's atlas textures from the program's images,
// with their cell tables from the program's tables.
#ifndef QOR_EFFECT_TEXTURES_H
#define QOR_EFFECT_TEXTURES_H

// The explosion atlas is loaded with the image defaults' bits 3 cleared
// (then set again); "failed to load explosion texture: " on a failure.
void LoadExplosionTexture(unsigned resource);
void LoadSmokeTexture(unsigned resource);

#endif
