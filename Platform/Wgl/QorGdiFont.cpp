// Font objects on FreeType: sizing from the description, Windows-style cell
// metrics from the OS/2 table, mono bitmaps and flattened outlines.
#include "QorGdiFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <set>

struct SQorFontFaceData {
    // This is null until FT_New_Face succeeds, and it is also reset to null when that call fails.
    FT_Face m_Face = nullptr;
};

namespace {

// FreeType keeps library-wide state; faces are made and freed under this lock.
std::mutex g_FaceMutex;
// This holds the address of every font Create returned and Destroy has not yet removed, and it is
// guarded by g_FaceMutex. FromHandle answers only for these addresses, so a freed font or a handle
// of another kind gives null.
std::set<const void*> g_LiveFonts;

// Kept for the whole process: fonts may be freed by static destructors that
// run after any destructor of ours would.
FT_Library Library()
{
    // Made once, on the first call; C++11 makes this static's setup thread-safe. If it fails,
    // every later call returns null without retrying, and Open fails.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            made = nullptr;
        return made;
    }();
    return library;
}

const int g_nDefaultPixelSize = 16; // 12 points at 96 dots per inch
// Pixel sizes are clamped to this upper bound.
const int g_nLargestPixelSize = 2048;

long Rounded(double value)
{
    // Halves round away from zero.
    return std::lround(value);
}

// Passed as the user pointer to the FT_Outline_Decompose callbacks below. m_fX and m_fY hold the
// last point added, which is where the next curve starts. m_fScale turns design units into ems.
struct SFlattener {
    std::vector<std::vector<double>>* m_pContours;
    double m_fScale;
    double m_fTolerance;
    double m_fX = 0, m_fY = 0;

    void Add(double x, double y)
    {
        // back() needs a contour to exist already, and MoveTo always opens one first.
        std::vector<double>& contour = m_pContours->back();
        size_t n = contour.size();
        // A point equal to the one just added is dropped, so segments never have zero length.
        if (n >= 2 && contour[n - 2] == x && contour[n - 1] == y)
            return;
        contour.push_back(x);
        contour.push_back(y);
        m_fX = x;
        m_fY = y;
    }
    int Segments(double dd, double factor) const
    {
        // The error of a curve cut into n pieces falls roughly as 1/n², so n grows with the square
        // root of deviation over tolerance. For example, dd 0.04, factor 0.25 and tolerance 0.001
        // give ceil(sqrt(10)) = 4. The result is clamped to 1 to 100; the test also catches NaN.
        double n = std::ceil(std::sqrt(factor * dd / m_fTolerance));
        if (!(n >= 1.0))
            return 1;
        return n > 100.0 ? 100 : static_cast<int>(n);
    }
};

int MoveTo(const FT_Vector* to, void* user)
{
    SFlattener* f = static_cast<SFlattener*>(user);
    // Every move starts a new contour.
    f->m_pContours->emplace_back();
    f->Add(to->x * f->m_fScale, to->y * f->m_fScale);
    return 0;
}

int LineTo(const FT_Vector* to, void* user)
{
    SFlattener* f = static_cast<SFlattener*>(user);
    f->Add(to->x * f->m_fScale, to->y * f->m_fScale);
    return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user)
{
    SFlattener* f = static_cast<SFlattener*>(user);
    double x0 = f->m_fX, y0 = f->m_fY;
    double x1 = control->x * f->m_fScale, y1 = control->y * f->m_fScale;
    double x2 = to->x * f->m_fScale, y2 = to->y * f->m_fScale;
    // A quadratic strays at most |P0 - 2P1 + P2| / 4 from its chord.
    int n = f->Segments(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2), 0.25);
    // Points are added for t = i/n with i from 1, since the start point is already in the contour.
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1.0 - t;
        f->Add(u * u * x0 + 2 * u * t * x1 + t * t * x2, u * u * y0 + 2 * u * t * y1 + t * t * y2);
    }
    return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user)
{
    SFlattener* f = static_cast<SFlattener*>(user);
    double x0 = f->m_fX, y0 = f->m_fY;
    double x1 = c1->x * f->m_fScale, y1 = c1->y * f->m_fScale;
    double x2 = c2->x * f->m_fScale, y2 = c2->y * f->m_fScale;
    double x3 = to->x * f->m_fScale, y3 = to->y * f->m_fScale;
    double dd = std::max(std::hypot(x0 - 2 * x1 + x2, y0 - 2 * y1 + y2),
                         std::hypot(x1 - 2 * x2 + x3, y1 - 2 * y2 + y3));
    // Over its two second differences, a cubic strays at most three quarters of the larger one
    // from its chord.
    int n = f->Segments(dd, 0.75);
    for (int i = 1; i <= n; ++i) {
        double t = static_cast<double>(i) / n, u = 1.0 - t;
        double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        f->Add(a * x0 + b * x1 + c * x2 + d * x3, a * y0 + b * y1 + c * y2 + d * y3);
    }
    return 0;
}

} // namespace

CQorGdiFont* CQorGdiFont::Create(const LOGFONTA& description)
{
    CQorGdiFont* font = new CQorGdiFont();
    font->m_Description = description;
    // The face name is forced to end within the array, whatever the caller passed.
    font->m_Description.lfFaceName[LF_FACESIZE - 1] = '\0';
    if (!font->Open()) {
        delete font;
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_FaceMutex);
    // The font is registered only after Open succeeds, so FromHandle never returns a half-opened
    // font.
    g_LiveFonts.insert(font);
    return font;
}

CQorGdiFont* CQorGdiFont::FromHandle(const void* handle)
{
    if (!handle)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_FaceMutex);
    // A handle is cast back only after the set shows it is a live font address.
    return g_LiveFonts.count(handle) ? static_cast<CQorGdiFont*>(const_cast<void*>(handle)) : nullptr;
}

void CQorGdiFont::Destroy(CQorGdiFont* font)
{
    {
        std::lock_guard<std::mutex> lock(g_FaceMutex);
        // Erasing under the lock and deleting only on success makes a second Destroy, or an
        // unknown pointer, a no-op.
        if (!g_LiveFonts.erase(font))
            return;
    }
    delete font;
}

CQorGdiFont::~CQorGdiFont()
{
    if (m_pFace) {
        // The face is freed under g_FaceMutex, like every other FreeType face call here. m_pFace
        // can exist with a null face when FT_New_Face failed.
        std::lock_guard<std::mutex> lock(g_FaceMutex);
        if (m_pFace->m_Face)
            FT_Done_Face(m_pFace->m_Face);
        delete m_pFace;
    }
}

bool CQorGdiFont::Open()
{
    // CQorFontMapper::Find fills m_File, whose path, face index and oblique and embolden flags are
    // used below and by the glyph loaders.
    if (!CQorFontMapper::Find(m_Description, m_File)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    FT_Library library = Library();
    m_pFace = new SQorFontFaceData();
    {
        std::lock_guard<std::mutex> lock(g_FaceMutex);
        if (!library || FT_New_Face(library, m_File.m_sPath.c_str(), m_File.m_nIndex, &m_pFace->m_Face) != 0) {
            m_pFace->m_Face = nullptr;
            SetLastError(ERROR_FILE_NOT_FOUND);
            return false;
        }
    }
    FT_Face face = m_pFace->m_Face;
    double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;

    // Windows measures cells by the OS/2 clipping ascent and descent.
    double ascent = face->ascender, descent = -face->descender;
    if (const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2))) {
        // The OS/2 values are used only when their sum is positive. Otherwise the face's own
        // ascender and descender stay, and if those also sum to 0 or less, 0.9 and 0.2 em are
        // used.
        if (os2->usWinAscent + os2->usWinDescent > 0) {
            ascent = os2->usWinAscent;
            descent = os2->usWinDescent;
        }
    }
    if (ascent + descent <= 0) {
        ascent = unitsPerEm * 0.9;
        descent = unitsPerEm * 0.2;
    }

    // A 64-bit copy lets -height be taken even for INT_MIN without overflow.
    int64_t height = m_Description.lfHeight;
    double pixels = g_nDefaultPixelSize;
    // A negative lfHeight is the em size in pixels, a positive one is the whole cell, and 0 means
    // 16. For example, with units per em 1000, ascent 900, descent 300 and lfHeight 24, the em
    // size is 24 * 1000 / 1200 = 20 pixels.
    if (height < 0)
        pixels = static_cast<double>(-height);
    else if (height > 0)
        pixels = static_cast<double>(height) * unitsPerEm / (ascent + descent);
    // The em size is clamped to 1 to 2048 pixels.
    m_nPixelSize = static_cast<int>(std::min<double>(std::max<double>(Rounded(pixels), 1), g_nLargestPixelSize));
    // The ascent is rounded up so that accents fit the cell, as GDI does.
    m_nAscent = static_cast<int>(std::ceil(ascent * m_nPixelSize / unitsPerEm - 1e-6));
    m_nDescent = static_cast<int>(Rounded(descent * m_nPixelSize / unitsPerEm));

    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(m_nPixelSize)) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return false;
    }
    // The result is ignored; a face without a Unicode charmap keeps its default one.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    return true;
}

bool CQorGdiFont::LoadScaled(unsigned char code)
{
    FT_Face face = m_pFace->m_Face;
    // Latin-1 codes are their own Unicode points.
    if (FT_Load_Char(face, code, FT_LOAD_DEFAULT | FT_LOAD_TARGET_MONO) != 0)
        return false;
    // Synthetic slant and bold are applied to each loaded glyph, following m_File.
    if (m_File.m_bOblique)
        FT_GlyphSlot_Oblique(face->glyph);
    if (m_File.m_bEmbolden)
        FT_GlyphSlot_Embolden(face->glyph);
    return true;
}

int CQorGdiFont::GetAdvance(unsigned char code)
{
    // Each byte's advance is worked out once and cached, and a glyph that fails to load is cached
    // as 0. The 26.6 value is rounded with +32 >> 6; for example, 600 (9.375 pixels) gives 632 >>
    // 6 = 9.
    if (!m_bAdvanceKnown[code]) {
        int advance = 0;
        if (LoadScaled(code))
            advance = static_cast<int>((m_pFace->m_Face->glyph->advance.x + 32) >> 6);
        m_nAdvances[code] = advance;
        m_bAdvanceKnown[code] = true;
    }
    return m_nAdvances[code];
}

bool CQorGdiFont::RenderBitmap(unsigned char code, SQorGlyphBitmap& out)
{
    // out is reset first, so a failure leaves an empty bitmap with no advance.
    out = SQorGlyphBitmap();
    if (!LoadScaled(code))
        return false;
    FT_GlyphSlot slot = m_pFace->m_Face->glyph;
    out.m_nAdvance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && slot->outline.n_points == 0)
        return true; // a blank glyph such as the space
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
        return false;
    const FT_Bitmap& bitmap = slot->bitmap;
    out.m_nWidth = static_cast<int>(bitmap.width);
    out.m_nHeight = static_cast<int>(bitmap.rows);
    out.m_nLeft = slot->bitmap_left;
    out.m_nTop = slot->bitmap_top;
    // A zero-size result, or one not in one-bit mode, keeps the advance and position but reports
    // no pixels.
    if (out.m_nWidth == 0 || out.m_nHeight == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_MONO) {
        out.m_nWidth = out.m_nHeight = 0;
        return true;
    }
    // Each row is packed to ceil(width / 8) bytes; for example, width 10 gives 2. Only that many
    // bytes are copied from each source row, which drops FreeType's pitch padding.
    size_t rowBytes = (static_cast<size_t>(out.m_nWidth) + 7) / 8;
    out.m_Bits.assign(rowBytes * static_cast<size_t>(out.m_nHeight), 0);
    size_t pitch = static_cast<size_t>(bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch);
    for (int row = 0; row < out.m_nHeight; ++row) {
        // FreeType rows run top down (positive pitch); OpenGL wants bottom up.
        size_t from = bitmap.pitch >= 0 ? static_cast<size_t>(row) : static_cast<size_t>(out.m_nHeight - 1 - row);
        // Destination rows are reversed, so row 0 of m_Bits is the bottom of the glyph.
        size_t to = static_cast<size_t>(out.m_nHeight - 1 - row);
        std::copy(bitmap.buffer + from * pitch, bitmap.buffer + from * pitch + rowBytes,
                  out.m_Bits.begin() + static_cast<std::ptrdiff_t>(to * rowBytes));
    }
    return true;
}

bool CQorGdiFont::LoadOutline(unsigned char code, double tolerance, SQorGlyphOutline& out)
{
    out = SQorGlyphOutline();
    FT_Face face = m_pFace->m_Face;
    // The glyph is loaded unscaled and unhinted, and scale turns every coordinate and the advance
    // into ems.
    if (FT_Load_Char(face, code, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0)
        return false;
    FT_GlyphSlot slot = face->glyph;
    double unitsPerEm = face->units_per_EM > 0 ? face->units_per_EM : 2048;
    double scale = 1.0 / unitsPerEm;
    // The advance is set before the format test, so a non-outline glyph still reports it while
    // returning false.
    out.m_fAdvance = slot->advance.x * scale;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_Outline& outline = slot->outline;
    if (m_File.m_bOblique) {
        FT_Matrix shear = {0x10000, 0x0366A, 0, 0x10000};
        FT_Outline_Transform(&outline, &shear);
    }
    if (m_File.m_bEmbolden && outline.n_points > 0) {
        // Emboldening uses 1/24 em in design units (for example 85 for 2048 units), and the
        // advance grows by the same amount.
        FT_Pos strength = static_cast<FT_Pos>(unitsPerEm / 24);
        FT_Outline_Embolden(&outline, strength);
        out.m_fAdvance += strength * scale;
    }
    // A glyph with no points, such as a space, succeeds with only its advance.
    if (outline.n_points == 0)
        return true;
    out.m_bFillRight = FT_Outline_Get_Orientation(&outline) != FT_ORIENTATION_POSTSCRIPT;

    FT_BBox box;
    FT_Outline_Get_BBox(&outline, &box);
    out.m_fMinX = box.xMin * scale;
    out.m_fMinY = box.yMin * scale;
    out.m_fMaxX = box.xMax * scale;
    out.m_fMaxY = box.yMax * scale;

    SFlattener flattener;
    flattener.m_pContours = &out.m_Contours;
    flattener.m_fScale = scale;
    // A tolerance of 0 or less means one design unit, in ems.
    flattener.m_fTolerance = tolerance > 0 ? tolerance : scale; // one design unit
    // Shift and delta are 0, so the callbacks get the coordinates unchanged.
    FT_Outline_Funcs funcs = {MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    if (FT_Outline_Decompose(&outline, &funcs, &flattener) != 0)
        return false;
    for (auto it = out.m_Contours.begin(); it != out.m_Contours.end();) {
        std::vector<double>& contour = *it;
        size_t n = contour.size();
        // The closing point that repeats the first is removed. Then any contour under three points
        // (six doubles), which encloses no area, is erased.
        if (n >= 4 && contour[0] == contour[n - 2] && contour[1] == contour[n - 1])
            contour.resize(n - 2);
        if (contour.size() < 6)
            it = out.m_Contours.erase(it);
        else
            ++it;
    }
    return true;
}
