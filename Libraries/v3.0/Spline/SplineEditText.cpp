// The edit control's curve from its polygon and its brace-framed text form,
// read with the parser's own tokens; no window is involved.
#include "BezierSplineEditImpl.h"

#include <QorGlobals_v3.0.h>
#include <QorParser.h>

#include <cmath>

namespace {

bool Finite(const CVec& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Reads one float through the parser; a non-finite value is reported with SetParseError rather
// than by the return value, and the value is returned either way.
float ReadNumber(CQorParser& parser)
{
    float value = 0.0f;
    parser.ParseFloat(value);
    if (!std::isfinite(value))
        parser.SetParseError("Curve numbers must be finite\n");
    return value;
}

} // namespace

// The polygon holds control point k at index 3k and its handles at 3k-1 (incoming) and 3k+1
// (outgoing), so a 7-entry polygon gives points at 0, 3 and 6; the curve is rebuilt from scratch
// as 2D on each call.
void QorBuildCurveFromPolygon(const std::vector<CVec>& polygon, CBezierSpline& curve)
{
    curve = CBezierSpline();
    curve.SetDimension(2);
    size_t size = polygon.size();
    for (size_t i = 0; i < size; i += 3) {
        const CVec& point = polygon[i];
        CVec tangent;
        float length = 0.0f;
        bool first = (i == 0);
        // A point is last when no outgoing handle follows it: with 7 entries, i = 6 gives 7 >= 7.
        bool last = (i + 1 >= size);
        if (first && last) {
            // A lone point has no handles.
        } else if (first) {
            tangent = polygon[i + 1] - point;
            length = tangent.Magnitude();
        } else if (last) {
            tangent = point - polygon[i - 1];
            length = tangent.Magnitude();
        } else {
            // Inner points take their direction from the incoming handle and their length from the
            // outgoing one, so both sides share one direction.
            tangent = point - polygon[i - 1];
            length = (polygon[i + 1] - point).Magnitude();
        }
        CVec direction(tangent.x, tangent.y);
        CVec lengthVec;
        lengthVec[0] = length;
        curve.AddControlPoint(CVec(point.x, point.y), direction, lengthVec);
    }
}

std::string QorWriteSplineEditText(const std::vector<CVec>& polygon)
{
    CBezierSpline curve;
    QorBuildCurveFromPolygon(polygon, curve);
    // Rounds up to the number of points the build loop visits: 7 entries give 3, 4 entries give 2.
    size_t count = (polygon.size() + 2) / 3;
    // Text form: an opening brace, the count, one line of "x y tangentX tangentY length" per
    // point, then a closing brace, which is the order QorReadSplineEditText reads.
    std::string text = FormatString("{\n\t%d\n", static_cast<int>(count));
    for (size_t i = 0; i < count; ++i) {
        const CVec& p = polygon[3 * i];
        CVec tangent = curve.GetControlPointTan(static_cast<int>(i));
        CVec length = curve.GetControlPointTanLength(static_cast<int>(i));
        text += FormatString("\t%g %g %g %g %g\n", double(p.x), double(p.y), double(tangent.x), double(tangent.y),
                             double(length.x));
    }
    text += "}\n";
    return text;
}

void QorCheckEditableCurve(const CBezierSpline& curve, const std::vector<CVec>& samples)
{
    const std::vector<CVec>& polygon = curve.GetSplinePoints();
    // Drawing and sampling start at the first point and end at the last.
    if (polygon.size() < 4)
        throw QorFileError("A curve needs at least 2 control points");
    for (const CVec& p : polygon)
        if (!Finite(p))
            throw QorFileError("Curve handles must be finite");
    // Finite handles can still give overflowing values between points, so the samples are checked
    // as well.
    for (const CVec& p : samples)
        if (!Finite(p))
            throw QorFileError("Curve values overflow between its points");
}

void QorReadSplineEditText(std::string text, CBezierSpline& curve)
{
    CQorParser parser;
    parser.OpenBuffer(text);
    parser.Match(CQorScanner::LCurly);
    int count = 0;
    parser.ParseInteger(count);
    if (count < 2)
        parser.SetParseError("A curve needs at least 2 control points\n");
    CBezierSpline read;
    read.SetDimension(2);
    // Nothing is reserved from the count: a text promising more points than
    // it holds fails at the first missing number.
    for (int i = 0; i < count; ++i) {
        CVec point;
        CVec tangent;
        CVec length;
        point[0] = ReadNumber(parser);
        point[1] = ReadNumber(parser);
        tangent[0] = ReadNumber(parser);
        tangent[1] = ReadNumber(parser);
        length[0] = ReadNumber(parser);
        read.AddControlPoint(point, tangent, length);
    }
    parser.Match(CQorScanner::RCurly);
    // The read curve is checked before it replaces the output, so if the check throws, curve keeps
    // its old value.
    QorCheckEditableCurve(read, read.ComputeEvenlySpaced2DPoints(kSplineEditSampleCount));
    curve = read;
}
