// Keyed tables of the demonstration: the three camera paths, the five smoke
// (missile) paths, the six gust tables and the two atlas tables.
#ifndef QOR_DEMO_TRACKS_H
#define QOR_DEMO_TRACKS_H

#include <vector>

#include "DemoMesh.h"

namespace DemoCameraCuts {
// Key indices at which the second and third cameras change shot.
const std::vector<int>& Cuts(int camera);  // camera 1, 2 or 3 (the first has none)
}

// 2250 keys of 16 floats: camera-to-world transforms (right, up, backward, eye).
std::vector<float> DemoCameraPath(int camera);
// Every eye of the three paths, for keeping trees and billboards clear of them.
std::vector<SDemoVec> DemoCameraEyes();

// Missile path k (1..5): 2250 keys, scale 9, flying during its window.
std::vector<float> DemoSmokePath(int k);
// Fraction windows of the five missiles.
void DemoSmokeWindow(int k, double& start, double& end);
// Gust table 1..6: 2250 percentages.
std::vector<float> DemoGust(int k);
// Atlas tables: entries of (left s, bottom t, right s, top t).
std::vector<float> DemoExplosionTable();
std::vector<float> DemoSmokeTable();

#endif
