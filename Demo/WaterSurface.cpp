// Water surface calls, doing nothing yet; a second Init does nothing.
#include "WaterSurface.h"

CWaterSurface::CWaterSurface() : CCulledObject("")
{
    SetBounds(CVec3(-6461.0f, -600.0f, -42.0f), CVec3(9000.0f, 0.0f, -42.0f));
}

void CWaterSurface::Init()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
}

void CWaterSurface::Draw() {}
