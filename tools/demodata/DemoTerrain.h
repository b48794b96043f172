// The one height field of the scene and the places laid out on it: the
// river along the water surface's box, the church with its graves, the
// bridge; every ground model, the water grid and every placement reads it.
#ifndef QOR_DEMO_TERRAIN_H
#define QOR_DEMO_TERRAIN_H

#include <vector>

struct SDemoBox2 {
    double x0, y0, x1, y1;
    bool Contains(double x, double y, double margin = 0.0) const
    {
        return x >= x0 - margin && x <= x1 + margin && y >= y0 - margin && y <= y1 + margin;
    }
};

namespace DemoWorld {
// Colour-map span: the small ground and the underbrush colour maps.
const double kMapX0 = -9000.0, kMapX1 = 9000.0;
const double kMapY0 = -23863.342, kMapY1 = 12430.0;
// Water surface box and level.
const double kWaterX0 = -6461.0, kWaterX1 = 9000.0;
const double kWaterY0 = -600.0, kWaterY1 = 0.0;
const double kWaterLevel = -42.0;
const double kChurchX = -4.0, kChurchY = -1946.0;
const double kBridgeX = 250.0;
const double kFogEnd = 35000.0;
// Church, graves and bridge footprints, for keeping trees and brush off them.
const SDemoBox2 kChurchBox{-4.0 - 130.0, -1946.0 - 330.0, -4.0 + 130.0, -1946.0 + 250.0};
const SDemoBox2 kGravesBox{-430.0, -2080.0, -220.0, -1820.0};
const SDemoBox2 kBridgeBox{250.0 - 70.0, -700.0, 250.0 + 70.0, 20.0};
} // namespace DemoWorld

class CDemoTerrain {
public:
    static double Height(double x, double y);
    // Unit normal of the height field.
    static void Normal(double x, double y, double n[3]);
    // Centre line and half width of the river channel at x (half width 0 where it has closed).
    static double ChannelCentre(double x);
    static double ChannelHalfWidth(double x);
    // Signed distance in y from the channel's edge (negative inside).
    static double ChannelEdgeDistance(double x, double y);
    // Height of the ground models under (x, y): the small ground's triangles
    // (their diagonal runs from a cell's lower-left to its upper-right corner);
    // the height field outside the colour-map span.
    static double MeshHeight(double x, double y);
    static bool IsWet(double x, double y) { return Height(x, y) < DemoWorld::kWaterLevel; }
    // Dry and at least margin from water and from the buildings.
    static bool IsOpenGround(double x, double y, double margin);
    // Deck height of the bridge at y (its ends meet the ground).
    static double BridgeDeck(double y);

    // Grid lines of the small ground (x columns, y rows), and of the large
    // ground, whose lines inside the small span are the small ground's own.
    static std::vector<double> SmallColumns();
    static std::vector<double> SmallRows();
    static std::vector<double> LargeColumns();
    static std::vector<double> LargeRows();
};

#endif
