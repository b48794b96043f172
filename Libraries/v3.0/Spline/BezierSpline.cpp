// Cubic Bezier curve: handles, de Casteljau evaluation, sampling as y(x),
// the functional test and the point-list text form.
#include "BezierSpline.h"

#include <QorGlobals_v3.0.h>
#include <QorParser.h>

#include <cmath>

namespace {

// Five numbers per point; a value that is not finite cannot make a curve.
float ReadCurveNumber(CQorParser& parser)
{
    // Invalid values are reported through SetParseError but still returned, so the caller keeps
    // reading the point; NaN and both infinities fail the test.
    float value = 0.0f;
    parser.ParseFloat(value);
    if (!std::isfinite(value))
        parser.SetParseError("Curve numbers must be finite\n");
    return value;
}

} // namespace

CBezierSpline::CBezierSpline() = default;
CBezierSpline::CBezierSpline(const CBezierSpline& other) = default;
CBezierSpline& CBezierSpline::operator=(const CBezierSpline& other) = default;
CBezierSpline::~CBezierSpline() = default;

// The polygon keeps each point followed by two inner handles toward the next point, so n points
// give 3(n-1)+1 entries and segment i uses entries 3i to 3i+3. For example, points (0,0) and (3,3)
// put handles at about (0.999,0.999) and (2.0,2.0).
void CBezierSpline::AddControlPoint(CVec point)
{
    if (!m_vPoints.empty()) {
        // Chord thirds, written as the decimal constants the curves were made with.
        CVec last = m_vPoints.back();
        m_vPolygon.push_back(last + (point - last) * 0.333f);
        m_vPolygon.push_back(last + (point - last) * 0.6666f);
    }
    m_vPoints.push_back(point);
    m_vPolygon.push_back(point);
    m_vTangents.push_back(CVec(0.0f, 0.0f, 0.0f, 0.0f, 0.0f));
    m_vLengths.push_back(CVec(0.0f, 0.0f, 0.0f, 0.0f, 0.0f));

    // Tangents and lengths feed the text form and the editor; the polygon
    // above keeps running along the chords.
    size_t n = m_vPoints.size();
    // With only two points, both tangents are the raw chord and are not normalized, and both
    // lengths stay zero.
    if (n == 2) {
        CVec chord = m_vPoints[1] - m_vPoints[0];
        m_vTangents[0] = chord;
        m_vTangents[1] = chord;
    } else if (n > 2) {
        const CVec& newest = m_vPoints[n - 1];
        const CVec& before = m_vPoints[n - 2];
        float d = newest.Distance(before);
        // The new point gets a third of the chord and the previous one a sixth more. A chord of 6
        // gives the new point 2 and adds 1 to the previous point.
        m_vLengths[n - 1][0] = d * 0.33333334f;
        m_vLengths[n - 2][0] += d * 0.16666667f;
        // The previous tangent becomes the mean of its old value and the new chord. Both tangents
        // are then scaled to unit length.
        m_vTangents[n - 2] = (m_vTangents[n - 2] + (newest - before)) / 2.0f;
        m_vTangents[n - 1] = newest - before;
        m_vTangents[n - 2].Normalize();
        m_vTangents[n - 1].Normalize();
    }
}

void CBezierSpline::AddControlPoint(CVec point, CVec tangent, CVec length)
{
    // The tangent is made unit length first so that length[0] alone sets how far each handle lies
    // from its point. For example, last (0,0) with tangent (1,0) and length 2 puts the outgoing
    // handle at (2,0).
    tangent.Normalize();
    if (!m_vPoints.empty()) {
        CVec last = m_vPoints.back();
        CVec lastTangent = m_vTangents.back();
        float lastLength = m_vLengths.back()[0];
        m_vPolygon.push_back(last + lastTangent * lastLength);
        m_vPolygon.push_back(point - tangent * length[0]);
    }
    m_vPoints.push_back(point);
    m_vPolygon.push_back(point);
    m_vTangents.push_back(tangent);
    m_vLengths.push_back(length);
}

void CBezierSpline::AddControlPoint(CVec point, CVec tangent)
{
    // The handle distance is the tangent's magnitude, so tangent (3,4) becomes unit (0.6,0.8) with
    // length 5.
    CVec length;
    length[0] = tangent.Magnitude();
    tangent.Normalize();
    AddControlPoint(point, tangent, length);
}

CVec CBezierSpline::GetControlPointTan(int i) const
{
    // The unsigned cast sends negative indices past the size too, so they also return CVec(0).
    if (unsigned(i) >= m_vTangents.size())
        return CVec(0);
    return m_vTangents[size_t(i)];
}

CVec CBezierSpline::GetControlPointTanLength(int i) const
{
    if (unsigned(i) >= m_vLengths.size())
        return CVec(0);
    return m_vLengths[size_t(i)];
}

// Callers can move the handles through this reference. GetPoint still reads four entries per
// segment at stride 3, so the polygon's size and order must be kept.
std::vector<CVec>& CBezierSpline::GetSplinePoints()
{
    return m_vPolygon;
}

const std::vector<CVec>& CBezierSpline::GetSplinePoints() const
{
    return m_vPolygon;
}

CVec CBezierSpline::GetPoint(float x) const
{
    size_t n = m_vPoints.size();
    if (!HasEnoughPoints(n, 2))
        return CVec(0);
    float t = 0.0f;
    // SegmentAt gives the segment index and the local t inside it. An index at or past the last
    // segment means the end of the curve.
    size_t i = SegmentAt(ClampParameter(x), n, t);
    if (i >= n - 1)
        return m_vPoints[n - 1];
    return SplineInterp(m_vPolygon[3 * i], m_vPolygon[3 * i + 1], m_vPolygon[3 * i + 2],
                        m_vPolygon[3 * i + 3], t);
}

CVec CBezierSpline::SplineInterp(CVec p0, CVec p1, CVec p2, CVec p3, float t) const
{
    // De Casteljau uses three rounds of linear blending. t = 0 gives p0, t = 1 gives p3, and t =
    // 0.5 weights the points 1/8, 3/8, 3/8, 1/8.
    CVec a = p0 + (p1 - p0) * t;
    CVec b = p1 + (p2 - p1) * t;
    CVec c = p2 + (p3 - p2) * t;
    CVec d = a + (b - a) * t;
    CVec e = b + (c - b) * t;
    return d + (e - d) * t;
}

std::vector<CVec> CBezierSpline::ComputeEvenlySpaced2DPoints(int n) const
{
    std::vector<CVec> result;
    if (m_vPoints.empty())
        return result;
    const CVec& first = m_vPoints.front();
    const CVec& last = m_vPoints.back();
    // When n is below 2, the result is only the two end points.
    if (n < 2) {
        result.push_back(first);
        result.push_back(last);
        return result;
    }
    result.reserve(size_t(n));
    result.push_back(first);
    if (m_vPoints.size() == 1) {
        // A single point has no segment to evaluate: the curve stays at its height.
        for (int k = 1; k < n - 1; ++k)
            result.push_back(CVec(float(k) / float(n - 1), first.y, 0.0f, 0.0f, 0.0f));
        result.push_back(last);
        return result;
    }

    std::vector<CVec> dense;
    dense.reserve(size_t(n));
    // Samples are taken at t = k/n, so t never reaches 1. The last output point is therefore added
    // separately from m_vPoints.
    for (int k = 0; k < n; ++k)
        dense.push_back(GetPoint(float(k) / float(n)));

    // The search resumes from the previous bracket, which assumes x rises with k. If no bracket is
    // found, j stays where it was.
    int j = 0;
    for (int k = 1; k < n - 1; ++k) {
        // Output x values are evenly spaced over 0..1. For n = 5 the interior values are 0.25, 0.5
        // and 0.75.
        float a = float(k) / float(n - 1);
        for (int m = j; m < n - 1; ++m) {
            if (dense[m].x <= a && a < dense[m + 1].x) {
                j = m;
                break;
            }
        }
        const CVec& low = dense[j];
        const CVec& high = dense[j + 1];
        float dx = high.x - low.x;
        float y = low.y;
        // Equal x (a vertical step or a stalled curve): hold the lower sample.
        if (dx != 0.0f) {
            float s = (a - low.x) / dx;
            y = low.y + (high.y - low.y) * s;
        }
        result.push_back(CVec(a, y, 0.0f, 0.0f, 0.0f));
    }
    result.push_back(last);
    return result;
}

bool CBezierSpline::IsFunctional(int n, float min, float max) const
{
    // Equal min and max turn off the y range check. previousX starts at 0, so a first sample with
    // negative x fails, and n <= 0 returns true.
    bool checkRange = (min != max);
    float previousX = 0.0f;
    float t = 0.0f;
    float step = 1.0f / float(n);
    for (int k = 0; k < n; ++k) {
        CVec p = GetPoint(t);
        if (checkRange && (p.y > max || p.y < min))
            return false;
        if (p.x < previousX)
            return false;
        previousX = p.x;
        t += step;
    }
    return true;
}

std::string CBezierSpline::Save() const
{
    // The layout is a leading blank line, the point count, then one line per point: x, y, tangent
    // x, tangent y and the first length component. Parse reads the same order.
    std::string text = "\n";
    text += FormatString("\t%d\n", int(m_vPoints.size()));
    for (size_t i = 0; i < m_vPoints.size(); ++i) {
        const CVec& p = m_vPoints[i];
        const CVec& tangent = m_vTangents[i];
        text += FormatString("\t%g %g %g %g %g\n", double(p.x), double(p.y), double(tangent.x), double(tangent.y),
                             double(m_vLengths[i].x));
    }
    text += "\n";
    return text;
}

void CBezierSpline::Parse(std::string text)
{
    // All four vectors are cleared so the text replaces the curve. The points are then re-added
    // through the tangent-and-length overload, which rebuilds the polygon handles from the saved
    // values.
    m_vPoints.clear();
    m_vTangents.clear();
    m_vLengths.clear();
    m_vPolygon.clear();

    CQorParser parser;
    parser.OpenBuffer(text);
    int count = 0;
    parser.ParseInteger(count);
    // Nothing is reserved from the count: a text that promises more points
    // than it holds fails at the first missing number.
    for (int i = 0; i < count; ++i) {
        CVec point;
        CVec tangent;
        CVec length;
        point[0] = ReadCurveNumber(parser);
        point[1] = ReadCurveNumber(parser);
        tangent[0] = ReadCurveNumber(parser);
        tangent[1] = ReadCurveNumber(parser);
        length[0] = ReadCurveNumber(parser);
        AddControlPoint(point, tangent, length);
    }
}
