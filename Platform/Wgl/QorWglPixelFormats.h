// The pixel formats of a display: its GLX frame-buffer configurations that
// can back a window (RGBA with a visual of the screen's depth, and on a
// screen below 24 bits the 32-bit ones too; no multisampling), the screen's
// own first, each group in the order of configuration ids, with their
// descriptors, and the closest-match choice. Internal to the WGL calls.
#ifndef QOR_WGL_PIXEL_FORMATS_H
#define QOR_WGL_PIXEL_FORMATS_H

#include "QorWglCalls.h"

#include <GL/glx.h>

#include <vector>

struct SQorPixelFormat {
    int m_nConfigId = 0;
    GLXFBConfig m_Config = nullptr;
    PIXELFORMATDESCRIPTOR m_Description{};
};

class CQorPixelFormats {
public:
    // The formats of the display's default screen, read once.
    static const std::vector<SQorPixelFormat>& Of(Display* display);
    // The index (from 1) of the closest format, 0 when none fits.
    static int Choose(const std::vector<SQorPixelFormat>& formats, const PIXELFORMATDESCRIPTOR& request);
    // The index of a configuration id, 0 when it is none of them.
    static int IndexOfConfig(const std::vector<SQorPixelFormat>& formats, int configId);
};

#endif
