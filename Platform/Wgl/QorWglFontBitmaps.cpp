// Glyphs of the selected font as glBitmap display lists: the bitmap's origin
// on the baseline at the pen position, the raster moved by the cell advance.
#include "QorWgl.h"

#include "QorDeviceContext.h"
#include "QorGdiFont.h"

#include <GL/gl.h>

namespace {
// A blank glyph still needs bits for the raster move to be compiled.
const GLubyte g_Blank = 0;
}

BOOL wglUseFontBitmapsA(HDC dc, DWORD first, DWORD count, DWORD listBase)
{
    CQorGdiFont* font = CQorDeviceContext::GlyphListFont(dc, first, count, listBase, true);
    if (!font)
        return FALSE;
    // Bitmaps are unpacked when the list is compiled: rows byte-aligned, in order.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
    glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
    SQorGlyphBitmap glyph;
    for (DWORD i = 0; i < count; ++i) {
        unsigned char code = static_cast<unsigned char>(first + i);
        if (!font->RenderBitmap(code, glyph))
            glyph = SQorGlyphBitmap(); // a missing glyph draws nothing and moves nothing
        glNewList(listBase + i, GL_COMPILE);
        glBitmap(glyph.m_nWidth, glyph.m_nHeight, static_cast<GLfloat>(-glyph.m_nLeft),
                 static_cast<GLfloat>(glyph.m_nHeight - glyph.m_nTop), static_cast<GLfloat>(glyph.m_nAdvance), 0.0f,
                 glyph.m_Bits.empty() ? &g_Blank : glyph.m_Bits.data());
        glEndList();
    }
    glPopClientAttrib();
    return TRUE;
}
