// Distances to the shared camera and the camera itself.
#include "QorTransparent.h"

namespace {

// One camera shared by every object of the process, changed only through SetCamera; ResetCamera
// puts back these start values, position at the origin and direction along +x.
float g_CameraPosition[3] = {0.0f, 0.0f, 0.0f};
float g_CameraDirection[3] = {1.0f, 0.0f, 0.0f};

} // namespace

// Stores the squared distance with no square root, which keeps the same order for Greater, Less
// and sorting; example: camera at (0, 0, 0) and point (3, 4, 0) give 25, not 5.
void CQorTransparent::ComputeDistance(const float point[3])
{
    const float dx = g_CameraPosition[0] - point[0];
    const float dy = g_CameraPosition[1] - point[1];
    const float dz = g_CameraPosition[2] - point[2];
    m_fDistance = dx * dx + dy * dy + dz * dz;
}

void CQorTransparent::GetPosition(float position[3]) const
{
    for (int i = 0; i < 3; ++i)
        position[i] = m_fPosition[i];
}

void CQorTransparent::SetPosition(const float position[3])
{
    for (int i = 0; i < 3; ++i)
        m_fPosition[i] = position[i];
}

// The self-assignment check skips the copy when both sides are the same object; only position and
// distance are copied.
CQorTransparent& CQorTransparent::operator=(const CQorTransparent& other)
{
    if (this != &other) {
        for (int i = 0; i < 3; ++i)
            m_fPosition[i] = other.m_fPosition[i];
        m_fDistance = other.m_fDistance;
    }
    return *this;
}

// Position and direction are replaced together, so a caller must pass both even to change one.
void CQorTransparent::SetCamera(const float position[3], const float direction[3])
{
    for (int i = 0; i < 3; ++i) {
        g_CameraPosition[i] = position[i];
        g_CameraDirection[i] = direction[i];
    }
}

void CQorTransparent::GetCameraPosition(float position[3])
{
    for (int i = 0; i < 3; ++i)
        position[i] = g_CameraPosition[i];
}

void CQorTransparent::GetCameraDirection(float direction[3])
{
    for (int i = 0; i < 3; ++i)
        direction[i] = g_CameraDirection[i];
}

void CQorTransparent::ResetCamera()
{
    const float position[3] = {0.0f, 0.0f, 0.0f};
    const float direction[3] = {1.0f, 0.0f, 0.0f};
    SetCamera(position, direction);
}
