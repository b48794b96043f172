// The check's window and context; see LauncherSystemCheck.h.
#include "LauncherSystemCheck.h"

#include "LauncherCheck.h"
#include "QorMfc.h"
#include "QorWgl.h"

std::string LauncherRunCheck()
{
    // The window is never shown. A child style without a parent is refused
    // by the window layer, so the window is a plain pop-up.
    HWND window = ::CreateWindowExA(0, "STATIC", "Checking System", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr,
                                    AfxGetInstanceHandle(), nullptr);
    HDC dc = window ? ::GetDC(window) : nullptr;
    HGLRC context = nullptr;
    if (dc) {
        PIXELFORMATDESCRIPTOR request{};
        request.nSize = sizeof(request);
        request.nVersion = 1;
        request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER | PFD_GENERIC_ACCELERATED;
        request.iPixelType = PFD_TYPE_RGBA;
        request.cColorBits = 32;
        request.cAccumBits = 32;
        request.cAccumRedBits = 8;
        request.cAccumGreenBits = 8;
        request.cAccumBlueBits = 8;
        request.cAccumAlphaBits = 8;
        request.cDepthBits = 32;
        request.cStencilBits = 0;
        request.cAuxBuffers = 16;
        request.iLayerType = PFD_MAIN_PLANE;
        // The closest format is taken even without the auxiliary buffers.
        const int format = ChoosePixelFormat(dc, &request);
        if (format != 0 && SetPixelFormat(dc, format, &request))
            context = wglCreateContext(dc);
        if (context && !wglMakeCurrent(dc, context)) {
            wglDeleteContext(context);
            context = nullptr;
        }
    }
    const std::string text = LauncherCheckText();
    if (context) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
    }
    if (dc)
        ::ReleaseDC(window, dc);
    if (window)
        ::DestroyWindow(window);
    return text;
}
