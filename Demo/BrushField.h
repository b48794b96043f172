// The underbrush of a season: swaying quads tinted from the season's terrain
// colour map, split into a 20 x 20 grid of culled cells. The quad kinds and
// the sway settings are shared by every season's field.
#ifndef QOR_BRUSH_FIELD_H
#define QOR_BRUSH_FIELD_H

#include "BrushTypes.h"

#include <QorImage.h>
#include <Transform.h>

#include <string>
#include <vector>

class CBrushCell;

// The camera position UpdateDistances measures from.
void SetBrushCameraPosition(float x, float y, float z);

class CBrushField {
public:
    CBrushField() = default;
    ~CBrushField();
    CBrushField(const CBrushField&) = delete;
    CBrushField& operator=(const CBrushField&) = delete;

    // The process-wide quad kinds and sway.
    static std::vector<SBrushType>& Types();
    static SBrushSway& Sway();

    // A map that cannot be read is reported; its brushes stay white.
    void LoadColourMap(const std::string& file);
    void BuildBrushTypes();
    // Raised 12 units; the kinds follow each other in file order.
    void AddBrush(float x, float y, float z);
    // The 400 cells (each a culled object) from the pending brushes.
    void BuildCells();
    void SetCullingEnabled(bool enabled);
    // Turns and sways the kinds to the view's heading at the path time.
    void FaceCamera(const CTransform& view);
    void UpdateDistances();
    void Draw();

    std::vector<CBrushCell*> m_vCells;
    unsigned m_nTexture = 0;
    std::vector<SBrush> m_vPending;
    CQorImage m_ColourMap;
    bool m_bColourMap = false;
};

#endif
