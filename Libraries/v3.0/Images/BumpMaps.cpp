// Bump maps: from a base image and a height map, an RGBA image carrying the
// height as alpha and two single-channel images of half the height and half
// its complement.
#include <memory>

#include "QorGlobals_v3.0.h"
#include "QorImage.h"

bool MakeBumpMaps(std::string baseFile, std::string heightFile, CQorImage** out)
{
    auto base = std::make_unique<CQorImage>(baseFile);
    auto height = std::make_unique<CQorImage>(heightFile);
    unsigned width = base->GetWidth(), rows = base->GetHeight();
    if (height->GetWidth() != width || height->GetHeight() != rows)
        throw QorBadArgumentError("Bumpmap image must be same size as base texture");

    auto rgba = std::make_unique<CQorImage>(int(width), int(rows), 4);
    auto half = std::make_unique<CQorImage>(int(width), int(rows), 1);
    auto inverse = std::make_unique<CQorImage>(int(width), int(rows), 1);
    const unsigned char* b = base->GetData();
    const unsigned char* h = height->GetData();
    unsigned char* p = rgba->GetData();
    unsigned char* q = half->GetData();
    unsigned char* r = inverse->GetData();
    size_t baseDepth = base->GetDepth(), heightDepth = height->GetDepth();
    for (size_t i = 0; i < size_t(width) * rows; ++i) {
        const unsigned char* bp = b + i * baseDepth;
        unsigned char v = h[i * heightDepth];
        // A grey base gives its grey value to all three colours.
        if (baseDepth >= 3) {
            p[i * 4] = bp[0];
            p[i * 4 + 1] = bp[1];
            p[i * 4 + 2] = bp[2];
        } else {
            p[i * 4] = p[i * 4 + 1] = p[i * 4 + 2] = bp[0];
        }
        p[i * 4 + 3] = v;
        q[i] = static_cast<unsigned char>(v / 2);
        r[i] = static_cast<unsigned char>((255 - v) / 2);
    }
    out[0] = base.release();
    out[1] = rgba.release();
    out[2] = half.release();
    out[3] = inverse.release();
    return true;
}
