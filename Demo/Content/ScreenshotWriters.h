// Writers of the screenshot formats from a packed pixel buffer (rows of
// width x 3 bytes, bottom row first, as the frame buffer reads back).
// Each prints "Unable to open %s for writing" (or "Unable to write %s") on
// the error stream and returns -1 on failure, 0 on success.
#ifndef QOR_SCREENSHOT_WRITERS_H
#define QOR_SCREENSHOT_WRITERS_H

// Text header "P6", a comment with the path, the size and 255; rows from the
// top down in red, green, blue order. The buffer holds RGB.
int WritePpmScreenshot(const char* path, int width, int height, const unsigned char* rgb);
// 18-byte uncompressed true-colour header, rows from the bottom up, 24 bits
// in blue, green, red order. The buffer holds BGR.
int WriteTargaScreenshot(const char* path, int width, int height, const unsigned char* bgr);
// 14-byte file header, 40-byte information header, bottom-up rows in blue,
// green, red order with no row padding. The buffer holds BGR.
int WriteBmpScreenshot(const char* path, int width, int height, const unsigned char* bgr);

#endif
