// Season and camera tables.
#include "DemoSeasons.h"

#include <iterator>

namespace {

// Indexed by EQorSeason. The initialisers are positional, so they must follow the member order of
// SSeasonLook, and a new member needs a value in every entry. Night's sun colours are written as
// 0..255 values divided down to 0..1.
const SSeasonLook kSeasons[4] = {
    {true, {0.2f, 0.2f, 0.2f, 1.0f}, 0.25f, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
     {1.0f, 1.0f, 1.0f, 1.0f}, {0.55f, 0.55f, 0.67f, 1.0f}, 0, 0.8f, 500.0f, 35000.0f, 0.0001f,
     {"..\\data\\cam1_all.mp3", "..\\data\\cam2_spring.mp3", "..\\data\\cam3_spring.mp3"}, true, 190, 154},
    {true, {0.2f, 0.2f, 0.2f, 1.0f}, 0.25f, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
     {1.0f, 1.0f, 1.0f, 1.0f}, {0.55f, 0.55f, 0.67f, 1.0f}, 1, 0.8f, 500.0f, 35000.0f, 0.0001f,
     {"..\\data\\cam1_all.mp3", "..\\data\\cam2_spring.mp3", "..\\data\\cam3_spring.mp3"}, true, 188, 154},
    {true, {0.6f, 0.6f, 0.6f, 1.0f}, 0.6f, {0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f},
     {1.0f, 1.0f, 1.0f, 1.0f}, {0.55f, 0.55f, 0.55f, 1.0f}, 2, 0.65f, 500.0f, 35000.0f, 0.0001f,
     {"..\\data\\cam1_all.mp3", "..\\data\\cam2_winter.mp3", "..\\data\\cam3_winter.mp3"}, true, 189, 156},
    {false, {0.0f, 0.0f, 0.0f, 1.0f}, 0.3f, {0.0f, 0.0f, 0.0f, 1.0f},
     {30.0f / 255.0f, 40.0f / 255.0f, 50.0f / 255.0f, 1.0f}, {30.0f / 255.0f, 40.0f / 255.0f, 50.0f / 255.0f, 1.0f},
     {0.0f, 0.0f, 0.0f, 1.0f}, 3, 0.8f, 100.0f, 10000.0f, 0.0003f,
     {"..\\data\\free_nav.mp3", "..\\data\\cam2_night.mp3", "..\\data\\cam3_night.mp3"}, false, 190, 155},
};

// Cut keys of the 2250-key paths; the fractions are these over 2250.
const int kCutsCamera2[] = {192, 366, 548, 750, 980, 1339, 1557, 1803, 2043};
const int kCutsCamera3[] = {249, 500, 749, 899, 1100, 1290, 1500, 1720, 1984};

// Example: key 1125 becomes 0.5, and key 192 becomes about 0.0853.
std::vector<float> Fractions(const int* keys, size_t count)
{
    std::vector<float> cuts;
    for (size_t i = 0; i < count; ++i)
        cuts.push_back(static_cast<float>(keys[i]) / 2250.0f);
    return cuts;
}

} // namespace

// Callers must check for null before reading.
const SSeasonLook* QorSeasonLook(int season)
{
    return season >= 0 && season < 4 ? &kSeasons[season] : nullptr;
}

// Camera numbers here start at 0, so camera 1 uses kCutsCamera2 and camera 2 uses kCutsCamera3.
std::vector<float> QorCameraCuts(int camera)
{
    if (camera == 1)
        return Fractions(kCutsCamera2, std::size(kCutsCamera2));
    if (camera == 2)
        return Fractions(kCutsCamera3, std::size(kCutsCamera3));
    return std::vector<float>();
}

// Table names count from 1, and camera 0 and any unknown number both give "camera_path_1".
const char* QorCameraPathTableName(int camera)
{
    switch (camera) {
    case 1: return "camera_path_2";
    case 2: return "camera_path_3";
    default: return "camera_path_1";
    }
}
