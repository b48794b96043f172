// The scenery passes of the frame: sky, sun, grounds and models, the walking
// machine, missiles and smoke, and the night spotlight. Not drawn yet: the
// forest stands on an empty stage.
#include "DemoWindow.h"

void CDemoWindow::DrawSky() {}
void CDemoWindow::UpdateSun() {}
void CDemoWindow::DrawSunSprite() {}
void CDemoWindow::TestSunOcclusion() {}
void CDemoWindow::DrawScenery() {}
void CDemoWindow::DrawMachine(bool) {}
void CDemoWindow::DrawMissilesAndSmoke() {}
void CDemoWindow::UpdateNightLights() {}
void CDemoWindow::DrawSpotlightCone() {}
void CDemoWindow::DrawSpotlightGlare() {}
