// Targa screenshots: uncompressed true colour, origin at the lower left.
#include "ScreenshotWriters.h"

#include "ScreenshotFile.h"

#include <cstddef>

int WriteTargaScreenshot(const char* path, int width, int height, const unsigned char* bgr)
{
    CScreenshotFile file(path);
    if (!file.IsOpen())
        return -1;
    // Identifier length, colour-map type, image type 2, colour-map fields.
    const unsigned char start[8] = {0, 0, 2, 0, 0, 0, 0, 0};
    file.Write(start, sizeof(start));
    file.WriteU16(0); // x origin
    file.WriteU16(0); // y origin
    file.WriteU16(static_cast<uint16_t>(width));
    file.WriteU16(static_cast<uint16_t>(height));
    const unsigned char pixel[2] = {24, 0}; // bits per pixel, descriptor
    file.Write(pixel, sizeof(pixel));
    file.Write(bgr, static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    return file.Close();
}
