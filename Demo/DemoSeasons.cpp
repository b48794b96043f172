// Season and camera tables.
#include "DemoSeasons.h"

#include <iterator>

namespace {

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

const float kCutsCamera2[] = {0.085333f, 0.162667f, 0.243556f, 0.333333f, 0.435556f,
                              0.595111f, 0.692f,    0.801333f, 0.908f};
const float kCutsCamera3[] = {0.110667f, 0.222222f, 0.332889f, 0.399556f, 0.488889f,
                              0.573333f, 0.666667f, 0.764444f, 0.881778f};

} // namespace

const SSeasonLook* QorSeasonLook(int season)
{
    return season >= 0 && season < 4 ? &kSeasons[season] : nullptr;
}

std::vector<float> QorCameraCuts(int camera)
{
    if (camera == 1)
        return std::vector<float>(std::begin(kCutsCamera2), std::end(kCutsCamera2));
    if (camera == 2)
        return std::vector<float>(std::begin(kCutsCamera3), std::end(kCutsCamera3));
    return std::vector<float>();
}

const char* QorCameraPathTableName(int camera)
{
    switch (camera) {
    case 1: return "camera_path_2";
    case 2: return "camera_path_3";
    default: return "camera_path_1";
    }
}
