// The curve editor's resources: the "Curve Editor" template, the tool-button
// icons and the preset pictures (drawn from the preset curves themselves),
// registered under the editor library's own module when it loads.
#ifndef SPLINE_EDITOR_RESOURCES_H
#define SPLINE_EDITOR_RESOURCES_H

#include "QorMfc.h"

#include <cstdint>
#include <vector>

enum {
    IDD_SPLINE_EDIT = 1001,

    IDC_SPLINE_FRAME = 1002,
    IDC_SPLINE_MIN = 1004,
    IDC_SPLINE_MAX = 1005,
    IDC_SPLINE_VAR = 1006,
    IDC_SPLINE_SEGMENTS = 1007,
    IDC_SPLINE_PRESETS = 1008,
    IDC_SPLINE_SPIN = 1009,
    IDC_SPLINE_SHOW_VAR = 1011,
    IDC_SPLINE_ADD = 1012,
    IDC_SPLINE_RENDER_MODE = 1014,
    IDC_SPLINE_DELETE = 1015,
    IDC_SPLINE_SHOW_TANGENTS = 1020,
    IDC_SPLINE_SEGMENTS_LABEL = 1030,
    IDC_SPLINE_MAX_LABEL = 1032,
    IDC_SPLINE_MIN_LABEL = 1034,
    IDC_SPLINE_VAR_LABEL = 1035,

    IDI_SPLINE_TANGENT = 1002,
    IDI_SPLINE_SEGMENTS_NONE = 1003,
    IDI_SPLINE_ADD = 1004,
    IDI_SPLINE_DELETE = 1005,
    IDI_SPLINE_BAND = 1006,
    IDI_SPLINE_SEGMENTS_STROKES = 1010,
    IDI_SPLINE_SEGMENTS_DASHED = 1011,

    IDB_SPLINE_LINEAR_DECAY = 1008,
    IDB_SPLINE_CONICAL = 1009,
    IDB_SPLINE_CONSTANT = 1010,
    IDB_SPLINE_ROUND = 1011,
    IDB_SPLINE_DROOP = 1012,
    IDB_SPLINE_LINEAR_GROWTH = 1013,
    IDB_SPLINE_RISE = 1014,
    IDB_SPLINE_CUSTOM = 1015,
};

// Preset pictures are 48 x 16.
const int kSplinePresetBitmapWidth = 48;
const int kSplinePresetBitmapHeight = 16;

// The bitmap ids of the preset picker's items 0 to 7.
extern const UINT g_SplinePresetBitmapIds[8];

// The preset picture of item 0 .. 6 (a preset curve) or 7 ("Custom"), as
// 0x00RRGGBB pixels, rows top first.
std::vector<uint32_t> QorDrawSplinePresetPicture(int item);

// The editor library's module; the dialog makes it the current resource
// module while it runs, so its ids win over other libraries' equal ones.
HINSTANCE QorSplineEditorResourceModule();

// Makes the editor's module the current resource module for its lifetime.
class CSplineEditorResourceScope {
public:
    CSplineEditorResourceScope();
    ~CSplineEditorResourceScope();
    CSplineEditorResourceScope(const CSplineEditorResourceScope&) = delete;
    CSplineEditorResourceScope& operator=(const CSplineEditorResourceScope&) = delete;

private:
    HINSTANCE m_hPrevious;
};

#endif
