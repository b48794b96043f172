// The pixel-format choice shared by the OpenGL windows of this library: a
// software (generic) format found by enumeration, or the driver's closest
// match, asked again with alpha and then stencil when the match would have a
// 16-bit depth buffer.
#ifndef QOR_PIXEL_FORMAT_CHOICE_H
#define QOR_PIXEL_FORMAT_CHOICE_H

#include "QorWgl.h"

// Every DescribePixelFormat call writes into the caller's descriptor.
int ChoosePixelFormatWithFallback(HDC dc, PIXELFORMATDESCRIPTOR* descriptor, bool software);

// The descriptor every window of the framework starts from: double-buffered
// RGBA window formats, 32 colour, accumulation and depth bits, no stencil.
PIXELFORMATDESCRIPTOR QorDefaultWindowPixelFormat();

#endif
