// The numbered test picture of the AVI fixtures: a 4 x 4 grid of cells whose
// corners are red (top left), green (top right), blue (bottom left) and
// yellow (bottom right) and whose twelve other cells carry the frame number
// in white (1) and black (0) bits, so a picture read back tells its frame,
// its orientation and its channel order even after a lossy codec.
#ifndef QOR_AVI_PATTERN_H
#define QOR_AVI_PATTERN_H

#include <cstddef>
#include <cstdint>
#include <vector>

// Largest frame number the picture carries.
const int g_nQorAviPatternMaxFrame = 4095;

// RGB, rows top first, width x 3 bytes a row.
std::vector<uint8_t> QorDrawAviPattern(int frame, int width, int height);

// The cell colours, in the order of the palette of 8-bit files.
enum EQorAviPatternColour { Black, White, Red, Green, Blue, Yellow, ColourCount };
void QorAviPatternColour(int colour, uint8_t rgb[3]);
// The colour index of pixel (x, y), top row 0.
int QorAviPatternColourAt(int frame, int width, int height, int x, int y);

// How a picture is laid out in memory for reading it back.
struct SQorPatternView {
    const uint8_t* m_pPixels = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    size_t m_uStride = 0;     // bytes a row
    int m_nBytes = 3;         // a pixel
    bool m_bBottomFirst = false;
    bool m_bBgr = false;      // blue first
};

// Outcomes of reading a picture back.
const int g_nQorPatternBadCorners = -1; // mirrored, flipped or channels swapped
const int g_nQorPatternBadCells = -2;   // a number cell is neither black nor white

// The frame number the picture carries, or one of the codes above.
int QorReadAviPattern(const SQorPatternView& view);

#endif
