// Writes the preset material table of the controls library: 13 groups of 36
// rows of 14 numbers (ambient, diffuse, specular and emissive red, green,
// blue, then shininess and alpha). Each group has its own colour rules, drawn
// from a seeded generator in integer arithmetic, so the same program always
// writes the same table; the first row of the first five groups is fixed.
//   materialpresets [FILE]          writes the table source (standard output without FILE)
//   materialpresets --check FILE    exits 1 when FILE is not what would be written
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "QorToolFiles.h"
#include "QorWholeFile.h"

namespace {

// 13 groups of 36 give 468 rows of 14 values.
const int kGroupCount = 13;
const int kPerGroup = 36;
const int kRowSize = 14;

// The order must match EGroup; the keys name the group headings in the source and the rows in
// failure messages.
const char* const kGroupKeys[kGroupCount] = {"artdeco", "autumn",  "glass",  "metal",  "neon",
                                             "rococo",  "santafe", "sheen",  "silky",  "spring",
                                             "summer",  "tropical", "winter"};

// The enumerators are the group numbers 0 to 12 that MakeRow, MakeTable and CheckTable use.
enum EGroup { Artdeco, Autumn, Glass, Metal, Neon, Rococo, SantaFe, Sheen, Silky, Spring, Summer, Tropical, Winter };

// Positions inside a row.
const int kAmbient = 0, kDiffuse = 3, kSpecular = 6, kEmissive = 9, kShininess = 12, kAlpha = 13;

struct SRow {
    double v[kRowSize];
};

// The first row of groups 0 to 4, as the table has always held them.
const SRow kFixedRows[5] = {
    {{0.0706087, 0.0212897, 0.0336154, 0.282435, 0.0851587, 0.134462, 0.276305, 0.11431, 0.139857, 0, 0, 0,
      16.2909, 1}},
    {{0.937255, 0.866667, 0.341176, 0.964706, 0.862745, 0.811765, 0.513726, 0.415686, 0.219608, 0, 0, 0,
      1470.36, 1}},
    {{0.187004, 0.155212, 0, 0.748014, 0.62085, 0, 0.860606, 0.860606, 0.860599, 0, 0, 0, 120.242, 0.65251}},
    {{0.00714286, 0.00495707, 0, 0.314286, 0.218111, 0, 1, 0.887979, 0, 0, 0, 0, 84.5576, 1}},
    {{0, 0, 0, 0, 0, 0, 0.622449, 0.622449, 0.622449, 0, 0.398733, 1, 6.53061, 1}},
};

// Each Next advances the state by a fixed odd constant and mixes it, so one seed always gives one
// sequence. Each draw uses one step, so adding, removing or reordering a draw in MakeRow changes
// every later row of that group.
struct SSplitMix {
    uint64_t m_State;
    uint64_t Next()
    {
        uint64_t z = (m_State += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A value in [lo, hi) from the top 53 bits.
    double Range(double lo, double hi) { return lo + (hi - lo) * (static_cast<double>(Next() >> 11) / 9007199254740992.0); }
    // The list must not be empty; the remainder of one draw picks the element.
    double Pick(const std::vector<double>& list) { return list[static_cast<size_t>(Next() % list.size())]; }
};

// The value v goes into the largest channel, p = v * (1 - s) into the smallest, and q or t into
// the middle one, chosen by which sixth of the hue circle h falls in. E.g. h 0.53, s 1, v 1: f6
// 3.18, sector 3, f 0.18, so rgb is (0, 0.82, 1).
void HsvToRgb(double h, double s, double v, double* rgb)
{
    // The cast drops the whole part toward zero, so -0.03 becomes -0.03 and the next step makes it
    // 0.97.
    h -= static_cast<double>(static_cast<int>(h));
    if (h < 0)
        h += 1.0;
    double f6 = h * 6.0;
    int sector = static_cast<int>(f6);
    // A hue just below 1 can round to 6.0 once multiplied; the clamp keeps the index in the table.
    if (sector > 5)
        sector = 5;
    double f = f6 - sector;
    double p = v * (1.0 - s), q = v * (1.0 - s * f), t = v * (1.0 - s * (1.0 - f));
    const double table[6][3] = {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}};
    for (int i = 0; i < 3; ++i)
        rgb[i] = table[sector][i];
}

void Scale(const double* from, double factor, double* to)
{
    for (int i = 0; i < 3; ++i)
        to[i] = from[i] * factor;
}

void Grey(double g, double* to)
{
    to[0] = to[1] = to[2] = g;
}

// A hue from a palette, moved a little either way.
double PaletteHue(SSplitMix& rng, const std::vector<double>& hues, double spread)
{
    // The result can leave 0..1: 0.0 moved by -0.02 gives -0.02, which HsvToRgb wraps to 0.98.
    return rng.Pick(hues) + rng.Range(-spread, spread);
}

// The row starts at zero, so any part a group leaves unset, such as emission in most groups, stays
// 0; alpha starts at 1. The index only picks out the few fixed rows named below.
SRow MakeRow(int group, int index, SSplitMix& rng)
{
    SRow row = {};
    double* r = row.v;
    r[kAlpha] = 1.0;
    switch (group) {
    case Artdeco: {
        // Diffuse and specular share the hue; specular takes half the saturation, and ambient is a
        // quarter of diffuse.
        double h = PaletteHue(rng, {0.97, 0.53, 0.12, 0.75, 0.33}, 0.03), s = rng.Range(0.45, 0.85);
        HsvToRgb(h, s, rng.Range(0.15, 0.6), r + kDiffuse);
        Scale(r + kDiffuse, 0.25, r + kAmbient);
        HsvToRgb(h, s * 0.5, rng.Range(0.2, 0.6), r + kSpecular);
        r[kShininess] = rng.Range(8, 64);
        break;
    }
    case Autumn: {
        double h = rng.Range(0.0, 0.13), s = rng.Range(0.45, 0.95);
        HsvToRgb(h, s, rng.Range(0.3, 0.95), r + kDiffuse);
        Scale(r + kDiffuse, rng.Range(0.25, 0.95), r + kAmbient);
        HsvToRgb(h, rng.Range(0.3, 0.6), rng.Range(0.2, 0.55), r + kSpecular);
        r[kShininess] = rng.Range(2, 40);
        break;
    }
    case Glass: {
        HsvToRgb(rng.Range(0, 1), rng.Range(0.05, 0.9), rng.Range(0.55, 1.0), r + kDiffuse);
        Scale(r + kDiffuse, 0.25, r + kAmbient);
        double g = rng.Range(0.6, 1.0);
        for (int i = 0; i < 3; ++i)
            r[kSpecular + i] = g * rng.Range(0.995, 1.0);
        r[kShininess] = rng.Range(60, 128);
        // One clear-cut opaque piece; the most transparent one sets the floor.
        r[kAlpha] = index == 18 ? 1.0 : index == 7 ? 0.41 : rng.Range(0.42, 0.95);
        break;
    }
    case Metal: {
        double h = rng.Pick({0.12, 0.06, 0.09, 0.14, 0.6});
        // Comparing with 0.6 exactly works because Pick returns the list element itself; that
        // choice gives a nearly grey metal.
        double s = h == 0.6 ? rng.Range(0.0, 0.15) : rng.Range(0.5, 0.9);
        HsvToRgb(h, s, rng.Range(0.2, 0.6), r + kDiffuse);
        Scale(r + kDiffuse, rng.Range(0.02, 0.3), r + kAmbient);
        HsvToRgb(h, s * rng.Range(0.6, 1.0), rng.Range(0.75, 1.0), r + kSpecular);
        r[kShininess] = rng.Range(20, 128);
        break;
    }
    case Neon:
        // Neon has no ambient or diffuse: its colour comes only from emission.
        Grey(rng.Range(0.3, 0.9), r + kSpecular);
        HsvToRgb(rng.Range(0, 1), rng.Range(0.6, 1.0), rng.Range(0.7, 1.0), r + kEmissive);
        r[kShininess] = rng.Range(2, 40);
        break;
    case Rococo:
        HsvToRgb(rng.Range(0, 1), rng.Range(0.12, 0.45), rng.Range(0.7, 1.0), r + kDiffuse);
        Scale(r + kDiffuse, 0.25, r + kAmbient);
        // Every rococo highlight has the same golden hue 0.12.
        HsvToRgb(0.12, rng.Range(0.1, 0.4), rng.Range(0.3, 0.7), r + kSpecular);
        r[kShininess] = rng.Range(10, 80);
        break;
    case SantaFe:
        HsvToRgb(PaletteHue(rng, {0.04, 0.48, 0.11, 0.27, 0.0}, 0.02), rng.Range(0.3, 0.7), rng.Range(0.45, 0.85),
                 r + kDiffuse);
        Scale(r + kDiffuse, 0.25, r + kAmbient);
        Grey(rng.Range(0.0, 0.2), r + kSpecular);
        // Unfired clay: no highlight at all.
        r[kShininess] = index == 35 ? 0.0 : rng.Range(0, 20);
        break;
    case Sheen: {
        double h = rng.Range(0, 1), s = rng.Range(0.3, 0.8);
        HsvToRgb(h, s, rng.Range(0.35, 0.8), r + kDiffuse);
        Scale(r + kDiffuse, 0.3, r + kAmbient);
        HsvToRgb(h, s * 0.3, rng.Range(0.6, 0.9), r + kSpecular);
        r[kShininess] = rng.Range(4, 24);
        break;
    }
    case Silky:
        HsvToRgb(rng.Range(0, 1), rng.Range(0.2, 0.6), rng.Range(0.5, 0.9), r + kDiffuse);
        Scale(r + kDiffuse, 0.25, r + kAmbient);
        Grey(rng.Range(0.5, 0.8), r + kSpecular);
        r[kShininess] = rng.Range(30, 90);
        break;
    case Spring:
        HsvToRgb(PaletteHue(rng, {0.28, 0.36, 0.9, 0.15, 0.75}, 0.04), rng.Range(0.3, 0.7), rng.Range(0.7, 1.0),
                 r + kDiffuse);
        Scale(r + kDiffuse, 0.25, r + kAmbient);
        Grey(rng.Range(0.2, 0.5), r + kSpecular);
        r[kShininess] = rng.Range(10, 50);
        break;
    case Summer:
        HsvToRgb(rng.Range(0, 1), rng.Range(0.6, 1.0), rng.Range(0.8, 1.0), r + kDiffuse);
        Scale(r + kDiffuse, 0.25, r + kAmbient);
        Grey(rng.Range(0.3, 0.7), r + kSpecular);
        r[kShininess] = rng.Range(10, 60);
        // Two sunlit pieces glow faintly.
        if (index == 10 || index == 27)
            Scale(r + kDiffuse, rng.Range(0.1, 0.25), r + kEmissive);
        break;
    case Tropical:
        HsvToRgb(PaletteHue(rng, {0.33, 0.08, 0.88, 0.5, 0.15}, 0.03), rng.Range(0.7, 1.0), rng.Range(0.6, 1.0),
                 r + kDiffuse);
        Scale(r + kDiffuse, 0.25, r + kAmbient);
        Grey(rng.Range(0.3, 0.8), r + kSpecular);
        r[kShininess] = rng.Range(10, 70);
        if (index == 5 || index == 22)
            Scale(r + kDiffuse, rng.Range(0.1, 0.25), r + kEmissive);
        break;
    case Winter:
        HsvToRgb(rng.Range(0.5, 0.7), rng.Range(0.0, 0.35), rng.Range(0.5, 1.0), r + kDiffuse);
        Scale(r + kDiffuse, 0.3, r + kAmbient);
        Grey(rng.Range(0.6, 0.95), r + kSpecular);
        // Polished ice: the sharpest highlight OpenGL takes.
        r[kShininess] = index == 35 ? 128.0 : rng.Range(40, 128);
        break;
    default:
        break;
    }
    return row;
}

// %.6g keeps six significant digits and drops trailing zeros: 1.0 prints as "1" and 1470.36 as it
// stands.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.6g", value);
    return text;
}

// The value as the table spells it, so the checks see what the library reads.
double AsPrinted(double value)
{
    // Rounding each value through its printed text makes the checks, the duplicate keys and the
    // written file agree on one value.
    return std::strtod(Number(value).c_str(), nullptr);
}

std::vector<SRow> MakeTable()
{
    std::vector<SRow> rows;
    for (int g = 0; g < kGroupCount; ++g) {
        // Each group has its own seed, 0x51A7E000 + 0x1000193 * (g + 1), so draws in one group
        // never shift the rows of another.
        SSplitMix rng{0x51A7E000ull + 0x1000193ull * static_cast<uint64_t>(g + 1)};
        for (int i = 0; i < kPerGroup; ++i) {
            // MakeRow runs even for the rows replaced next, so the draws for rows 1 to 35 are the
            // same with or without the fixed rows.
            SRow row = MakeRow(g, i, rng);
            if (i == 0 && g < 5)
                row = kFixedRows[g];
            for (double& v : row.v)
                v = AsPrinted(v);
            rows.push_back(row);
        }
    }
    return rows;
}

// The table's promises; a broken rule stops the program rather than writing a bad table.
bool CheckTable(const std::vector<SRow>& rows)
{
    // Checking goes on after a failure, so one run reports every broken rule.
    bool ok = true;
    auto fail = [&](int n, const char* what) {
        // Row n is named by its group and a 1-based place: n 37 gives "autumn_02".
        std::fprintf(stderr, "materialpresets: row %d (%s_%02d): %s\n", n, kGroupKeys[n / kPerGroup],
                     n % kPerGroup + 1, what);
        ok = false;
    };
    std::set<std::string> seen;
    int glassBelowOne = 0;
    double lowestAlpha = 1.0;
    for (int n = 0; n < static_cast<int>(rows.size()); ++n) {
        const double* r = rows[static_cast<size_t>(n)].v;
        int group = n / kPerGroup;
        // Indices 0 to 11 are the four colours; shininess and alpha have rules of their own.
        for (int i = 0; i < kShininess; ++i)
            if (!(r[i] >= 0.0 && r[i] <= 1.0))
                fail(n, "colour outside 0..1");
        // Row 36 is the fixed autumn row, whose shininess 1470.36 is above 128, so it alone is
        // exempt.
        bool autumn01 = n == Autumn * kPerGroup;
        if (!autumn01 && !(r[kShininess] >= 0.0 && r[kShininess] <= 128.0))
            fail(n, "shininess outside 0..128");
        if (!(r[kAlpha] > 0.0 && r[kAlpha] <= 1.0))
            fail(n, "alpha outside 0..1");
        // Comparing with 1.0 exactly works because AsPrinted keeps 1.0 as 1.0.
        if (group != Glass && r[kAlpha] != 1.0)
            fail(n, "alpha below 1 outside glass");
        if (group == Glass && r[kAlpha] < 1.0) {
            ++glassBelowOne;
            lowestAlpha = r[kAlpha] < lowestAlpha ? r[kAlpha] : lowestAlpha;
        }
        std::string key;
        // The key is the printed text of all 14 values, so two rows that print the same count as
        // duplicates.
        for (int i = 0; i < kRowSize; ++i)
            key += Number(r[i]) + " ";
        if (!seen.insert(key).second)
            fail(n, "same numbers as an earlier row");
    }
    // Glass must have exactly 35 rows below 1, all but row 18, and its lowest alpha must be 0.41,
    // from row 7.
    if (glassBelowOne != kPerGroup - 1 || lowestAlpha != 0.41) {
        std::fprintf(stderr, "materialpresets: glass has %d rows below alpha 1, lowest %g\n", glassBelowOne,
                     lowestAlpha);
        ok = false;
    }
    return ok;
}

// The numbers are printed with Number, the same text the checks compared, under a heading comment
// every 36 rows.
std::string TableSource(const std::vector<SRow>& rows)
{
    std::ostringstream out;
    out << "// Preset materials of the controls library: 13 groups of 36 rows, group\n"
           "// after group; each row holds ambient, diffuse, specular and emissive red,\n"
           "// green and blue, then shininess and alpha. Written by tools/materialpresets;\n"
           "// regenerate rather than edit.\n"
           "#include \"MaterialPresetTable.h\"\n\n"
           "const double g_QorMaterialPresetRows[QorMaterialPresetRowCount][QorMaterialPresetRowSize] = {\n";
    for (size_t n = 0; n < rows.size(); ++n) {
        if (n % kPerGroup == 0)
            out << "    // " << kGroupKeys[n / kPerGroup] << "\n";
        out << "    {";
        for (int i = 0; i < kRowSize; ++i)
            out << (i ? ", " : "") << Number(rows[n].v[i]);
        out << "},\n";
    }
    out << "};\n";
    return out.str();
}

} // namespace

int main(int argc, char** argv)
{
    // No argument writes to standard output, one word not starting with '-' names the file, and
    // "--check FILE" compares.
    const std::string arg = argc > 1 ? argv[1] : "";
    const bool check = arg == "--check";
    // "--check" alone, "--check a b", any two plain arguments and "-x" all give the usage message.
    if (argc > (check ? 3 : 2) || (check && argc < 3) || (!check && !arg.empty() && arg[0] == '-')) {
        std::fprintf(stderr, "usage: materialpresets [FILE]\n       materialpresets --check FILE\n");
        return 2;
    }
    // The table is built and checked before either path, so a broken rule exits 2 before anything
    // is written or compared.
    std::vector<SRow> rows = MakeTable();
    if (!CheckTable(rows))
        return 2;
    const std::string source = TableSource(rows);
    std::string error;
    if (check) {
        // A file longer than the table is not it: no more of it is read.
        std::string stored;
        bool whole = false;
        // At most source.size() bytes are read; whole tells whether the file ended within them.
        if (!QorReadFileStart(argv[2], source.size(), stored, whole, &error)) {
            std::fprintf(stderr, "materialpresets: %s\n", error.c_str());
            return 2;
        }
        if (!whole) {
            std::fprintf(stderr, "materialpresets: %s is not the generated table: it is longer\n", argv[2]);
            return 1;
        }
        if (stored != source) {
            std::fprintf(stderr, "materialpresets: %s is not the generated table\n", argv[2]);
            return 1;
        }
        return 0;
    }
    // Without a FILE the table goes to standard output; a failed write exits 2, as other errors
    // do, while a mismatch exits 1.
    if (arg.empty() ? !QorWriteStandardOutput(source, &error) : !QorWriteWholeFile(arg, source, &error)) {
        std::fprintf(stderr, "materialpresets: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
