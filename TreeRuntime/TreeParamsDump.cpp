// Text dump of the parameter records. Floats are written with nine
// significant digits so that two dumps differ exactly when the values do.
#include "TreeParamsDump.h"

#include <cctype>

#include "QorGlobals_v3.0.h"
#include "SplineEval.h"

namespace {

// Collects the dump as one string: each line is indent * 2 spaces, the name, then a space and the
// value when there is one.
class CDump {
public:
    // An empty value gives the name alone with no trailing space: Line(2, "sides", "6") gives "
    // sides 6", and Line(0, "wind", "") gives "wind".
    void Line(int indent, const std::string& name, const std::string& value)
    {
        m_text.append(static_cast<size_t>(indent) * 2, ' ');
        m_text += name;
        if (!value.empty()) {
            m_text += ' ';
            m_text += value;
        }
        m_text += '\n';
    }
    void Float(int indent, const char* name, float value) { Line(indent, name, F(value)); }
    void Int(int indent, const char* name, int value) { Line(indent, name, FormatString("%d", value)); }
    // Booleans print as 1 or 0, never as words.
    void Bool(int indent, const char* name, bool value) { Line(indent, name, value ? "1" : "0"); }
    // The three components go on one line, separated by single spaces.
    void Vec(int indent, const char* name, const CVec3& v)
    {
        Line(indent, name, F(v.x) + " " + F(v.y) + " " + F(v.z));
    }
    void Text(int indent, const char* name, const std::string& value)
    {
        Line(indent, name, Quote(value));
    }
    // A missing curve prints as "none", so a null slot can be told apart from any real curve.
    void Curve(int indent, const char* name, const CSplineEval* curve)
    {
        if (!curve) {
            Line(indent, name, "none");
            return;
        }
        // Range, variance and the curve's control points on one line.
        Line(indent, name, "min " + F(curve->GetMin()) + " max " + F(curve->GetMax()) + " var " +
                               F(curve->GetVar()) + " " + Collapse(curve->GetSplineProfile()));
    }
    const std::string& Get() const { return m_text; }

private:
    // Nine significant digits are enough to tell any two distinct floats apart, so equal text
    // means equal values.
    static std::string F(float value) { return FormatString("%.9g", static_cast<double>(value)); }

    // Quotes and backslashes get a backslash; bytes below 32 or from 127 up print as \x and two
    // lowercase hex digits, so a tab becomes \x09. Reading each byte as unsigned char keeps high
    // bytes from comparing as negative.
    static std::string Quote(const std::string& value)
    {
        std::string quoted = "\"";
        for (unsigned char c : value) {
            if (c == '"' || c == '\\') {
                quoted += '\\';
                quoted += static_cast<char>(c);
            } else if (c < 32 || c >= 127) {
                quoted += FormatString("\\x%02x", c);
            } else {
                quoted += static_cast<char>(c);
            }
        }
        return quoted + "\"";
    }

    // Each run of whitespace, at the start too, becomes one space inside braces: "  1  2\n3" gives
    // "{ 1 2 3 }", and empty text gives "{ }".
    static std::string Collapse(const std::string& text)
    {
        std::string out = "{";
        bool blank = true;
        for (unsigned char c : text) {
            if (std::isspace(c)) {
                blank = true;
                continue;
            }
            if (blank)
                out += ' ';
            out += static_cast<char>(c);
            blank = false;
        }
        return out + " }";
    }

    std::string m_text;
};

} // namespace

// Writes the sections in a fixed order (general, branches, leaf, wind), with each field in a fixed
// place, so two dumps can be compared line by line.
std::string QorDumpTreeParams(const SGeneralParams& general, const std::vector<SBranchLevel>& levels,
                              const CLeafSet& leafSet, const SWindParams& wind)
{
    CDump d;
    d.Line(0, "general", "");
    d.Text(1, "branchTextureName", general.branchTextureName);
    d.Float(1, "lodFarDistance", general.lodFarDistance);
    d.Bool(1, "lodEnabled", general.lodEnabled);
    d.Float(1, "lodNearDistance", general.lodNearDistance);
    d.Int(1, "seed", general.seed);
    d.Float(1, "size", general.size);
    d.Float(1, "sizeVariance", general.sizeVariance);
    d.Float(1, "time", general.time);
    d.Vec(1, "center", general.center);

    // The level count comes before the levels, so a reader knows how many level blocks follow.
    d.Line(0, "branches", FormatString("%zu", levels.size()));
    for (size_t i = 0; i < levels.size(); ++i) {
        const SBranchLevel& level = levels[i];
        // Each level block is headed by its index; level 0 is the trunk.
        d.Line(1, "level", FormatString("%zu", i));
        d.Int(2, "sides", level.sides);
        d.Int(2, "segments", level.segments);
        d.Float(2, "childStart", level.childStart);
        d.Float(2, "childEnd", level.childEnd);
        d.Float(2, "childDensity", level.childDensity);
        d.Float(2, "uTexScale", level.uTexScale);
        d.Float(2, "vTexScale", level.vTexScale);
        d.Bool(2, "uTexAbsolute", level.uTexAbsolute);
        d.Bool(2, "vTexAbsolute", level.vTexAbsolute);
        d.Curve(2, "jitterCurve", level.jitterCurve);
        d.Curve(2, "gravityCurve", level.gravityCurve);
        d.Curve(2, "flexCurve", level.flexCurve);
        d.Curve(2, "flexProfileCurve", level.flexProfileCurve);
        d.Curve(2, "lengthCurve", level.lengthCurve);
        d.Curve(2, "radiusCurve", level.radiusCurve);
        d.Curve(2, "taperCurve", level.taperCurve);
        d.Curve(2, "angleCurve", level.angleCurve);
        d.Curve(2, "bendProfileCurve", level.bendProfileCurve);
    }

    d.Line(0, "leaf", "");
    d.Float(1, "tipThreshold", leafSet.tipThreshold);
    d.Int(1, "tipAncestorLevels", leafSet.tipAncestorLevels);
    d.Float(1, "tipProbability", leafSet.tipProbability);
    d.Float(1, "spacingFactor", leafSet.spacingFactor);
    d.Int(1, "spacingMode", leafSet.spacingMode);
    d.Bool(1, "dimming", leafSet.dimming);
    d.Float(1, "dimmingAmount", leafSet.dimmingAmount);
    d.Int(1, "rockCount", leafSet.rockCount);
    // The texture count likewise comes before the texture blocks, which sit one indent deeper.
    d.Line(1, "textures", FormatString("%zu", leafSet.textures.size()));
    for (size_t i = 0; i < leafSet.textures.size(); ++i) {
        const SLeafTexture& texture = leafSet.textures[i];
        d.Line(2, "texture", FormatString("%zu", i));
        d.Bool(3, "isTipTexture", texture.isTipTexture);
        d.Vec(3, "color", texture.color);
        d.Float(3, "normalBend", texture.normalBend);
        d.Text(3, "fileName", texture.fileName);
        d.Vec(3, "pivot", texture.pivot);
        d.Vec(3, "size", texture.size);
        d.Vec(3, "scaledSize", texture.scaledSize);
    }

    d.Line(0, "wind", "");
    d.Vec(1, "direction", wind.direction);
    d.Vec(1, "swayTerms", wind.swayTerms);
    d.Vec(1, "rockTerms", wind.rockTerms);
    d.Vec(1, "swayResponse", wind.swayResponse);
    d.Vec(1, "rockResponse", wind.rockResponse);
    // Until the first wind step this prints -999, the marker for no earlier rocking rate.
    d.Float(1, "previousRockRate", wind.previousRockRate);
    d.Float(1, "strength", wind.strength);
    d.Bool(1, "windEnabled", wind.windEnabled);
    // Returns a copy of the collected text.
    return d.Get();
}
