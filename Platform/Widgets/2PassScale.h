// C2PassScale: resizes an image of 32-bit pixels (four 8-bit channels, each
// filtered on its own) in two passes with a separable filter: first along
// the rows to the new width (a plain copy when the width stays), then along
// the columns to the new height. Shrinking widens the filter by the scale,
// so every source pixel counts. Sample centres sit at pixel centres.
#ifndef QOR_2PASS_SCALE_H
#define QOR_2PASS_SCALE_H

#include "Filters.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

template <class FilterClass>
class C2PassScale {
public:
    C2PassScale() {}

    // A new image of newWidth x newHeight pixels (free it with delete[]);
    // null when a size is 0 or the image would not fit in memory.
    uint32_t* AllocAndScale(const uint32_t* source, unsigned sourceWidth, unsigned sourceHeight, unsigned newWidth,
                            unsigned newHeight)
    {
        size_t sourcePixels = 0, pixels = 0;
        if (source == nullptr || !Pixels(sourceWidth, sourceHeight, sourcePixels) ||
            !Pixels(newWidth, newHeight, pixels))
            return nullptr;
        uint32_t* result = new (std::nothrow) uint32_t[pixels];
        if (result == nullptr)
            return nullptr;
        if (Scale(source, sourceWidth, sourceHeight, result, newWidth, newHeight) == nullptr) {
            delete[] result;
            return nullptr;
        }
        return result;
    }

    // Scales into result, which holds newWidth x newHeight pixels; returns
    // result, or null (result untouched) for a null image or a size of 0.
    uint32_t* Scale(const uint32_t* source, unsigned sourceWidth, unsigned sourceHeight, uint32_t* result,
                    unsigned newWidth, unsigned newHeight)
    {
        size_t sourcePixels = 0, resultPixels = 0, middlePixels = 0;
        if (source == nullptr || result == nullptr || !Pixels(sourceWidth, sourceHeight, sourcePixels) ||
            !Pixels(newWidth, newHeight, resultPixels) || !Pixels(newWidth, sourceHeight, middlePixels))
            return nullptr;
        std::vector<uint32_t> middle;
        const uint32_t* rows = source;
        if (newWidth != sourceWidth) {
            middle.resize(middlePixels);
            std::vector<SContribution> across = Contributions(sourceWidth, newWidth);
            for (size_t y = 0; y < sourceHeight; ++y)
                Resample(source + y * sourceWidth, 1, middle.data() + y * newWidth, 1, across);
            rows = middle.data();
        }
        if (newHeight == sourceHeight) {
            std::memcpy(result, rows, resultPixels * sizeof(uint32_t));
            return result;
        }
        std::vector<SContribution> down = Contributions(sourceHeight, newHeight);
        for (size_t x = 0; x < newWidth; ++x)
            Resample(rows + x, newWidth, result + x, newWidth, down);
        return result;
    }

private:
    // The source pixels one result pixel is made of, and their weights.
    struct SContribution {
        size_t m_uFirst;
        std::vector<double> m_vWeights;
    };

    static bool Pixels(unsigned width, unsigned height, size_t& pixels)
    {
        if (width == 0 || height == 0 ||
            static_cast<size_t>(width) > std::numeric_limits<size_t>::max() / sizeof(uint32_t) / height)
            return false;
        pixels = static_cast<size_t>(width) * height;
        return true;
    }

    static std::vector<SContribution> Contributions(unsigned sourceSize, unsigned newSize)
    {
        FilterClass filter;
        double scale = static_cast<double>(newSize) / sourceSize;
        double width = filter.GetWidth();
        double filterScale = 1.0;
        if (scale < 1.0) {
            width /= scale;
            filterScale = scale;
        }
        std::vector<SContribution> list(newSize);
        for (size_t i = 0; i < newSize; ++i) {
            double centre = (static_cast<double>(i) + 0.5) / scale - 0.5;
            long first = std::max(0L, static_cast<long>(std::floor(centre - width)));
            long last = std::min(static_cast<long>(sourceSize) - 1, static_cast<long>(std::ceil(centre + width)));
            SContribution& c = list[i];
            c.m_uFirst = static_cast<size_t>(first);
            double total = 0.0;
            for (long j = first; j <= last; ++j) {
                double w = filterScale * filter.Filter(filterScale * (centre - static_cast<double>(j)));
                c.m_vWeights.push_back(w);
                total += w;
            }
            // Normalised, so a flat image stays flat up to the edges; a pixel
            // no weight reaches takes its nearest source pixel.
            if (total > 0.0) {
                for (double& w : c.m_vWeights)
                    w /= total;
            } else {
                long nearest = std::min(static_cast<long>(sourceSize) - 1, std::max(0L, std::lround(centre)));
                c.m_uFirst = static_cast<size_t>(nearest);
                c.m_vWeights.assign(1, 1.0);
            }
        }
        return list;
    }

    static void Resample(const uint32_t* from, size_t fromStep, uint32_t* to, size_t toStep,
                         const std::vector<SContribution>& list)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            const SContribution& c = list[i];
            double sum[4] = {0.0, 0.0, 0.0, 0.0};
            for (size_t k = 0; k < c.m_vWeights.size(); ++k) {
                uint32_t pixel = from[(c.m_uFirst + k) * fromStep];
                for (int ch = 0; ch < 4; ++ch)
                    sum[ch] += c.m_vWeights[k] * static_cast<double>((pixel >> (8 * ch)) & 0xFFu);
            }
            uint32_t out = 0;
            for (int ch = 0; ch < 4; ++ch) {
                long v = std::lround(sum[ch]);
                out |= static_cast<uint32_t>(std::min(255L, std::max(0L, v))) << (8 * ch);
            }
            to[i * toStep] = out;
        }
    }
};

#endif
