// BMP screenshots: file and information headers, bottom-up 24-bit rows.
#include "ScreenshotWriters.h"

#include "ScreenshotFile.h"

#include <cstddef>

int WriteBmpScreenshot(const char* path, int width, int height, const unsigned char* bgr)
{
    CScreenshotFile file(path);
    if (!file.IsOpen())
        return -1;
    const size_t image = static_cast<size_t>(width) * static_cast<size_t>(height) * 3;
    file.Write("BM", 2);
    file.WriteU32(static_cast<uint32_t>(54 + image));
    file.WriteU16(0);
    file.WriteU16(0);
    file.WriteU32(54);
    file.WriteU32(40);
    file.WriteU32(static_cast<uint32_t>(width));
    file.WriteU32(static_cast<uint32_t>(height)); // positive: rows bottom up
    file.WriteU16(1);
    file.WriteU16(24);
    file.WriteU32(0); // no compression
    file.WriteU32(static_cast<uint32_t>(image));
    for (int i = 0; i < 4; ++i)
        file.WriteU32(0); // resolutions and colour counts
    file.Write(bgr, image);
    return file.Close();
}
