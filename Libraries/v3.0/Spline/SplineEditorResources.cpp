// Template 1001 as its table gives it, the icons of the tool buttons and the
// preset pictures, drawn here from the preset curves on a small canvas.
#include "SplineEditorResources.h"

#include "BezierSpline.h"
#include "SplinePresets.h"

#include <algorithm>
#include <cmath>

namespace {

const DWORD kBox = WS_BORDER | WS_TABSTOP;
const DWORD kToolButton = BS_PUSHBUTTON | WS_TABSTOP;

// Positions and sizes are in dialog units as x, y, width, height; the four value boxes share
// column 221 and are stacked down the right edge.
const SQorDialogItem g_Items[] = {
    {IDC_SPLINE_SEGMENTS, "EDIT", "", ES_AUTOHSCROLL | kBox, 221, 1, 21, 12},
    {IDC_SPLINE_MAX, "EDIT", "", kBox, 221, 17, 21, 12},
    {IDC_SPLINE_VAR, "EDIT", "", kBox, 221, 70, 21, 12},
    {IDC_SPLINE_MIN, "EDIT", "", kBox, 221, 124, 21, 12},
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 138, 50, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 166, 138, 50, 14},
    {IDC_SPLINE_SHOW_TANGENTS, "BUTTON", "T", kToolButton, 3, 0, 16, 14},
    {IDC_SPLINE_SHOW_VAR, "BUTTON", "T", kToolButton, 21, 0, 16, 14},
    {IDC_SPLINE_ADD, "BUTTON", "A", kToolButton, 39, 0, 16, 14},
    {IDC_SPLINE_DELETE, "BUTTON", "A", kToolButton, 57, 0, 16, 14},
    {IDC_SPLINE_RENDER_MODE, "BUTTON", "S", kToolButton, 75, 0, 16, 14},
    {IDC_SPLINE_PRESETS, "COMBOBOX", "",
     CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP, 95, 0, 84, 207},
    {IDC_SPLINE_SPIN, "msctls_updown32", "Spin1", UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_SETBUDDYINT, 235, 10, 11,
     12, 0, true},
    {IDC_SPLINE_FRAME, "STATIC", "", SS_BLACKFRAME, 3, 18, 214, 118, 0, true},
    {IDC_SPLINE_SEGMENTS_LABEL, "STATIC", "Segments:", SS_LEFT, 183, 2, 34, 10},
    {IDC_SPLINE_MAX_LABEL, "STATIC", "Max", SS_LEFT, 224, 31, 16, 9},
    {IDC_SPLINE_MIN_LABEL, "STATIC", "Min", SS_LEFT, 224, 138, 16, 9},
    {IDC_SPLINE_VAR_LABEL, "STATIC", "Var", SS_LEFT, 224, 85, 16, 9},
};

// WS_THICKFRAME gives the 246 by 156 unit template a sizing border.
const SQorDialogTemplate g_Template = {IDD_SPLINE_EDIT,
                                       "Curve Editor",
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN |
                                           WS_CLIPSIBLINGS,
                                       0,
                                       0,
                                       246,
                                       156,
                                       "MS Sans Serif",
                                       8,
                                       g_Items,
                                       sizeof(g_Items) / sizeof(g_Items[0])};

const SQorDialogTemplate* const g_Dialogs[] = {&g_Template};

// A small canvas of 32-bit pixels, rows top first, drawn by coverage of
// pixel centres.
class CCanvas {
public:
    // Every pixel starts as background; the width times height product is taken in size_t.
    CCanvas(int width, int height, uint32_t background)
        : m_nWidth(width), m_nHeight(height), m_vPixels(static_cast<size_t>(width) * static_cast<size_t>(height), background)
    {
    }

    // Sets every pixel whose centre lies within halfWidth of the segment, giving a round-ended
    // stroke; only a box padded by halfWidth + 1 and clamped to the canvas is scanned.
    void Line(float x0, float y0, float x1, float y1, float halfWidth, uint32_t color)
    {
        int left = std::max(0, static_cast<int>(std::floor(std::min(x0, x1) - halfWidth - 1)));
        int right = std::min(m_nWidth - 1, static_cast<int>(std::ceil(std::max(x0, x1) + halfWidth + 1)));
        int top = std::max(0, static_cast<int>(std::floor(std::min(y0, y1) - halfWidth - 1)));
        int bottom = std::min(m_nHeight - 1, static_cast<int>(std::ceil(std::max(y0, y1) + halfWidth + 1)));
        float dx = x1 - x0, dy = y1 - y0;
        float lengthSquared = dx * dx + dy * dy;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // t projects the pixel centre onto the segment and is clamped to 0..1; for the
                // segment (0,0)-(10,0) and centre (8.5,8.5), t = 0.85 and the distance is 8.5. A
                // zero-length segment gives t = 0, so the distance is to the point.
                float t = lengthSquared > 0.0f ? ((px - x0) * dx + (py - y0) * dy) / lengthSquared : 0.0f;
                t = std::min(1.0f, std::max(0.0f, t));
                float ex = x0 + t * dx - px, ey = y0 + t * dy - py;
                if (ex * ex + ey * ey <= halfWidth * halfWidth)
                    Set(x, y, color);
            }
    }

    // A zero-length line is a filled disc of the given radius.
    void Disc(float cx, float cy, float radius, uint32_t color) { Line(cx, cy, cx, cy, radius, color); }

    // Scans the whole canvas for centres within half on both axes; half 1.6 centred on 2.5 covers
    // columns and rows 1 to 3, a 3 by 3 block.
    void Square(float cx, float cy, float half, uint32_t color)
    {
        for (int y = 0; y < m_nHeight; ++y)
            for (int x = 0; x < m_nWidth; ++x)
                if (std::fabs(static_cast<float>(x) + 0.5f - cx) <= half &&
                    std::fabs(static_cast<float>(y) + 0.5f - cy) <= half)
                    Set(x, y, color);
    }

    // A curve's samples (x, y in 0..1, y up) across the canvas with a margin.
    void Curve(const std::vector<CVec>& samples, float margin, float halfWidth, uint32_t color)
    {
        // Maps 0..1 onto margin..size-margin and flips y because rows run top first; on a 16-pixel
        // icon with margin 1, x = 0.5 lands at 1 + 0.5 * 14 = 8.
        float w = static_cast<float>(m_nWidth) - 2.0f * margin;
        float h = static_cast<float>(m_nHeight) - 2.0f * margin;
        // Fewer than two samples draw nothing.
        for (size_t i = 1; i < samples.size(); ++i) {
            const CVec& a = samples[i - 1];
            const CVec& b = samples[i];
            Line(margin + a.x * w, margin + (1.0f - a.y) * h, margin + b.x * w, margin + (1.0f - b.y) * h, halfWidth,
                 color);
        }
    }

    std::vector<uint32_t>& Pixels() { return m_vPixels; }

private:
    // No bounds check here: Line clamps its box and Square scans only the canvas, so callers stay
    // inside.
    void Set(int x, int y, uint32_t color) { m_vPixels[static_cast<size_t>(y) * static_cast<size_t>(m_nWidth) + static_cast<size_t>(x)] = color; }

    int m_nWidth;
    int m_nHeight;
    std::vector<uint32_t> m_vPixels;
};

// Icon pixels are ORed with kOpaque while their background stays 0; preset pictures are drawn
// without setting the top byte.
const uint32_t kOpaque = 0xFF000000u;
const uint32_t kCurveGreen = 0x00A040u;
const uint32_t kTangentRed = 0xC01818u;
const uint32_t kHandleBlue = 0x1830C0u;
const uint32_t kBandGrey = 0x909090u;
const uint32_t kInk = 0x202020u;

// A gentle S-curve for the icons, through the icon from left to right.
std::vector<CVec> IconCurve()
{
    CBezierSpline curve;
    curve.AddControlPoint(CVec(0.0f, 0.25f));
    curve.AddControlPoint(CVec(0.5f, 0.5f));
    curve.AddControlPoint(CVec(1.0f, 0.75f));
    return curve.ComputeEvenlySpaced2DPoints(32);
}

// Draws one 16 by 16 icon; later strokes overwrite earlier ones, and an id not listed falls to the
// plain curve.
std::vector<uint32_t> DrawIcon(UINT id)
{
    CCanvas canvas(16, 16, 0u);
    switch (id) {
    case IDI_SPLINE_TANGENT:
        canvas.Line(2.5f, 12.5f, 13.5f, 3.5f, 0.7f, kOpaque | kTangentRed);
        canvas.Square(2.5f, 12.5f, 1.6f, kOpaque | kHandleBlue);
        canvas.Square(13.5f, 3.5f, 1.6f, kOpaque | kHandleBlue);
        canvas.Disc(8.0f, 8.0f, 2.8f, kOpaque | kCurveGreen);
        break;
    case IDI_SPLINE_ADD:
        canvas.Curve(IconCurve(), 1.0f, 0.7f, kOpaque | kCurveGreen);
        canvas.Disc(8.0f, 8.0f, 2.5f, kOpaque | kHandleBlue);
        canvas.Line(11.0f, 2.5f, 15.0f, 2.5f, 0.7f, kOpaque | kInk);
        canvas.Line(13.0f, 0.5f, 13.0f, 4.5f, 0.7f, kOpaque | kInk);
        break;
    case IDI_SPLINE_DELETE:
        canvas.Curve(IconCurve(), 1.0f, 0.7f, kOpaque | kCurveGreen);
        canvas.Disc(8.0f, 8.0f, 2.5f, kOpaque | kHandleBlue);
        canvas.Line(3.0f, 3.0f, 13.0f, 13.0f, 0.9f, kOpaque | 0xE00000u);
        canvas.Line(3.0f, 13.0f, 13.0f, 3.0f, 0.9f, kOpaque | 0xE00000u);
        break;
    case IDI_SPLINE_BAND: {
        std::vector<CVec> curve = IconCurve();
        // The band copies are shifted by 0.22 of the height and drawn first, so the green middle
        // curve lies on top.
        std::vector<CVec> up = curve, down = curve;
        for (CVec& p : up)
            p.y += 0.22f;
        for (CVec& p : down)
            p.y -= 0.22f;
        canvas.Curve(up, 1.0f, 0.5f, kOpaque | kBandGrey);
        canvas.Curve(down, 1.0f, 0.5f, kOpaque | kBandGrey);
        canvas.Curve(curve, 1.0f, 0.7f, kOpaque | kCurveGreen);
        break;
    }
    case IDI_SPLINE_SEGMENTS_DASHED:
        canvas.Curve(IconCurve(), 1.0f, 0.6f, kOpaque | kCurveGreen);
        // Four short dashes at row 13: k = 0 to 3 give x from 1 to 3, 5 to 7, 9 to 11 and 13 to
        // 15.
        for (int k = 0; k < 4; ++k)
            canvas.Line(1.0f + 4.0f * k, 13.0f, 3.0f + 4.0f * k, 13.0f, 0.7f, kOpaque | 0x0098CCu);
        break;
    case IDI_SPLINE_SEGMENTS_STROKES:
        canvas.Curve(IconCurve(), 1.0f, 0.6f, kOpaque | kCurveGreen);
        for (int k = 0; k < 4; ++k)
            canvas.Line(2.5f + 3.5f * k, 10.0f, 2.5f + 3.5f * k, 15.0f, 0.6f, kOpaque | 0x0000CCu);
        break;
    case IDI_SPLINE_SEGMENTS_NONE:
    default:
        canvas.Curve(IconCurve(), 1.0f, 0.7f, kOpaque | kCurveGreen);
        break;
    }
    return canvas.Pixels();
}

// The order here is the order of the icon table handed to the registry.
const UINT g_IconIds[] = {IDI_SPLINE_TANGENT,      IDI_SPLINE_SEGMENTS_NONE,    IDI_SPLINE_ADD,
                          IDI_SPLINE_DELETE,       IDI_SPLINE_BAND,             IDI_SPLINE_SEGMENTS_STROKES,
                          IDI_SPLINE_SEGMENTS_DASHED};
const size_t kIconCount = sizeof(g_IconIds) / sizeof(g_IconIds[0]);

// Owns the pixel buffers next to the tables that point into them; each vector is filled before its
// data() is stored and is never resized, so the stored pointers stay valid.
struct SPictures {
    std::vector<uint32_t> m_Bitmaps[8];
    std::vector<uint32_t> m_Icons[kIconCount];
    SQorPictureResource m_BitmapTable[8];
    SQorPictureResource m_IconTable[kIconCount];

    SPictures()
    {
        // Bitmap slot i is drawn from preset item i; indices outside the preset range draw the
        // custom picture.
        for (int i = 0; i < 8; ++i) {
            m_Bitmaps[i] = QorDrawSplinePresetPicture(i);
            m_BitmapTable[i] = {g_SplinePresetBitmapIds[i], kSplinePresetBitmapWidth, kSplinePresetBitmapHeight,
                                m_Bitmaps[i].data()};
        }
        for (size_t i = 0; i < kIconCount; ++i) {
            m_Icons[i] = DrawIcon(g_IconIds[i]);
            m_IconTable[i] = {g_IconIds[i], 16, 16, m_Icons[i].data()};
        }
    }
};

// The pictures are allocated once and never deleted, since the registered module keeps pointers
// into them.
HINSTANCE Register()
{
    // Lives as long as the process: the registry keeps pointers.
    static SPictures* s_Pictures = new SPictures();
    SQorResourceModule module;
    module.m_pszName = "QorSplineEditor_v3.0";
    module.m_ppDialogs = g_Dialogs;
    module.m_nDialogs = 1;
    module.m_pBitmaps = s_Pictures->m_BitmapTable;
    module.m_nBitmaps = 8;
    module.m_pIcons = s_Pictures->m_IconTable;
    module.m_nIcons = kIconCount;
    return QorRegisterResources(module);
}

// Runs during static initialisation, so the module is registered without an explicit call.
const HINSTANCE g_hModule = Register();

} // namespace

const UINT g_SplinePresetBitmapIds[8] = {IDB_SPLINE_LINEAR_DECAY, IDB_SPLINE_LINEAR_GROWTH, IDB_SPLINE_CONICAL,
                                         IDB_SPLINE_CONSTANT,     IDB_SPLINE_ROUND,         IDB_SPLINE_DROOP,
                                         IDB_SPLINE_RISE,         IDB_SPLINE_CUSTOM};

std::vector<uint32_t> QorDrawSplinePresetPicture(int item)
{
    // Preset pictures have a white background, unlike the icons.
    CCanvas canvas(kSplinePresetBitmapWidth, kSplinePresetBitmapHeight, 0xFFFFFFu);
    // The unit square's frame, so flat curves at an edge still read as a picture.
    const float w = static_cast<float>(kSplinePresetBitmapWidth), h = static_cast<float>(kSplinePresetBitmapHeight);
    // Grey bottom and left edges, 1.5 pixels in.
    canvas.Line(1.5f, h - 1.5f, w - 1.5f, h - 1.5f, 0.5f, 0xC0C0C0u);
    canvas.Line(1.5f, 1.5f, 1.5f, h - 1.5f, 0.5f, 0xC0C0C0u);
    // A valid preset index draws that preset with 96 samples; any other index draws a fixed
    // four-point wavy curve in a different colour.
    if (item >= 0 && item < CSplinePresets::PresetCount) {
        canvas.Curve(CSplinePresets::GetCurve(item).ComputeEvenlySpaced2DPoints(96), 2.0f, 0.75f, kCurveGreen);
    } else {
        CBezierSpline custom;
        custom.AddControlPoint(CVec(0.0f, 0.2f));
        custom.AddControlPoint(CVec(0.3f, 0.85f));
        custom.AddControlPoint(CVec(0.65f, 0.3f));
        custom.AddControlPoint(CVec(1.0f, 0.7f));
        canvas.Curve(custom.ComputeEvenlySpaced2DPoints(96), 2.0f, 0.75f, 0x8030A0u);
    }
    return canvas.Pixels();
}

HINSTANCE QorSplineEditorResourceModule() { return g_hModule; }

// Saves MFC's current resource handle and switches to this module; the destructor restores it, so
// resources are looked up here only while the scope lives.
CSplineEditorResourceScope::CSplineEditorResourceScope() : m_hPrevious(AfxGetResourceHandle())
{
    AfxSetResourceHandle(QorSplineEditorResourceModule());
}

CSplineEditorResourceScope::~CSplineEditorResourceScope() { AfxSetResourceHandle(m_hPrevious); }
