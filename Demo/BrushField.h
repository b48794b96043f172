// The underbrush of a season: swaying quads in a grid of culled cells.
// Calls only, yet.
#ifndef QOR_BRUSH_FIELD_H
#define QOR_BRUSH_FIELD_H

#include <Transform.h>

#include <string>

void SetBrushCameraPosition(float x, float y, float z);

class CBrushField {
public:
    void LoadColourMap(const std::string&) {}
    void BuildBrushTypes() {}
    void AddBrush(float, float, float) {}
    void BuildCells() {}
    void SetCullingEnabled(bool) {}
    void FaceCamera(const CTransform&) {}
    void UpdateDistances() {}
    void Draw() {}
};

#endif
