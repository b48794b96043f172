// Text output and measuring on any DC of the layers: one-bit glyphs of the
// selected font, GDI's alignment and background rules, and DrawText's
// layout (lines, word breaks, prefixes, tabs, ellipses).
#include "QorGdi.h"

#include "QorGdiFont.h"
#include "QorGdiRaster.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

int Advance(CQorGdiFont* font, unsigned char code)
{
    // A null font gives zero width.
    return font ? font->GetAdvance(code) : 0;
}

// Sums the character advances in pixels; a dx array passed to the drawing calls is not taken into
// account.
int Width(CQorGdiFont* font, const std::string& text)
{
    int width = 0;
    for (unsigned char code : text)
        width += Advance(font, code);
    return width;
}

// Draws the characters with the pen at (x, baseline), underlining the
// characters whose index is listed.
void DrawGlyphs(CQorGdiTarget& target, CQorGdiFont* font, const char* text, size_t length, int x, int baseline,
                const int* dx, uint32_t pixel, const std::vector<size_t>& underlined)
{
    // Each glyph's bitmap is placed at pen + m_nLeft, with its top m_nTop above the baseline. The
    // pen moves by dx[i] when given, or else by the advance. A character without a bitmap still
    // moves the pen and can still be underlined.
    CQorRaster raster(target);
    const LOGFONTA& description = font->GetDescription();
    int pen = x;
    SQorGlyphBitmap glyph;
    std::vector<uint8_t> flipped;
    for (size_t i = 0; i < length; ++i) {
        unsigned char code = static_cast<unsigned char>(text[i]);
        int advance = dx ? dx[i] : Advance(font, code);
        if (font->RenderBitmap(code, glyph) && glyph.m_nWidth > 0 && glyph.m_nHeight > 0) {
            // The glyph rows come bottom first; drawing wants them top first.
            size_t rowBytes = (static_cast<size_t>(glyph.m_nWidth) + 7) / 8;
            // The buffer is reused from glyph to glyph and only resized.
            flipped.resize(glyph.m_Bits.size());
            for (int row = 0; row < glyph.m_nHeight; ++row)
                std::memcpy(flipped.data() + static_cast<size_t>(row) * rowBytes,
                            glyph.m_Bits.data() + static_cast<size_t>(glyph.m_nHeight - 1 - row) * rowBytes, rowBytes);
            raster.Glyph(flipped.data(), glyph.m_nWidth, glyph.m_nHeight, pen + glyph.m_nLeft, baseline - glyph.m_nTop,
                         pixel);
        }
        bool underline = description.lfUnderline || std::find(underlined.begin(), underlined.end(), i) != underlined.end();
        // Underline and strike-out thickness scale with the size: a 28-pixel font gives 2,
        // anything under 28 gives 1.
        int thickness = std::max(1, font->GetPixelSize() / 14);
        if (underline) {
            // The underline sits half the descent below the baseline, and always at least 1 pixel
            // below it.
            int y = baseline + std::max(1, font->GetDescent() / 2);
            SQorBrush brush;
            brush.m_crColor = QorColorFromPixel(pixel);
            raster.FillRect(RECT{pen, y, pen + advance, y + thickness}, brush);
        }
        if (description.lfStrikeOut) {
            int y = baseline - font->GetAscent() / 3;
            SQorBrush brush;
            brush.m_crColor = QorColorFromPixel(pixel);
            raster.FillRect(RECT{pen, y, pen + advance, y + thickness}, brush);
        }
        pen += advance;
    }
}

// Returns false only for a handle that is not a DC or has no font. A DC without pixels still moves
// the current position.
bool TextOut(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, size_t length, const int* dx,
             const std::vector<size_t>& underlined)
{
    CQorGdiTarget target(dc);
    if (!target.IsDC())
        return false;
    CQorGdiFont* font = QorGdiFontOf(dc);
    if (!font)
        return false;
    SQorDCState& state = target.State();
    int width = 0;
    // The full width follows dx when it is given, so that alignment and the current position agree
    // with the drawn spacing.
    for (size_t i = 0; i < length; ++i)
        width += dx ? dx[i] : Advance(font, static_cast<unsigned char>(text[i]));
    bool updateCP = (state.m_nTextAlign & TA_UPDATECP) != 0;
    // With TA_UPDATECP the current position replaces x and y.
    if (updateCP) {
        x = state.m_Position.x;
        y = state.m_Position.y;
    }
    // The masks split the alignment flags: 6 covers TA_CENTER and TA_RIGHT, and 24 covers
    // TA_BASELINE and TA_BOTTOM. With TA_RIGHT, x 100 and width 40, the text starts at 60.
    UINT horizontal = state.m_nTextAlign & 6u;
    UINT vertical = state.m_nTextAlign & 24u;
    int left = horizontal == TA_RIGHT ? x - width : horizontal == TA_CENTER ? x - width / 2 : x;
    // Converts y to the top of the cell: at the baseline, y minus the ascent; at the bottom, y
    // minus the cell height.
    int top = vertical == TA_BASELINE ? y - font->GetAscent() : vertical == TA_BOTTOM ? y - font->GetCellHeight() : y;
    if (updateCP)
        state.m_Position.x = horizontal == TA_RIGHT ? x - width : x + width;
    if (!target.HasPixels())
        return true;
    CQorRaster raster(target);
    RECT box{target.DeviceX(left), target.DeviceY(top), target.DeviceX(left + width),
             target.DeviceY(top + font->GetCellHeight())};
    if (rect) {
        // The opaque rectangle may come with its corners swapped.
        RECT given{target.DeviceX(std::min(rect->left, rect->right)), target.DeviceY(std::min(rect->top, rect->bottom)),
                   target.DeviceX(std::max(rect->left, rect->right)), target.DeviceY(std::max(rect->top, rect->bottom))};
        if (options & ETO_OPAQUE)
            raster.FillSolid(given, state.m_crBk);
        if (options & ETO_CLIPPED)
            target.NarrowClip(given);
    }
    // HasPixels is asked again after the clip may have been narrowed; zero-length text still gets
    // its opaque rectangle.
    if (length == 0 || !target.HasPixels())
        return true;
    // The cell background is filled only when the ETO_OPAQUE rectangle has not already painted it.
    if (state.m_nBkMode == OPAQUE && !(rect && (options & ETO_OPAQUE)))
        raster.FillSolid(box, state.m_crBk);
    // The baseline passed on is the device top of the cell plus the ascent.
    DrawGlyphs(target, font, text, length, target.DeviceX(left), target.DeviceY(top) + font->GetAscent(), dx,
               QorPixelFromColor(state.m_crText), underlined);
    return true;
}

// One line of DrawText's layout: its characters and the ones to underline.
struct SLine {
    std::string m_sText;
    // Indices into m_sText after the prefixes are removed.
    std::vector<size_t> m_Underlined;
};

// Removes '&' prefixes: "&x" underlines x, "&&" is one '&'.
SLine Prefixed(const std::string& text, UINT format)
{
    SLine line;
    bool prefixes = !(format & DT_NOPREFIX);
    for (size_t i = 0; i < text.size(); ++i) {
        // "&File" gives "File" with index 0 underlined, and "A&&B" gives "A&B" with nothing
        // underlined. A '&' at the very end is dropped. DT_HIDEPREFIX removes the prefixes without
        // underlining anything.
        if (prefixes && text[i] == '&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != '&' && !(format & DT_HIDEPREFIX))
                line.m_Underlined.push_back(line.m_sText.size());
        } else if (prefixes && text[i] == '&') {
            continue;
        }
        line.m_sText += text[i];
    }
    return line;
}

std::string ExpandTabs(const std::string& text, CQorGdiFont* font, UINT format)
{
    if (!(format & DT_EXPANDTABS) || text.find('\t') == std::string::npos)
        return text;
    // A tab stop is eight 'x' advances and at least 1 pixel, so a font without width cannot divide
    // by zero.
    int tab = std::max(1, 8 * Advance(font, 'x'));
    std::string out;
    int width = 0;
    for (char ch : text) {
        if (ch == '\t') {
            int next = (width / tab + 1) * tab;
            // Blanks are added until the next stop is reached or passed. With stops every 56
            // pixels and a 4-pixel blank, a tab at width 30 adds 7 blanks and ends at 58. Each
            // blank counts at least 1 pixel, so the loop always ends.
            while (width < next) {
                out += ' ';
                width += std::max(1, Advance(font, ' '));
            }
        } else {
            out += ch;
            width += Advance(font, static_cast<unsigned char>(ch));
        }
    }
    return out;
}

// Breaks one paragraph at blanks so that each line fits the width; a word
// wider than the line is cut where it stops fitting.
void WrapParagraph(const SLine& paragraph, CQorGdiFont* font, int width, std::vector<SLine>& lines)
{
    const std::string& text = paragraph.m_sText;
    size_t start = 0;
    // An empty paragraph still gives one empty line.
    while (start <= text.size()) {
        size_t end = start, lastBreak = std::string::npos;
        int used = 0;
        while (end < text.size()) {
            int advance = Advance(font, static_cast<unsigned char>(text[end]));
            // Every line takes at least one character, so a width narrower than one glyph still
            // makes progress.
            if (used + advance > width && end > start)
                break;
            if (text[end] == ' ')
                lastBreak = end;
            used += advance;
            ++end;
        }
        size_t cut = end;
        size_t next = end;
        // With 10-pixel characters and width 50, "aaa bbb" stops at index 5 with the last blank at
        // 3, so the line is "aaa" and the next line starts at "bbb". A line with no blank after
        // its start is cut where it stopped fitting.
        if (end < text.size() && lastBreak != std::string::npos && lastBreak > start) {
            cut = lastBreak;
            next = lastBreak + 1;
        }
        SLine line;
        line.m_sText = text.substr(start, cut - start);
        for (size_t index : paragraph.m_Underlined)
            if (index >= start && index < cut)
                line.m_Underlined.push_back(index - start);
        lines.push_back(line);
        if (end >= text.size())
            break;
        // Blanks at the start of the next line are skipped.
        while (next < text.size() && text[next] == ' ')
            ++next;
        start = next;
    }
}

void Ellipsis(SLine& line, CQorGdiFont* font, int width)
{
    if (Width(font, line.m_sText) <= width)
        return;
    int dots = Width(font, "...");
    // Characters are removed from the end until the text plus "..." fits; if nothing fits, the
    // line becomes just "...".
    while (!line.m_sText.empty() && Width(font, line.m_sText) + dots > width)
        line.m_sText.pop_back();
    line.m_sText += "...";
}

} // namespace

BOOL TextOutA(HDC dc, int x, int y, const char* text, int length)
{
    // A negative length, or a null text with a nonzero length, fails.
    if (length < 0 || (length > 0 && !text))
        return FALSE;
    return TextOut(dc, x, y, 0, nullptr, text, static_cast<size_t>(length), nullptr, {}) ? TRUE : FALSE;
}

BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, const char* text, UINT length, const int* dx)
{
    if (length > 0 && !text)
        return FALSE;
    // A null text with zero length becomes "", so the opaque rectangle can still be drawn.
    return TextOut(dc, x, y, options, rect, text ? text : "", length, dx, {}) ? TRUE : FALSE;
}

int DrawTextA(HDC dc, const char* text, int length, RECT* rect, UINT format)
{
    if (!rect || !text)
        return 0;
    CQorGdiFont* font = QorGdiFontOf(dc);
    if (!font || !QorIsDeviceContext(dc))
        return 0;
    // A negative length means the text ends at its NUL; otherwise it also stops at the first NUL
    // within length.
    std::string all = length < 0 ? std::string(text) : std::string(text, strnlen(text, static_cast<size_t>(length)));
    const int lineHeight = font->GetCellHeight();
    const int boxWidth = rect->right - rect->left;
    std::vector<SLine> lines;
    // Single-line text drops CR and LF characters and ignores word breaks.
    if (format & DT_SINGLELINE) {
        std::string flat;
        for (char ch : all)
            if (ch != '\r' && ch != '\n')
                flat += ch;
        lines.push_back(Prefixed(ExpandTabs(flat, font, format), format));
    } else {
        size_t start = 0;
        while (start <= all.size()) {
            size_t end = all.find('\n', start);
            std::string paragraph = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
            // Paragraphs split at LF lose a trailing CR; text ending in LF gives a final empty
            // line.
            if (!paragraph.empty() && paragraph.back() == '\r')
                paragraph.pop_back();
            SLine line = Prefixed(ExpandTabs(paragraph, font, format), format);
            if (format & DT_WORDBREAK)
                WrapParagraph(line, font, std::max(1, boxWidth), lines);
            else
                lines.push_back(line);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }
    // All three ellipsis styles cut at the end of the line.
    if (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
        for (SLine& line : lines)
            Ellipsis(line, font, boxWidth);
    int widest = 0;
    for (const SLine& line : lines)
        widest = std::max(widest, Width(font, line.m_sText));
    const int height = lineHeight * static_cast<int>(lines.size());
    // Only measures: the rectangle grows to the widest line and the total height, and nothing is
    // drawn.
    if (format & DT_CALCRECT) {
        if (!(format & DT_WORDBREAK) || (format & DT_SINGLELINE))
            rect->right = rect->left + widest;
        else
            rect->right = rect->left + std::max(widest, 0);
        rect->bottom = rect->top + height;
        return height;
    }
    int top = rect->top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            top = rect->bottom - lineHeight;
    }
    int savedClip = 0;
    if (!(format & DT_NOCLIP)) {
        // SaveDC returns 0 on failure, and then no restore is attempted.
        savedClip = SaveDC(dc);
        IntersectClipRect(dc, rect->left, rect->top, rect->right, rect->bottom);
    }
    // TextOut is then given the top-left corner of each line; the previous alignment is put back
    // afterwards.
    UINT savedAlign = SetTextAlign(dc, TA_LEFT | TA_TOP);
    for (const SLine& line : lines) {
        int width = Width(font, line.m_sText);
        int left = (format & DT_CENTER) ? rect->left + (boxWidth - width) / 2
                   : (format & DT_RIGHT) ? rect->right - width
                                         : rect->left;
        TextOut(dc, left, top, 0, nullptr, line.m_sText.data(), line.m_sText.size(), nullptr, line.m_Underlined);
        top += lineHeight;
    }
    SetTextAlign(dc, savedAlign);
    if (savedClip)
        RestoreDC(dc, savedClip);
    // For single-line text centred or at the bottom, this is the offset of the line's bottom from
    // rect->top. A 30-pixel box with a 16-pixel line when centred starts at 7 and returns 23.
    return (format & DT_SINGLELINE) && (format & (DT_VCENTER | DT_BOTTOM)) ? top - rect->top : height;
}

BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics)
{
    CQorGdiFont* font = QorIsDeviceContext(dc) ? QorGdiFontOf(dc) : nullptr;
    if (!font || !metrics)
        return FALSE;
    std::memset(metrics, 0, sizeof(*metrics));
    const LOGFONTA& description = font->GetDescription();
    metrics->tmHeight = font->GetCellHeight();
    metrics->tmAscent = font->GetAscent();
    metrics->tmDescent = font->GetDescent();
    // The internal leading is the cell height above the pixel size, and never below 0.
    metrics->tmInternalLeading = std::max(0, font->GetCellHeight() - font->GetPixelSize());
    metrics->tmAveCharWidth = font->GetAdvance('x');
    int widest = 0;
    // The widest advance among codes 32 to 255, the range reported as the font's first and last
    // character.
    for (int code = 32; code < 256; ++code)
        widest = std::max(widest, font->GetAdvance(static_cast<unsigned char>(code)));
    metrics->tmMaxCharWidth = widest;
    // A weight of 0 in the description reports FW_NORMAL.
    metrics->tmWeight = description.lfWeight ? description.lfWeight : FW_NORMAL;
    metrics->tmDigitizedAspectX = metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 32;
    metrics->tmLastChar = 255;
    metrics->tmDefaultChar = '?';
    metrics->tmBreakChar = ' ';
    metrics->tmItalic = description.lfItalic;
    metrics->tmUnderlined = description.lfUnderline;
    metrics->tmStruckOut = description.lfStrikeOut;
    metrics->tmCharSet = description.lfCharSet;
    return TRUE;
}

BOOL GetTextExtentExPointA(HDC dc, const char* text, int length, int maxExtent, int* fit, int* dx, SIZE* size)
{
    CQorGdiFont* font = QorIsDeviceContext(dc) ? QorGdiFontOf(dc) : nullptr;
    if (!font || !size || length < 0 || (length > 0 && !text))
        return FALSE;
    int width = 0, fitted = 0;
    // dx receives running totals, not single advances. With 10-pixel characters and maxExtent 25
    // the totals are 10, 20, 30, and fit is 2.
    for (int i = 0; i < length; ++i) {
        width += font->GetAdvance(static_cast<unsigned char>(text[i]));
        if (dx)
            dx[i] = width;
        if (width <= maxExtent)
            fitted = i + 1;
    }
    if (fit)
        *fit = fitted;
    size->cx = width;
    size->cy = font->GetCellHeight();
    return TRUE;
}

BOOL GetCharWidth32A(HDC dc, UINT first, UINT last, int* widths)
{
    CQorGdiFont* font = QorIsDeviceContext(dc) ? QorGdiFontOf(dc) : nullptr;
    // widths must hold last - first + 1 entries; codes above 255 fail.
    if (!font || !widths || first > last || last > 255)
        return FALSE;
    for (UINT code = first; code <= last; ++code)
        widths[code - first] = font->GetAdvance(static_cast<unsigned char>(code));
    return TRUE;
}

int GetTextFaceA(HDC dc, int count, char* face)
{
    CQorGdiFont* font = QorIsDeviceContext(dc) ? QorGdiFontOf(dc) : nullptr;
    if (!font)
        return 0;
    const char* name = font->GetDescription().lfFaceName;
    int length = static_cast<int>(strnlen(name, LF_FACESIZE));
    // Without a buffer the result is the size it needs, including the terminator: 5 for a
    // four-letter name.
    if (!face)
        return length + 1;
    if (count <= 0)
        return 0;
    // Copies at most count - 1 characters and returns the number copied, without the terminator:
    // for a four-letter name and count 3, two characters and 2.
    int copied = std::min(length, count - 1);
    std::memcpy(face, name, static_cast<size_t>(copied));
    face[copied] = '\0';
    return copied;
}
