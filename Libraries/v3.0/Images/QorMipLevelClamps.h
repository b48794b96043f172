// Restrict the texture bound to GL_TEXTURE_2D to its levels no larger than a
// size: ConstrainDimensions keeps every smaller level, DisableMipmaps only the
// first one that fits.
#ifndef QOR_MIP_LEVEL_CLAMPS_H
#define QOR_MIP_LEVEL_CLAMPS_H

void ConstrainDimensions1024();
void ConstrainDimensions512();
void ConstrainDimensions256();
void ConstrainDimensions128();
void DisableMipmaps1024();
void DisableMipmaps512();
void DisableMipmaps256();
void DisableMipmaps128();

#endif
