// The packed scaler: resamples 3- and 4-channel images so that the corner
// pixels of source and destination meet, in point or linear mode.
#ifndef QOR_PACKED_SCALER_H
#define QOR_PACKED_SCALER_H

#include <GL/gl.h>

// 1 on success; -5 when the format is not GL_RGB, GL_RGB8, GL_RGBA or GL_RGBA8,
// when mode is not 1, or when the source is empty or missing.
int glhScaleImage_asm386(GLenum format, bool linear, int mode, int sourceWidth, int sourceHeight,
                         const unsigned char* source, int width, int height, unsigned char* destination);

#endif
