// What the demonstration draws into its shadow maps and from where. Not
// drawn yet.
#include "DemoWindow.h"

void CDemoWindow::RenderShadowCasters0(bool) {}
void CDemoWindow::RenderShadowCasters1() {}
void CDemoWindow::SetShadowView0() {}
void CDemoWindow::SetShadowView1() {}
CVec3 CDemoWindow::GetLightPosition() { return CVec3(); }
void CDemoWindow::DrawShadowTrees() {}
