// The device context that stands for one OpenGL context: it only remembers
// the font selected into it. One per context, made on first request.
#ifndef QOR_DEVICE_CONTEXT_H
#define QOR_DEVICE_CONTEXT_H

#include "QorWin32Gdi.h"

class CQorGdiFont;

class CQorDeviceContext {
public:
    // The context's device context, made on first request.
    static CQorDeviceContext* ForContext(HGLRC context);
    // The device context behind a handle, or null when it is none of ours.
    static CQorDeviceContext* FromHandle(HDC dc);
    // Every device context that has this font selected falls back to its default.
    static void ForgetFont(const CQorGdiFont* font);
    // The font that glyph lists first .. first + count - 1 from listBase are
    // made of: the handle must be ours, an OpenGL context current, listBase
    // non-zero, the characters within 0 .. 255 and the caller's own arguments
    // valid. Null with the last error set otherwise.
    static CQorGdiFont* GlyphListFont(HDC dc, DWORD first, DWORD count, DWORD listBase, bool argumentsValid);

    HDC GetHandle() { return reinterpret_cast<HDC>(this); }
    // The selected font; null means the default font.
    CQorGdiFont* GetSelectedFont() const { return m_pFont; }
    void SetSelectedFont(CQorGdiFont* font) { m_pFont = font; }
    // The selected font, or the shared default one; null only when no font
    // file can be opened at all.
    CQorGdiFont* GetFontOrDefault();

private:
    explicit CQorDeviceContext(HGLRC context) : m_hContext(context) {}

    HGLRC m_hContext;
    CQorGdiFont* m_pFont = nullptr;
};

#endif
