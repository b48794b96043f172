// Drawing and reading the numbered test picture.
#include "AviPattern.h"

namespace {

// Each row is the RGB of the colour whose value indexes it; drawing and Nearest both look colours
// up by that index.
const uint8_t g_Colours[ColourCount][3] = {
    {0, 0, 0}, {255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0},
};

// Cells in reading order that carry bits; the corners carry the markers.
bool IsCorner(int column, int row)
{
    // The grid is 4 by 4, with four corner cells. The other twelve cells carry bits.
    return (column == 0 || column == 3) && (row == 0 || row == 3);
}

int CornerColour(int column, int row)
{
    if (row == 0)
        return column == 0 ? Red : Green;
    return column == 0 ? Blue : Yellow;
}

// Counts the cells in reading order, skipping corners. For example, (1,0) is bit 0, (2,0) is bit
// 1, (0,1) is bit 2, and (2,3) is bit 11. A corner gives -1.
int BitIndex(int column, int row)
{
    int index = 0;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            if (IsCorner(c, r))
                continue;
            if (r == row && c == column)
                return index;
            ++index;
        }
    }
    return -1;
}

int CellColour(int frame, int column, int row)
{
    if (IsCorner(column, row))
        return CornerColour(column, row);
    // A set bit is White and a clear bit is Black. Only the low twelve bits of frame show, so
    // frame 4096 draws like frame 0.
    return (frame >> BitIndex(column, row)) & 1 ? White : Black;
}

// Mean colour of a box around the cell's centre, half the cell's size.
void CellMean(const SQorPatternView& view, int column, int row, int mean[3])
{
    // For a width of 64, column 1 spans x 16 to 31, with its centre at 24 and rx = 4, so x 20 to
    // 28 are averaged. The centre pixel is always included, so count is never zero.
    const int x0 = column * view.m_nWidth / 4, x1 = (column + 1) * view.m_nWidth / 4;
    const int y0 = row * view.m_nHeight / 4, y1 = (row + 1) * view.m_nHeight / 4;
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const int rx = (x1 - x0) / 4, ry = (y1 - y0) / 4;
    long sum[3] = {0, 0, 0};
    long count = 0;
    for (int y = cy - ry; y <= cy + ry; ++y) {
        // When rows are stored bottom first, the picture's row y is read from stored row
        // height-1-y.
        const int stored = view.m_bBottomFirst ? view.m_nHeight - 1 - y : y;
        const uint8_t* line = view.m_pPixels + static_cast<size_t>(stored) * view.m_uStride;
        for (int x = cx - rx; x <= cx + rx; ++x) {
            const uint8_t* pixel = line + static_cast<size_t>(x) * view.m_nBytes;
            sum[0] += view.m_bBgr ? pixel[2] : pixel[0];
            sum[1] += pixel[1];
            sum[2] += view.m_bBgr ? pixel[0] : pixel[2];
            ++count;
        }
    }
    for (int i = 0; i < 3; ++i)
        mean[i] = static_cast<int>(sum[i] / count);
}

int Nearest(const int rgb[3])
{
    int best = 0;
    long bestDistance = -1;
    for (int colour = 0; colour < ColourCount; ++colour) {
        long distance = 0;
        for (int i = 0; i < 3; ++i) {
            const long d = rgb[i] - g_Colours[colour][i];
            distance += d * d;
        }
        // The comparison is strict, so a tie goes to the lower colour index.
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = colour;
        }
    }
    return best;
}

} // namespace

void QorAviPatternColour(int colour, uint8_t rgb[3])
{
    for (int i = 0; i < 3; ++i)
        rgb[i] = g_Colours[colour][i];
}

int QorAviPatternColourAt(int frame, int width, int height, int x, int y)
{
    // For x from 0 to width-1 this gives columns 0 to 3: with width 10, x = 7 gives 28/10 = 2.
    const int column = x * 4 / width;
    const int row = y * 4 / height;
    return CellColour(frame, column, row);
}

std::vector<uint8_t> QorDrawAviPattern(int frame, int width, int height)
{
    // The rows are tightly packed RGB, width*3 bytes each, with the top row first.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const uint8_t* colour = g_Colours[QorAviPatternColourAt(frame, width, height, x, y)];
            uint8_t* out = &rgb[(static_cast<size_t>(y) * width + x) * 3];
            out[0] = colour[0];
            out[1] = colour[1];
            out[2] = colour[2];
        }
    }
    return rgb;
}

// Cells are checked in reading order, and the first bad one decides which error comes back. A bad
// cell at (1,0) is reported before a bad corner at (3,0).
int QorReadAviPattern(const SQorPatternView& view)
{
    if (!view.m_pPixels || view.m_nWidth < 4 || view.m_nHeight < 4)
        return g_nQorPatternBadCells;
    int frame = 0;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            int mean[3];
            CellMean(view, column, row, mean);
            const int colour = Nearest(mean);
            if (IsCorner(column, row)) {
                if (colour != CornerColour(column, row))
                    return g_nQorPatternBadCorners;
            } else if (colour == White) {
                frame |= 1 << BitIndex(column, row);
            } else if (colour != Black) {
                return g_nQorPatternBadCells;
            }
        }
    }
    return frame;
}
