// The walking machine: its path over the ground, the twenty part tracks
// (keys of 4 x 4 transforms, uniform scale 4.875) and its part models.
#ifndef QOR_DEMO_MACHINE_H
#define QOR_DEMO_MACHINE_H

#include <string>
#include <vector>

#include "DemoMesh.h"

namespace DemoMachineShape {
const double kScale = 4.875;
const int kKeys = 2250;
const double kDuration = 60.0;
// The head's first key.
const double kHeadX = -496.42, kHeadY = -736.83, kHeadZ = 272.071;
const double kHeadingDegrees = 45.0;
// The lamp in the head's own units.
const double kLampX = 1.117, kLampY = -26.557, kLampZ = 6.731;
}

// Body (table part) position at a time in seconds.
SDemoVec DemoMachineBody(double seconds);
// The twenty tracks in the table order: head, table, left thigh, leg, foot,
// right thigh, leg, foot, claw parts 1 to 12; each 2250 x 16 floats.
std::vector<std::vector<float>> DemoMachineTracks();

struct SDemoPartModel {
    std::string m_strName;  // file stem: head, table, left_thigh, ...
    CDemoMesh m_Full;
    CDemoMesh m_Low;
    SDemoMaterial m_Material;
};
std::vector<SDemoPartModel> DemoMachineModels();

#endif
