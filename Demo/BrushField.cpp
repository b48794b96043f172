// Underbrush calls, doing nothing yet.
#include "BrushField.h"

void SetBrushCameraPosition(float, float, float) {}
