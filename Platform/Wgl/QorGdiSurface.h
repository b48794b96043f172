// How a window layer or a printer page lends its pixels to the GDI calls:
// a surface object behind a device context made by QorCreateSurfaceDC.
#ifndef QOR_GDI_SURFACE_H
#define QOR_GDI_SURFACE_H

#include "QorGdi.h"

class IQorGLWindow;

class IQorGdiSurface {
public:
    virtual ~IQorGdiSurface() = default;
    // 32-bit pixels (0x00RRGGBB), rows top first; false when there is nothing
    // to draw on (a window without area).
    virtual bool GetPixels(SQorBitmapBits& out) = 0;
    // After drawing changed this rectangle of device pixels.
    virtual void PixelsChanged(const RECT& rect) = 0;
    // GetDeviceCaps answers that differ from the screen's; -1 for "as the screen".
    virtual int DeviceCaps(int index) { (void)index; return -1; }
    // The window behind a window DC, for pixel formats and contexts; null for
    // other surfaces.
    virtual IQorGLWindow* GetGLWindow() { return nullptr; }
};

// A device context drawing on the surface: its device point (0, 0) is the
// surface pixel origin (a window's client corner inside its frame), and
// drawing is clipped to clip (surface pixels) when given. The caller keeps
// the surface alive until QorSurfaceGone or the DC is deleted.
HDC QorCreateSurfaceDC(IQorGdiSurface* surface, const RECT* clip, POINT origin = POINT{0, 0});
// Changes the clip (null: none) and origin of such a DC, keeping its handle
// and state (a window DC follows its window's size).
BOOL QorSetSurfaceDCArea(HDC dc, const RECT* clip, POINT origin);
// DeleteDC and ReleaseDC of such a context.
BOOL QorDeleteSurfaceDC(HDC dc);
// The surface is going away: every DC still on it draws nothing from now on.
void QorSurfaceGone(IQorGdiSurface* surface);
// Whether the handle is a live DC of QorCreateSurfaceDC (its surface may be gone).
bool QorIsSurfaceDC(HDC dc);
// The surface behind a DC of QorCreateSurfaceDC, or null.
IQorGdiSurface* QorGetDCSurface(HDC dc);
// Whether the handle is any device context of the layers (surface, memory,
// or one standing for an OpenGL context).
bool QorIsDeviceContext(HDC dc);

#endif
