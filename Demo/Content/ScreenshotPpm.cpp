// PPM screenshots: text header, then rows from the top of the picture down.
#include "ScreenshotWriters.h"

#include "ScreenshotFile.h"

#include <cstddef>
#include <string>

int WritePpmScreenshot(const char* path, int width, int height, const unsigned char* rgb)
{
    CScreenshotFile file(path);
    if (!file.IsOpen())
        return -1;
    // The first call, with no buffer, only measures the header. For path "a.ppm" at 2 x 1 the
    // header is "P6\n#Screenshot a.ppm\n2 1\n255\n". One extra byte holds the terminator, which is
    // not written.
    int length = std::snprintf(nullptr, 0, "P6\n#Screenshot %s\n%d %d\n%d\n", path, width, height, 255);
    std::string header(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&header[0], header.size(), "P6\n#Screenshot %s\n%d %d\n%d\n", path, width, height, 255);
    file.Write(header.data(), static_cast<size_t>(length));
    const size_t row = static_cast<size_t>(width) * 3;
    // The buffer holds the bottom row first, so starting at y = height - 1 writes the top row
    // first, as PPM expects.
    for (int y = height - 1; y >= 0; --y)
        file.Write(rgb + static_cast<size_t>(y) * row, row);
    return file.Close();
}
