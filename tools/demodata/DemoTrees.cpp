// Species shapes as branch levels: conifers are a tall trunk with short
// drooping whorls, broadleaf trees a trunk with rising limbs and twigs,
// the small ones multi-stemmed bushes. Curve variances stay 0 except jitter
// and angles, so the runtime's vertex estimate matches what it builds.
#include "DemoTrees.h"

#include <cmath>
#include <cstdio>
#include <sstream>

#include "FdlWriter.h"

namespace {

// A control point of a curve: x is where it sits along the curve (0 to 1 in every curve here) and
// y its value there.
struct SPoint {
    double x, y;
};

// Formats with up to six significant digits and no trailing zeros, so 1.0 becomes "1", 0.016 stays
// "0.016" and 12500 stays "12500"; a value needing more than six digits is rounded, and 1234567
// comes out as "1.23457e+06".
std::string Num(double v)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%.6g", v);
    return buffer;
}

// A curve text: min, max, variance, then points with tangents from their
// neighbours and handles a third of the way to them.
std::string Curve(double low, double high, double variance, const std::vector<SPoint>& points)
{
    // The text is the header, the point count, then five numbers per point: x, y, the unit
    // tangent's x and y, and the handle length.
    std::string text = "BezierSpline " + Num(low) + " " + Num(high) + " " + Num(variance) + " { " +
                       std::to_string(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // The first and last points stand in for their own missing neighbour, so an end tangent
        // points along its single segment. For kFalling's middle point the neighbours are (0, 1)
        // and (1, 0.08), giving (1, -0.92) of length about 1.359 and a tangent of about (0.736,
        // -0.677).
        const SPoint& a = points[i > 0 ? i - 1 : i];
        const SPoint& b = points[i + 1 < points.size() ? i + 1 : i];
        double tx = b.x - a.x, ty = b.y - a.y;
        const double len = std::sqrt(tx * tx + ty * ty);
        // The neighbours coincide for a one-point curve or for repeated points; the tangent then
        // falls back to flat (1, 0) rather than dividing by zero.
        if (len > 0) {
            tx /= len;
            ty /= len;
        } else {
            tx = 1;
            ty = 0;
        }
        // The handle is 0.3 of the smaller x spacing to either neighbour, capped at 1. For
        // kFalling's middle point both spacings are 0.5, so the handle is 0.15; for a two-point
        // curve from 0 to 1 it is 0.3.
        double gap = 1.0;
        if (i > 0)
            gap = std::min(gap, points[i].x - points[i - 1].x);
        if (i + 1 < points.size())
            gap = std::min(gap, points[i + 1].x - points[i].x);
        text += " " + Num(points[i].x) + " " + Num(points[i].y) + " " + Num(tx) + " " + Num(ty) + " " +
                Num(gap * 0.3);
    }
    return text + " }";
}

// Min and max are both v, variance is 0 and y stays 1 across the span, so whatever the runtime
// samples between the limits is v.
std::string Constant(double v) { return Curve(v, v, 0, {{0, 1}, {1, 1}}); }

// One branch level as it goes into the description. A curve left empty is left out of the text.
// Without other settings a level has 6 sides, 3 segments, children from 0.3 to 1.0 and no child
// density.
struct SLevel {
    int sides = 6, segments = 3;
    double childStart = 0.3, childEnd = 1.0, childDensity = 0.0;
    double uTex = 1, vTex = 1;
    std::string length, radius, taper, angle, gravity, jitter, flex;
};

// Writes one level ... end_level block. The u texture scale is always absolute and the v scale is
// not. Curve text holds only digits, signs, letters, spaces and braces, so it can sit in quotes
// without escapes.
std::string LevelText(const SLevel& l)
{
    std::ostringstream s;
    s << "    level\n";
    s << "      sides " << l.sides << "\n      segments " << l.segments << "\n";
    s << "      childStart " << Num(l.childStart) << "\n      childEnd " << Num(l.childEnd) << "\n";
    s << "      childDensity " << Num(l.childDensity) << "\n";
    s << "      uTexScale " << Num(l.uTex) << "\n      vTexScale " << Num(l.vTex) << "\n";
    s << "      uTexAbsolute 1\n      vTexAbsolute 0\n";
    // Skipping empty curves is what lets Stem set only its length and emit no taper, angle or
    // other curve lines.
    auto curve = [&](const char* key, const std::string& text) {
        if (!text.empty())
            s << "      " << key << " \"" << text << "\"\n";
    };
    curve("lengthCurve", l.length);
    curve("radiusCurve", l.radius);
    curve("taperCurve", l.taper);
    curve("angleCurve", l.angle);
    curve("gravityCurve", l.gravity);
    curve("jitterCurve", l.jitter);
    curve("flexCurve", l.flex);
    s << "    end_level\n";
    return s.str();
}

// kFalling runs from 1 at the start down to 0.08 at the end, while kFlat holds 1, so with kFlat
// only the min, max and variance shape the value.
const std::vector<SPoint> kFalling = {{0, 1}, {0.5, 0.55}, {1, 0.08}};
const std::vector<SPoint> kFlat = {{0, 1}, {1, 1}};

// The thin twigs of the broadleaf trees and bushes: alike but for how many,
// how long and how thick.
SLevel Twig(double density, double shortest, double longest, double radius)
{
    SLevel twig;
    twig.sides = 3;
    twig.segments = 2;
    twig.childStart = 0.05;
    twig.childEnd = 1;
    twig.childDensity = density;
    // Length falls linearly from the full y value at x 0 to 0.4 of it at x 1, scaled between
    // shortest and longest.
    twig.length = Curve(shortest, longest, 0, {{0, 1}, {1, 0.4}});
    twig.radius = Constant(radius);
    twig.taper = Curve(0.1, 1, 0, {{0, 1}, {1, 0}});
    // The angle and jitter variances of 12 are the only non-zero variances at this level.
    twig.angle = Curve(30, 60, 12, kFlat);
    twig.gravity = Curve(0, 0.2, 0, kFlat);
    twig.jitter = Curve(0, 1, 12, kFlat);
    twig.flex = Curve(0, 0.5, 0, kFlat);
    return twig;
}

// The leaf stems that end every tree.
SLevel Stem(double length)
{
    // Only sides, segments and length are set. Density stays 0, so a stem is always the last level
    // and bears no children.
    SLevel stem;
    stem.sides = 3;
    stem.segments = 1;
    stem.length = Constant(length);
    return stem;
}

std::vector<SLevel> ConiferLevels(const SDemoSpecies& sp, bool winter)
{
    // The species is chosen by exact name. Any other conifer name gets the third set: reach 0.21,
    // density 58, angles 78..105 and gravity 0.4.
    const bool pine = std::string(sp.m_szName) == "WhitePine";
    const bool spruce = std::string(sp.m_szName) == "Spruce";
    const double reach = pine ? 0.26 : (spruce ? 0.19 : 0.21);
    SLevel trunk;
    trunk.sides = 8;
    trunk.segments = 8;
    // Pine branches begin a quarter of the way up the trunk; the others begin at 0.12.
    trunk.childStart = pine ? 0.25 : 0.12;
    trunk.childEnd = 0.97;
    trunk.childDensity = pine ? 38 : (spruce ? 66 : 58);
    trunk.uTex = 2;
    trunk.vTex = 7;
    trunk.length = Constant(1.0);
    trunk.radius = Constant(0.016);
    // The taper drops quickly to 0.7 by x 0.15, then slowly to 0 at the tip, within 0.04..1.
    trunk.taper = Curve(0.04, 1, 0, {{0, 1}, {0.15, 0.7}, {1, 0}});
    trunk.angle = Constant(-90);
    trunk.gravity = Constant(0);
    trunk.jitter = Curve(0, 1, 1.5, kFlat);
    trunk.flex = Constant(0.02);
    SLevel branch;
    branch.sides = 4;
    branch.segments = 4;
    branch.childStart = 0.12;
    branch.childEnd = 1;
    // In winter conifers keep most of their branchlets: 260 instead of 330.
    branch.childDensity = winter ? 260 : 330;
    branch.uTex = 1;
    branch.vTex = 2;
    // Length rises from 0.85 to a peak at x 0.2 and falls to 0 at x 1, within 0.02..reach.
    branch.length = Curve(0.02, reach, 0, {{0, 0.85}, {0.2, 1}, {0.6, 0.55}, {1, 0}});
    branch.radius = Curve(0.001, 0.006, 0, kFalling);
    branch.taper = Curve(0.15, 1, 0, {{0, 1}, {1, 0}});
    branch.angle = Curve(pine ? 70 : 78, pine ? 95 : 105, 6, {{0, 1}, {1, 0}});
    branch.gravity = Curve(0, spruce ? 0.6 : 0.4, 0, kFlat);
    branch.jitter = Curve(0, 1, 6, kFlat);
    branch.flex = Curve(0, 0.4, 0, kFlat);
    // Conifers have three levels, with no twig level between branch and stem.
    return {trunk, branch, Stem(0.01)};
}

std::vector<SLevel> BroadLevels(const SDemoSpecies& sp, bool winter)
{
    const std::string name = sp.m_szName;
    // Names other than these three get the defaults. A SugarMaple, for example, has trunk length
    // 0.6, trunk density 22, limbs up to 0.44 long and limb angles 35..62; maple changes only the
    // angle.
    const bool tulip = name == "Tulip", maple = name == "SugarMaple", oak = name == "ShingleOak";
    const double trunkLength = tulip ? 0.72 : (oak ? 0.55 : 0.6);
    SLevel trunk;
    trunk.sides = 10;
    trunk.segments = 6;
    trunk.childStart = tulip ? 0.45 : 0.32;
    trunk.childEnd = 1;
    trunk.childDensity = tulip ? 16 : (oak ? 20 : 22);
    trunk.uTex = 2;
    trunk.vTex = 4;
    trunk.length = Constant(trunkLength);
    trunk.radius = Constant(oak ? 0.034 : 0.028);
    trunk.taper = Curve(0.25, 1, 0, {{0, 1}, {0.1, 0.8}, {1, 0}});
    trunk.angle = Constant(-90);
    trunk.gravity = Constant(0);
    trunk.jitter = Curve(0, 1, 3, kFlat);
    trunk.flex = Constant(0.03);
    SLevel limb;
    limb.sides = 6;
    limb.segments = 4;
    limb.childStart = 0.2;
    limb.childEnd = 1;
    limb.childDensity = 34;
    limb.vTex = 2;
    limb.length = Curve(0.08, tulip ? 0.34 : (oak ? 0.5 : 0.44), 0, {{0, 0.8}, {0.35, 1}, {1, 0.15}});
    limb.radius = Curve(0.003, 0.014, 0, kFalling);
    limb.taper = Curve(0.15, 1, 0, {{0, 1}, {1, 0}});
    limb.angle = Curve(tulip ? 25 : 35, maple ? 62 : (oak ? 75 : 58), 8, {{0, 1}, {1, 0}});
    limb.gravity = Curve(0, oak ? 0.35 : 0.2, 0, kFlat);
    limb.jitter = Curve(0, 1, 10, kFlat);
    limb.flex = Curve(0, 0.3, 0, kFlat);
    // Winter strips most twigs: density 12 instead of 70.
    const SLevel twig = Twig(winter ? 12 : 70, 0.06, 0.14, 0.002);
    // Broadleaf trees have four levels: trunk, limb, twig and stem.
    return {trunk, limb, twig, Stem(0.008)};
}

std::vector<SLevel> SmallLevels(const SDemoSpecies& sp, bool winter)
{
    const std::string name = sp.m_szName;
    const bool azalea = name == "Azalea", myrtle = name == "CrepeMyrtle";
    SLevel trunk;
    trunk.sides = 6;
    trunk.segments = 4;
    // Azalea stems fork from the very base (0.0), crepe myrtle from 0.08 and the other small
    // species from 0.3.
    trunk.childStart = azalea ? 0.0 : (myrtle ? 0.08 : 0.3);
    trunk.childEnd = 1;
    // Children per trunk are the density times the trunk's length over the size.
    trunk.childDensity = azalea ? 56 : (myrtle ? 22 : 32);
    trunk.uTex = 2;
    trunk.vTex = 2;
    trunk.length = Constant(azalea ? 0.25 : (myrtle ? 0.45 : 0.5));
    trunk.radius = Constant(azalea ? 0.02 : 0.03);
    trunk.taper = Curve(0.3, 1, 0, {{0, 1}, {1, 0}});
    trunk.angle = Constant(-90);
    trunk.gravity = Constant(0);
    trunk.jitter = Curve(0, 1, 4, kFlat);
    trunk.flex = Constant(0.05);
    SLevel limb;
    limb.sides = 5;
    limb.segments = 4;
    limb.childStart = azalea ? 0.15 : 0.3;
    limb.childEnd = 1;
    limb.childDensity = 38;
    limb.length = Curve(0.2, azalea ? 0.65 : (myrtle ? 0.62 : 0.5), 0, {{0, 1}, {0.5, 0.9}, {1, 0.4}});
    limb.radius = Curve(0.006, myrtle ? 0.022 : 0.016, 0, kFalling);
    limb.taper = Curve(0.2, 1, 0, {{0, 1}, {1, 0}});
    limb.angle = Curve(myrtle ? 18 : 25, azalea ? 75 : (myrtle ? 38 : 60), 8, {{0, 1}, {1, 0}});
    limb.gravity = Curve(0, 0.15, 0, kFlat);
    limb.jitter = Curve(0, 1, 10, kFlat);
    limb.flex = Curve(0, 0.4, 0, kFlat);
    // Azalea keeps its 55 twigs in winter; the other small species drop to 40.
    const SLevel twig = Twig(winter && !azalea ? 40 : 55, 0.08, 0.2, 0.004);
    return {trunk, limb, twig, Stem(0.01)};
}

} // namespace

std::string DemoTreeDescription(const SDemoSpecies& species, bool winter)
{
    std::vector<SLevel> levels;
    double leafSize = 0.09;
    switch (species.m_eShape) {
    case EDS_CONIFER:
        levels = ConiferLevels(species, winter);
        leafSize = 0.07;
        break;
    case EDS_BROAD:
        levels = BroadLevels(species, winter);
        leafSize = 0.085;
        break;
    // Any shape other than conifer or broadleaf, including an unlisted enum value, builds the
    // small multi-stemmed set.
    case EDS_SMALL:
    default:
        levels = SmallLevels(species, winter);
        leafSize = 0.14;
        break;
    }
    std::ostringstream s;
    s << "# " << species.m_szName << (winter ? " (winter)" : " (green)") << "\n";
    s << "begin_file\nheader \"__QorFdl_02_\"\ngeneral\n";
    s << "  branchTextureName \"" << species.m_szBark << "\"\n";
    s << "  lodFarDistance 12500\n  lodEnabled 0\n  lodNearDistance 3500\n";
    s << "  seed 1200\n  size " << Num(species.m_fHeight) << "\n  sizeVariance " << Num(species.m_fVariance) << "\n";
    // The count here is the number of level blocks written right after it.
    s << "  branches " << levels.size() << "\n";
    for (const SLevel& level : levels)
        s << LevelText(level);
    s << "  end_branches\nend_general\n";
    s << "leaf\n  tipThreshold 0.75\n  tipAncestorLevels 1\n  tipProbability 0.8\n";
    s << "  spacingFactor 0.3\n  spacingMode 2\n  dimming 1\n  dimmingAmount 0.5\n";
    // The winter flag chooses both the leaf name list and the atlas table the rectangles are
    // looked up in.
    const std::vector<std::string>& names = winter ? species.m_vWinterLeaves : species.m_vGreenLeaves;
    const std::vector<SDemoLeafRect>& table = winter ? DemoWinterLeafTable() : DemoGreenLeafTable();
    // The first number is always 0; the second, the texture count, is the one a whole compile
    // checks against the texture blocks.
    s << "  textures 0 " << names.size() << "\n";
    for (const std::string& name : names) {
        const SDemoLeafRect* rect = DemoFindLeafRect(table, name);
        // The card keeps its rectangle's shape; tiny winter patches use the green shape.
        double aspect = 1.0;
        // The aspect is height over width of the atlas rectangle. A missing rectangle, or one 0.01
        // wide or narrower, keeps a square card.
        if (rect != nullptr && rect->s1 - rect->s0 > 0.01)
            aspect = (rect->t1 - rect->t0) / (rect->s1 - rect->s0);
        // Dividing and multiplying by the square root keeps the card's area at leafSize squared.
        // For a broadleaf rectangle twice as tall as wide, aspect 2 gives w ≈ 0.085/1.414 ≈ 0.060
        // and h ≈ 0.120.
        const double w = leafSize / std::sqrt(aspect), h = leafSize * std::sqrt(aspect);
        s << "    texture 0\n      fileName \"" << name << "\"\n";
        s << "      color 0.92 0.92 0.92\n      normalBend 0.3\n      pivot 0.5 0.5 0\n";
        s << "      leafSize " << Num(w) << " " << Num(h) << " 0\n";
        // The scaled size is the leaf size times the species height, the same value written as
        // size in the general block.
        s << "      scaledSize " << Num(w * species.m_fHeight) << " " << Num(h * species.m_fHeight) << " 0\n";
        s << "    end_texture\n";
    }
    s << "  end_textures 0\nend_leaf\n";
    // Conifers get the lower sway and rock responses.
    s << "wind\n  swayResponse " << (species.m_eShape == EDS_CONIFER ? "0.3 0.4" : "0.5 0.5") << " 0\n";
    s << "  rockResponse " << (species.m_eShape == EDS_CONIFER ? "0.25 0.5" : "0.4 0.6") << " 0\n";
    s << "  windEnabled 1\nend_wind\nend_file\n";
    return s.str();
}

// Compiles in non-whole mode, so block nesting and counts go unchecked; a compile error surfaces
// as std::runtime_error carrying the line message.
std::vector<uint8_t> DemoTreeFile(const SDemoSpecies& species, bool winter)
{
    return CFdlWriter::FromDescription(DemoTreeDescription(species, winter));
}
