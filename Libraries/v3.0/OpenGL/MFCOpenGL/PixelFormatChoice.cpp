// Pixel-format choice with the software and 16-bit-depth fallbacks.
#include "PixelFormatChoice.h"

namespace {

// A software format must carry all four flags; PFD_GENERIC_FORMAT marks the generic
// implementation.
const DWORD kSoftwareFlags = PFD_DOUBLEBUFFER | PFD_SUPPORT_OPENGL | PFD_DRAW_TO_WINDOW | PFD_GENERIC_FORMAT;

int ChooseAndDescribe(HDC dc, PIXELFORMATDESCRIPTOR* descriptor)
{
    int format = ChoosePixelFormat(dc, descriptor);
    // The descriptor is overwritten with what the chosen format really offers, so the caller can
    // test its depth bits.
    DescribePixelFormat(dc, format, sizeof(PIXELFORMATDESCRIPTOR), descriptor);
    return format;
}

} // namespace

int ChoosePixelFormatWithFallback(HDC dc, PIXELFORMATDESCRIPTOR* descriptor, bool software)
{
    // A missing descriptor gives 0, which is not a valid format index.
    if (!descriptor)
        return 0;
    if (software) {
        // Describing format 1 returns the highest format index. The loop visits each index from 1
        // up to it and takes the first double-buffered RGBA window format with the generic flag
        // and at least 16 colour bits.
        int count = DescribePixelFormat(dc, 1, sizeof(PIXELFORMATDESCRIPTOR), descriptor);
        for (int index = 1; index <= count; ++index) {
            DescribePixelFormat(dc, index, sizeof(PIXELFORMATDESCRIPTOR), descriptor);
            if ((descriptor->dwFlags & kSoftwareFlags) == kSoftwareFlags && descriptor->iPixelType == PFD_TYPE_RGBA &&
                descriptor->cColorBits >= 16)
                return index;
        }
        return ChoosePixelFormat(dc, descriptor);
    }
    // These are saved before the retries overwrite them. They are restored for the last choice if
    // all three asks still give a 16-bit depth buffer.
    const BYTE alpha = descriptor->cAlphaBits;
    const BYTE stencil = descriptor->cStencilBits;
    int format = ChooseAndDescribe(dc, descriptor);
    if (descriptor->cDepthBits != 16)
        return format;
    // A 16-bit depth buffer often comes with the plain colour formats: ask
    // for alpha, then stencil too, to reach a deeper one.
    descriptor->cAlphaBits = 8;
    format = ChooseAndDescribe(dc, descriptor);
    if (descriptor->cDepthBits != 16)
        return format;
    descriptor->cStencilBits = 8;
    format = ChooseAndDescribe(dc, descriptor);
    if (descriptor->cDepthBits != 16)
        return format;
    descriptor->cAlphaBits = alpha;
    descriptor->cStencilBits = stencil;
    return ChoosePixelFormat(dc, descriptor);
}

PIXELFORMATDESCRIPTOR QorDefaultWindowPixelFormat()
{
    PIXELFORMATDESCRIPTOR d{};
    // 40 is sizeof(PIXELFORMATDESCRIPTOR).
    d.nSize = 40;
    d.nVersion = 1;
    d.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_ACCELERATED;
    d.iPixelType = PFD_TYPE_RGBA;
    d.cColorBits = 32;
    d.cAccumBits = 32;
    d.cAccumRedBits = d.cAccumGreenBits = d.cAccumBlueBits = d.cAccumAlphaBits = 8;
    d.cDepthBits = 32;
    d.cStencilBits = 0;
    d.cAuxBuffers = 16;
    d.iLayerType = PFD_MAIN_PLANE;
    return d;
}
