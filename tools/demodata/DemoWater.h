// The water data file: the grid of the lake's vertices over the river.
#ifndef QOR_DEMO_WATER_H
#define QOR_DEMO_WATER_H

#include <string>

namespace DemoWaterGrid {
const int kRows = 300, kColumns = 30;
}

// The file bytes and a description with the wet vertex count.
std::string DemoWaterData(std::string& description);

#endif
