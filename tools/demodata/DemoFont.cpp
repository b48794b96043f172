// FreeType text painting.
#include "DemoFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

// Holds the FreeType handles; the header declares only the name, so FreeType's headers are needed
// in this file alone.
struct CDemoFont::SState {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

CDemoFont::CDemoFont(const std::string& path) : m_pState(new SState)
{
    // Each failure frees the state before throwing, because the destructor does not run for an
    // object whose constructor throws.
    if (FT_Init_FreeType(&m_pState->library) != 0) {
        delete m_pState;
        throw std::runtime_error("FreeType could not start");
    }
    const FT_Error error = FT_New_Face(m_pState->library, path.c_str(), 0, &m_pState->face);
    if (error != 0) {
        FT_Done_FreeType(m_pState->library);
        delete m_pState;
        // The file's own fault when it cannot be read; else FreeType's.
        std::FILE* file = std::fopen(path.c_str(), "rb");
        const std::string reason = file ? "not a font FreeType reads (error " + std::to_string(error) + ")"
                                        : std::string(std::strerror(errno));
        if (file)
            std::fclose(file);
        throw std::runtime_error("cannot open the font " + path + ": " + reason);
    }
}

CDemoFont::~CDemoFont()
{
    FT_Done_Face(m_pState->face);
    FT_Done_FreeType(m_pState->library);
    delete m_pState;
}

double CDemoFont::Measure(const std::string& text, int pixelHeight)
{
    // The size is set on the one shared face, so it stays in effect for later calls until the next
    // Measure.
    FT_Set_Pixel_Sizes(m_pState->face, 0, static_cast<FT_UInt>(pixelHeight));
    double width = 0.0;
    for (unsigned char ch : text) {
        if (FT_Load_Char(m_pState->face, ch, FT_LOAD_DEFAULT) != 0)
            continue;
        // Advances are in 26.6 fixed point, so an advance of 640 is 10 pixels; characters FreeType
        // cannot load add nothing.
        width += m_pState->face->glyph->advance.x / 64.0;
    }
    return width;
}

void CDemoFont::Draw(CDemoImage& image, const std::string& text, double x, double y, int pixelHeight,
                     const SDemoColour& colour, int align)
{
    const double width = Measure(text, pixelHeight);
    // Align 1 starts half the width left of x and 2 a whole width: text 100 wide at x 300 starts
    // at 250 or 200. Any other value draws from x.
    double pen = x - (align == 1 ? width * 0.5 : (align == 2 ? width : 0.0));
    FT_Face face = m_pState->face;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0)
            continue;
        const FT_Bitmap& bitmap = face->glyph->bitmap;
        const int left = static_cast<int>(std::lround(pen)) + face->glyph->bitmap_left;
        const int top = static_cast<int>(std::lround(y)) + face->glyph->bitmap_top;
        for (unsigned row = 0; row < bitmap.rows; ++row)
            for (unsigned col = 0; col < bitmap.width; ++col) {
                // Bitmap rows are pitch bytes apart, which can exceed the width; coverage 0 to 255
                // becomes a blend fraction 0 to 1, and zero coverage is skipped.
                const double k = bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col] / 255.0;
                if (k > 0.0)
                    // Glyph rows run downward; ours count upward.
                    image.Blend(left + static_cast<int>(col), top - 1 - static_cast<int>(row), colour, k);
            }
        pen += face->glyph->advance.x / 64.0;
    }
}
