// Drawing and geometry shared by the texture selector's preview and its
// control: the checkerboard behind a picture, the sunken frames, the picture
// fitted into a window with its aspect kept, the origin marker and the
// origin picked with the mouse. Each call draws into the current context.
#ifndef QOR_TEXTURE_SEL_DRAW_H
#define QOR_TEXTURE_SEL_DRAW_H

struct SQorFrameColor {
    float m_fRed = 0.0f, m_fGreen = 0.0f, m_fBlue = 0.0f;
};

// The system colour (COLOR_BTNSHADOW, COLOR_BTNHIGHLIGHT, ...) in 0..1.
SQorFrameColor QorSystemFrameColor(int index);

// Projection (0, w, 0, h) and squares of cell x cell pixels from the bottom
// left, grey 0.7 first, alternating along rows and from row to row.
void QorDrawCheckerboard(int width, int height, int cell);

// The one-pixel sunken frame: the top and left edges in topLeft, the bottom
// and right ones in bottomRight, on the projection the checkerboard left.
void QorDrawSunkenFrame(int width, int height, const SQorFrameColor& topLeft, const SQorFrameColor& bottomRight);

// The preview's frame: the one-pixel frame in colours that depend on the
// width, and from a width of 101 on a second, inner one.
void QorDrawPreviewBevel(int width, int height, const SQorFrameColor& shadow, const SQorFrameColor& highlight);

// How much of the unit square a picture of aspect ratio textureAspect takes
// in a window of width x height: the narrower side shrinks, the other stays 1.
struct SQorFittedExtent {
    float m_fX = 1.0f, m_fY = 1.0f;
};
SQorFittedExtent QorFitPicture(float textureAspect, int width, int height);

// A black and a yellow cross at the origin (u, v) of the fitted picture, on
// a viewport over the picture in client coordinates.
void QorDrawOriginMarker(int width, int height, const SQorFittedExtent& extent, float u, float v);

// The origin under a client point (y upward): u and v across the fitted
// picture, clamped to [0, 1]. False for a client area without width or height.
bool QorPickOrigin(int x, int y, int width, int height, float textureAspect, float& u, float& v);

// The preview's zoom factor kept within 2^-20 .. 2^20.
float QorClampZoom(float zoom);

#endif
