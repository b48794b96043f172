// Power-of-two sides and the resampling filters of the codec base.
#include "QorBaseImage.h"

#include <GL/glu.h>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "QorGlobals_v3.0.h"
#include "QorPackedScaler.h"

namespace {

// Returns the smallest power of two at or above n, so 0 and 1 both give 1.
uint64_t PowerOf2NotBelow(uint64_t n)
{
    uint64_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// IOF_SCALE_DOWN takes the power at or below n, IOF_SCALE_UP the one at or above, and no flag
// takes the nearer one. For n = 100, p is 128: down gives 64, up gives 128, and nearer gives 128
// because 28 < 36. For n = 96 both gaps are 32, so it goes to 64. A side of 0 stays 0 unless
// scaling up.
uint32_t ChooseSide(uint32_t flags, uint32_t n)
{
    uint64_t p = PowerOf2NotBelow(n);
    if (flags & IOF_SCALE_DOWN)
        return uint32_t(p == n ? p : p / 2);
    if (flags & IOF_SCALE_UP)
        return uint32_t(p);
    // Nearer power of two; a tie goes to the smaller.
    return uint32_t(p - n < n - p / 2 ? p : p / 2);
}

// Source position of destination index i of count, over a source of size.
inline double SourcePosition(int i, int size, int count)
{
    // The last index stays below size - 1. For size 8 and count 4 the positions are 0, 1.75, 3.5
    // and 5.25, so floor + 1 stays in range except when size is 1, where the filters clamp it.
    return double(i) * double(size - 1) / double(count);
}

} // namespace

void CQorBaseImage::ChoosePowerOf2Sides(uint32_t flags, int maxTextureSize, uint32_t& width, uint32_t& height)
{
    // Each side is chosen on its own, so the aspect can change: 100 x 96 becomes 128 x 64 with no
    // scaling flag.
    width = ChooseSide(flags, width);
    height = ChooseSide(flags, height);
    // The driver limit clamps each side separately rather than halving both.
    if (maxTextureSize > 0) {
        width = std::min(width, uint32_t(maxTextureSize));
        height = std::min(height, uint32_t(maxTextureSize));
    }
    // Every limit that is set applies, halving both sides to keep the shape.
    const struct {
        uint32_t flag, limit;
    } limits[] = {{IOF_MAX_SIZE_1024, 1024}, {IOF_MAX_SIZE_512, 512}, {IOF_MAX_SIZE_256, 256}, {IOF_MAX_SIZE_128, 128}};
    // Limits run largest first. 2048 x 512 with IOF_MAX_SIZE_1024 halves once to 1024 x 256, and
    // with IOF_MAX_SIZE_256 also set it halves twice more to 256 x 64.
    for (const auto& l : limits) {
        if (!(flags & l.flag))
            continue;
        while (width > l.limit || height > l.limit) {
            width /= 2;
            height /= 2;
        }
    }
}

void CQorBaseImage::ScaleToPowerOf2(uint32_t flags)
{
    if (QorMaxTextureSize < 0) {
        // Without a current context the query leaves the value alone and is
        // asked again next time.
        GLint size = -1;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
        if (size > 0)
            QorMaxTextureSize = size;
    }
    uint32_t width = m_nWidth, height = m_nHeight;
    ChoosePowerOf2Sides(flags, QorMaxTextureSize, width, height);
    // When the sides are already the chosen ones, no copy is made and the pixels and cached format
    // stay as they are.
    if (width == m_nWidth && height == m_nHeight)
        return;
    size_t bytes = 0;
    if (!QorPixelBufferBytes(width, height, m_nDepth, bytes))
        throw QorSystemError(FormatString("image size of [%u x %u x %u] is out of range", width, height, m_nDepth));
    unsigned char* scaled = new unsigned char[bytes];
    // If resampling throws, the new buffer is freed and the image keeps its old pixels.
    try {
        ResampleInto(flags, int(width), int(height), scaled);
    } catch (...) {
        delete[] scaled;
        throw;
    }
    // SetData frees the old pixels and clears the cached format, which GetGLFormat later derives
    // again from the unchanged depth.
    SetData(int(width), int(height), int(m_nDepth), scaled);
}

void CQorBaseImage::ResampleInto(uint32_t flags, int w, int h, unsigned char* destination)
{
    // A codec whose GetData supplies the pixels without setting m_pData gets them stored here, so
    // the filters can read m_pData directly.
    if (!m_pData)
        m_pData = GetData(0);
    if (!m_pData || !destination || w <= 0 || h <= 0 || m_nWidth == 0 || m_nHeight == 0)
        return;
    // Only the first matching flag counts, in this order. LINEAR and POINT use the packed scaler
    // for 3- and 4-byte pixels only, and every other case goes to GLU.
    if (flags & IOF_RESAMPLE_BICUBIC) {
        ScaleBicubic(w, h, destination);
    } else if (flags & IOF_RESAMPLE_BILINEAR) {
        ScaleBilinear(w, h, destination);
    } else if (flags & IOF_RESAMPLE_BOX) {
        ScaleBox(w, h, destination);
    } else if (flags & IOF_RESAMPLE_NEAREST) {
        ScaleNearest(w, h, destination);
    } else if ((flags & (IOF_RESAMPLE_LINEAR | IOF_RESAMPLE_POINT)) && (m_nDepth == 3 || m_nDepth == 4)) {
        bool linear = (flags & IOF_RESAMPLE_LINEAR) != 0;
        int result = glhScaleImage_asm386(GetGLFormat(), linear, 1, int(m_nWidth), int(m_nHeight), m_pData, w, h,
                                          destination);
        if (result <= 0)
            std::fputs("Error in glhScaleImage_asm386\n", stderr);
    } else {
        ScaleWithGLU(w, h, destination);
    }
}

// GLU scales in the image's GL format with unsigned bytes, so the destination must hold w x h x
// depth bytes.
void CQorBaseImage::ScaleWithGLU(int w, int h, unsigned char* destination)
{
    GLenum format = GetGLFormat();
    // GLU reads the pixel-store state; without a context it would read
    // nothing defined, so the scaling is refused as a GLU failure.
    if (!glGetString(GL_VERSION)) {
        std::fputs("Error in gluScaleImage\n", stderr);
        return;
    }
    // The buffers are tightly packed whatever the caller's pixel-store state.
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    const GLenum storeModes[] = {GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_ROWS, GL_UNPACK_SKIP_PIXELS,
                                 GL_UNPACK_SWAP_BYTES, GL_UNPACK_LSB_FIRST, GL_PACK_ROW_LENGTH,
                                 GL_PACK_SKIP_ROWS,    GL_PACK_SKIP_PIXELS, GL_PACK_SWAP_BYTES,
                                 GL_PACK_LSB_FIRST};
    for (GLenum mode : storeModes)
        glPixelStorei(mode, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // gluScaleImage returns 0 on success and a GLU error code otherwise.
    GLint result = gluScaleImage(format, GLint(m_nWidth), GLint(m_nHeight), GL_UNSIGNED_BYTE, m_pData, w, h,
                                 GL_UNSIGNED_BYTE, destination);
    glPopClientAttrib();
    if (result != 0)
        std::fputs("Error in gluScaleImage\n", stderr);
}

// A given destination is used as it is. Only a null one gets a new[] buffer, whose size is checked
// against the pixel-buffer limit first.
unsigned char* CQorBaseImage::AllocateDestination(int w, int h, unsigned char* destination) const
{
    if (destination)
        return destination;
    size_t bytes = 0;
    if (!QorPixelBufferBytes(w, h, m_nDepth, bytes))
        throw QorSystemError(FormatString("image size of [%d x %d x %u] is out of range", w, h, m_nDepth));
    return new unsigned char[bytes];
}

unsigned char* CQorBaseImage::ScaleNearest(int w, int h, unsigned char* destination)
{
    destination = AllocateDestination(w, h, destination);
    const int W = int(m_nWidth), H = int(m_nHeight);
    const size_t d = m_nDepth;
    std::vector<size_t> columns(static_cast<size_t>(w));
    for (int j = 0; j < w; ++j)
        columns[size_t(j)] = size_t(SourcePosition(j, W, w) + 0.5) * d;
    unsigned char* out = destination;
    for (int i = 0; i < h; ++i) {
        // The row index is rounded like the columns and stepped in whole source rows of W x d
        // bytes.
        const unsigned char* row = m_pData + size_t(SourcePosition(i, H, h) + 0.5) * size_t(W) * d;
        for (int j = 0; j < w; ++j)
            for (size_t c = 0; c < d; ++c)
                *out++ = row[columns[size_t(j)] + c];
    }
    return destination;
}

unsigned char* CQorBaseImage::ScaleBox(int w, int h, unsigned char* destination)
{
    destination = AllocateDestination(w, h, destination);
    const int W = int(m_nWidth), H = int(m_nHeight);
    const size_t d = m_nDepth, rowBytes = size_t(W) * d;
    std::vector<size_t> c0(static_cast<size_t>(w)), c1(static_cast<size_t>(w));
    for (int j = 0; j < w; ++j) {
        // Each output averages the 2 x 2 block at the floor of the source position, with the
        // second column and row clamped to the last.
        int column = int(SourcePosition(j, W, w));
        c0[size_t(j)] = size_t(column) * d;
        c1[size_t(j)] = size_t(std::min(column + 1, W - 1)) * d;
    }
    unsigned char* out = destination;
    for (int i = 0; i < h; ++i) {
        int r0 = int(SourcePosition(i, H, h));
        int r1 = std::min(r0 + 1, H - 1);
        const unsigned char* row0 = m_pData + size_t(r0) * rowBytes;
        const unsigned char* row1 = m_pData + size_t(r1) * rowBytes;
        for (int j = 0; j < w; ++j) {
            for (size_t c = 0; c < d; ++c) {
                // The quarter is truncated, so a sum of 1021 gives 255 and a sum of 3 gives 0.
                int sum = row0[c0[size_t(j)] + c] + row1[c0[size_t(j)] + c] + row0[c1[size_t(j)] + c] +
                          row1[c1[size_t(j)] + c];
                *out++ = (unsigned char)(sum * 0.25);
            }
        }
    }
    return destination;
}

unsigned char* CQorBaseImage::ScaleBilinear(int w, int h, unsigned char* destination)
{
    destination = AllocateDestination(w, h, destination);
    const int W = int(m_nWidth), H = int(m_nHeight);
    const size_t d = m_nDepth, rowBytes = size_t(W) * d;
    std::vector<size_t> c0(static_cast<size_t>(w)), c1(static_cast<size_t>(w));
    std::vector<float> fx(static_cast<size_t>(w));
    for (int j = 0; j < w; ++j) {
        double s = SourcePosition(j, W, w);
        int column = int(s);
        // fx is the fraction past the left column and the weight of the right one, so position
        // 1.75 blends columns 1 and 2 as 0.25 and 0.75.
        fx[size_t(j)] = float(s - column);
        c0[size_t(j)] = size_t(column) * d;
        c1[size_t(j)] = size_t(std::min(column + 1, W - 1)) * d;
    }
    unsigned char* out = destination;
    for (int i = 0; i < h; ++i) {
        double t = SourcePosition(i, H, h);
        int r0 = int(t);
        float fy = float(t - r0);
        int r1 = std::min(r0 + 1, H - 1);
        const unsigned char* row0 = m_pData + size_t(r0) * rowBytes;
        const unsigned char* row1 = m_pData + size_t(r1) * rowBytes;
        for (int j = 0; j < w; ++j) {
            const float x = fx[size_t(j)];
            for (size_t c = 0; c < d; ++c) {
                // Blends vertically first, then horizontally, and truncates the result to a byte.
                float left = fy * row1[c0[size_t(j)] + c] + (1.0f - fy) * row0[c0[size_t(j)] + c];
                float right = fy * row1[c1[size_t(j)] + c] + (1.0f - fy) * row0[c1[size_t(j)] + c];
                *out++ = (unsigned char)(left * (1.0f - x) + x * right);
            }
        }
    }
    return destination;
}

// The weight is 2/3 at 0, 1/6 at 1 and -1, and 0 at 2 and beyond. The function is even and never
// negative, and four taps a unit apart sum to 1, so each output is a weighted mean of its 16
// source bytes.
float CQorBaseImage::BSplineWeight(float x)
{
    auto cube = [](float u) { return u > 0.0f ? u * u * u : 0.0f; };
    return (cube(x + 2.0f) - 4.0f * cube(x + 1.0f) + 6.0f * cube(x) - 4.0f * cube(x - 1.0f)) * 0.16666667f;
}

unsigned char* CQorBaseImage::ScaleBicubic(int w, int h, unsigned char* destination)
{
    std::fprintf(stderr, "ScaleBicubic:  %d %d\n", w, h);
    std::fprintf(stderr, "ScaleBicubic2:  %u %u\n", m_nWidth, m_nHeight);
    destination = AllocateDestination(w, h, destination);
    const int W = int(m_nWidth), H = int(m_nHeight);
    const size_t d = m_nDepth, rowBytes = size_t(W) * d;
    // Column taps and weights are the same for every row.
    std::vector<size_t> columns(size_t(w) * 4);
    std::vector<float> columnWeights(size_t(w) * 4);
    for (int j = 0; j < w; ++j) {
        double s = SourcePosition(j, W, w);
        int c = int(s);
        float fx = float(s - c);
        // Edge taps repeat the border column, so at column 0 the left tap is column 0 again.
        const int taps[4] = {std::max(c - 1, 0), c, std::min(c + 1, W - 1), std::min(c + 2, W - 1)};
        // These are the weights for taps at distances fx + 1, fx, 1 - fx and 2 - fx; at fx = 0
        // they are 1/6, 2/3, 1/6 and 0.
        const float weights[4] = {BSplineWeight(fx + 1.0f), BSplineWeight(fx), BSplineWeight(1.0f - fx),
                                  BSplineWeight(2.0f - fx)};
        for (int k = 0; k < 4; ++k) {
            columns[size_t(j) * 4 + size_t(k)] = size_t(taps[k]) * d;
            columnWeights[size_t(j) * 4 + size_t(k)] = weights[k];
        }
    }
    unsigned char* out = destination;
    for (int i = 0; i < h; ++i) {
        double t = SourcePosition(i, H, h);
        int r = int(t);
        float fy = float(t - r);
        const int rows[4] = {std::max(r - 1, 0), r, std::min(r + 1, H - 1), std::min(r + 2, H - 1)};
        // The rows use fy - 1 and fy - 2 where the columns use 1 - fx and 2 - fx. Because the
        // weight function is even, both give the same values.
        const float rowWeights[4] = {BSplineWeight(fy + 1.0f), BSplineWeight(fy), BSplineWeight(fy - 1.0f),
                                     BSplineWeight(fy - 2.0f)};
        for (int j = 0; j < w; ++j) {
            const size_t* tap = &columns[size_t(j) * 4];
            const float* weight = &columnWeights[size_t(j) * 4];
            // Each channel sums 16 taps, four rows times the four column taps, and truncates the
            // sum to a byte.
            for (size_t c = 0; c < d; ++c) {
                float sum = 0.0f;
                for (int y = 0; y < 4; ++y) {
                    const unsigned char* row = m_pData + size_t(rows[y]) * rowBytes + c;
                    for (int x = 0; x < 4; ++x)
                        sum += rowWeights[y] * weight[x] * row[tap[x]];
                }
                *out++ = (unsigned char)sum;
            }
        }
    }
    return destination;
}
