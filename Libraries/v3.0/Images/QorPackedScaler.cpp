// The packed scaler's two modes over interleaved 8-bit channels.
#include "QorPackedScaler.h"

#include <algorithm>
#include <cmath>

int glhScaleImage_asm386(GLenum format, bool linear, int mode, int sourceWidth, int sourceHeight,
                         const unsigned char* source, int width, int height, unsigned char* destination)
{
    int channels;
    if (format == GL_RGB || format == GL_RGB8)
        channels = 3;
    else if (format == GL_RGBA || format == GL_RGBA8)
        channels = 4;
    else
        return -5;
    if (mode != 1)
        return -5;
    // An empty destination succeeds with nothing written, and this is checked before the source,
    // so a null source is accepted when width or height is zero.
    if (width <= 0 || height <= 0)
        return 1;
    if (sourceWidth <= 0 || sourceHeight <= 0 || !source || !destination)
        return -5;

    const int W = sourceWidth, H = sourceHeight;
    // The last destination pixel sits on the last source pixel.
    const float sx = width > 1 ? float(W - 1) / float(width - 1) : float(W - 1);
    const float sy = height > 1 ? float(H - 1) / float(height - 1) : float(H - 1);
    // The byte offset is computed in size_t, and each pixel's channels are stored together,
    // channels bytes per pixel.
    auto at = [&](int row, int column) { return source + (size_t(row) * size_t(W) + size_t(column)) * channels; };
    unsigned char* out = destination;

    if (!linear) {
        for (int i = 0; i < height; ++i) {
            // nearbyint rounds halves to even under the default rounding mode.
            int row = std::min(int(std::nearbyint(float(i) * sy)), H - 1);
            for (int j = 0; j < width; ++j) {
                // The clamp keeps a rounded position inside the row: with W = 3 and width = 2, sx
                // = 2, so j = 1 maps to column 2.
                int column = std::min(int(std::nearbyint(float(j) * sx)), W - 1);
                const unsigned char* p = at(row, column);
                for (int c = 0; c < channels; ++c)
                    *out++ = p[c];
            }
        }
        return 1;
    }

    // Interpolation is used only when both axes enlarge. If either axis keeps its size or shrinks,
    // the block average below is used for the whole image.
    if (sx < 1.0f && sy < 1.0f) {
        for (int i = 0; i < height; ++i) {
            float y = float(i) * sy;
            int y0 = std::min(int(y), H - 1);
            // On the last row y1 equals y0 and fy is 0, so no row past the end is read.
            int y1 = std::min(y0 + 1, H - 1);
            float fy = y - float(y0);
            for (int j = 0; j < width; ++j) {
                float x = float(j) * sx;
                int x0 = std::min(int(x), W - 1);
                int x1 = std::min(x0 + 1, W - 1);
                float fx = x - float(x0);
                const unsigned char *p00 = at(y0, x0), *p01 = at(y0, x1), *p10 = at(y1, x0), *p11 = at(y1, x1);
                for (int c = 0; c < channels; ++c) {
                    float value = (p00[c] * (1.0f - fx) + p01[c] * fx) * (1.0f - fy) +
                                  (p10[c] * (1.0f - fx) + p11[c] * fx) * fy;
                    *out++ = (unsigned char)value;
                }
            }
        }
        return 1;
    }

    // Reducing (or keeping the size) on an axis: average the 2 x 2 block at
    // the mapped position, clipped at the last row and column.
    for (int i = 0; i < height; ++i) {
        int y0 = std::min(int(float(i) * sy), H - 1);
        int y1 = std::min(y0 + 1, H - 1);
        for (int j = 0; j < width; ++j) {
            int x0 = std::min(int(float(j) * sx), W - 1);
            int x1 = std::min(x0 + 1, W - 1);
            // Clipping at the last row or column gives a count of 4, 2 or 1. On the last column
            // alone, for example, x0 = x1 and count is 2.
            int count = (y1 - y0 + 1) * (x1 - x0 + 1);
            for (int c = 0; c < channels; ++c) {
                int sum = 0;
                for (int y = y0; y <= y1; ++y)
                    for (int x = x0; x <= x1; ++x)
                        sum += at(y, x)[c];
                *out++ = (unsigned char)(sum / count);
            }
        }
    }
    return 1;
}
