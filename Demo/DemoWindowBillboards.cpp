// Billboard trees beyond the forest and the underbrush. Not read or drawn yet.
#include "DemoWindow.h"

void CDemoWindow::ReadBillboardFile() {}
void CDemoWindow::ReadUnderbrushFile() {}
void CDemoWindow::DrawBillboards() {}
