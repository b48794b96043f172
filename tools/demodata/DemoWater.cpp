// Rows run along the river (x), columns across it (y). A vertex is wet where
// the ground lies under the water level, which on every row is one run of
// columns across the channel.
#include "DemoWater.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "DemoNoise.h"
#include "DemoTerrain.h"

using namespace DemoWorld;
using namespace DemoWaterGrid;

namespace {

void PutFloat(std::string& out, float v)
{
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

void PutInt(std::string& out, int32_t v)
{
    char b[4];
    std::memcpy(b, &v, 4);
    out.append(b, 4);
}

} // namespace

std::string DemoWaterData(std::string& description)
{
    std::string out;
    PutInt(out, kRows);
    PutInt(out, kColumns);
    std::vector<double> xs(kRows), ys(kColumns);
    for (int r = 0; r < kRows; ++r)
        xs[r] = kWaterX0 + (kWaterX1 - kWaterX0) * r / (kRows - 1);
    for (int c = 0; c < kColumns; ++c)
        ys[c] = kWaterY0 + (kWaterY1 - kWaterY0) * c / (kColumns - 1);
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            PutFloat(out, static_cast<float>(xs[r]));
            PutFloat(out, static_cast<float>(ys[c]));
        }
    // Detail coordinates as the far plane's: 0..100 along x, 0..10 across.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            PutFloat(out, static_cast<float>((xs[r] - kWaterX0) / (kWaterX1 - kWaterX0) * 100.0));
            PutFloat(out, static_cast<float>((ys[c] - kWaterY0) / (kWaterY1 - kWaterY0) * 10.0));
        }
    std::vector<uint8_t> mask(static_cast<size_t>(kRows) * kColumns, 0);
    int wet = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (CDemoTerrain::IsWet(xs[r], ys[c])) {
                mask[static_cast<size_t>(r) * kColumns + c] = 1;
                ++wet;
            }
    // Wave index by place along and across the river; weight rises from the
    // banks to the middle, 0 on dry vertices.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int wave = (r / 12 + c / 6 + static_cast<int>(DemoHash(r / 12, c / 6, 5) * 3)) % 10;
            double weight = 0.0;
            if (mask[static_cast<size_t>(r) * kColumns + c]) {
                const double depth = kWaterLevel - CDemoTerrain::Height(xs[r], ys[c]);
                weight = DemoClamp(depth / 20.0, 0.15, 1.0);
            }
            PutFloat(out, static_cast<float>(wave));
            PutFloat(out, 0.0f);
            PutFloat(out, static_cast<float>(weight));
        }
    out.append(reinterpret_cast<const char*>(mask.data()), mask.size());
    description = "water grid " + std::to_string(kRows) + " rows x " + std::to_string(kColumns) + " columns, " +
                  std::to_string(wet) + " wet vertices";
    return out;
}
