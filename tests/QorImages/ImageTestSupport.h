// Helpers of the image tests: images over given pixels, and a guard that puts
// the library's process-wide values back after a test.
#ifndef QOR_IMAGE_TEST_SUPPORT_H
#define QOR_IMAGE_TEST_SUPPORT_H

#include <cstring>
#include <vector>

#include "QorBaseImage.h"
#include "QorImage.h"

inline unsigned char* CopyPixels(const std::vector<unsigned char>& pixels)
{
    unsigned char* copy = new unsigned char[pixels.size()];
    if (!pixels.empty())
        std::memcpy(copy, pixels.data(), pixels.size());
    return copy;
}

inline CQorImage MakeImage(int width, int height, int depth, const std::vector<unsigned char>& pixels)
{
    return CQorImage(width, height, depth, CopyPixels(pixels));
}

inline std::vector<unsigned char> ImagePixels(const CQorImage& image)
{
    const unsigned char* p = image.GetData();
    return std::vector<unsigned char>(p, p + size_t(image.GetWidth()) * image.GetHeight() * image.GetDepth());
}

// Pixels whose every byte differs from its neighbours: byte k = (k * 37 + 11) mod 256.
inline std::vector<unsigned char> PatternPixels(size_t bytes)
{
    std::vector<unsigned char> p(bytes);
    for (size_t k = 0; k < bytes; ++k)
        p[k] = (unsigned char)((k * 37 + 11) % 256);
    return p;
}

class CImageGlobalsGuard {
public:
    CImageGlobalsGuard()
        : m_nFlags(CQorImage::GetDefaultImageOptFlags()), m_bLowColor(QorLowColorDisplay),
          m_nMaxSize(QorMaxTextureSize)
    {
    }
    ~CImageGlobalsGuard()
    {
        CQorImage::SetDefaultImageOptFlags(m_nFlags);
        QorLowColorDisplay = m_bLowColor;
        QorMaxTextureSize = m_nMaxSize;
    }

private:
    uint32_t m_nFlags;
    bool m_bLowColor;
    int m_nMaxSize;
};

#endif
