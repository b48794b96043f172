// Where the trees, billboards and underbrush stand: the three forest files
// and the two billboard files.
#ifndef QOR_DEMO_FOREST_H
#define QOR_DEMO_FOREST_H

#include <string>
#include <vector>

#include "DemoMesh.h"

struct SDemoTreePlace {
    std::string m_strName;  // forest file name field ("DouglasFir1.fdl")
    int m_nSeed;
    double m_fSize, m_fVariance;
    double x, y, z;         // z is the ground height; the reader sinks it by 12
};

struct SDemoForest {
    std::vector<SDemoTreePlace> m_vHandPlaced, m_vForest, m_vEffect;
    std::vector<std::pair<SDemoVec, int>> m_vBillboards;  // position (z = ground - 12), type 0..3
    std::vector<SDemoVec> m_vBrush;                       // records in file order (z = ground - 12)
    int m_nBrushUsed = 0;
    // Shadow points where a tree stands although a camera passes near it.
    std::vector<SDemoVec> m_vNearCamera;
};

// The shadow ground points the demonstration marks trees by (24 distinct).
std::vector<SDemoVec> DemoShadowPoints();

SDemoForest DemoPlantForest(const std::vector<SDemoVec>& eyes);

std::string DemoForestFileText(const std::vector<SDemoTreePlace>& trees);
std::string DemoBillboardFileBytes(const std::vector<std::pair<SDemoVec, int>>& records);

#endif
