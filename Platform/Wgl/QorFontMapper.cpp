// Face-name mapping and the fontconfig lookup, remembered per request.
#include "QorFontMapper.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <map>
#include <mutex>
#include <tuple>

namespace {

// Finds a font file for a Windows font description. Find copies the face name, maps it through
// MapFaceName and turns the weight into a fontconfig weight. It then looks in a cache keyed by
// lowercased family, weight and italic. On a miss it checks that the family is installed, falling
// back to DejaVu Sans if not. It then asks fontconfig for the best scalable match and records the
// file, face index, family and whether bold or italic must be synthesised. Only successful lookups
// are cached. Lower folds ASCII case through unsigned char so that negative char values stay valid
// for tolower.
std::string Lower(const std::string& text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// m_pWindows is lowercase, because MapFaceName compares against a lowercased, right-trimmed key.
struct SFaceMap {
    const char* m_pWindows;
    const char* m_pFree;
};

// Liberation fonts share the metrics of the first four; the rest only need
// a family of the same kind (serif, monospace, sans).
const SFaceMap g_FaceMap[] = {
    {"arial", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"microsoft sans serif", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},
    {"ms shell dlg 2", "Liberation Sans"},
    {"tahoma", "Liberation Sans"},
    {"times", "Liberation Serif"},
    {"georgia", "DejaVu Serif"},
    {"book antiqua", "DejaVu Serif"},
    {"palatino linotype", "DejaVu Serif"},
    {"garamond", "DejaVu Serif"},
    {"cambria", "DejaVu Serif"},
    {"courier", "DejaVu Sans Mono"},
    {"consolas", "DejaVu Sans Mono"},
    {"lucida console", "DejaVu Sans Mono"},
    {"fixedsys", "DejaVu Sans Mono"},
    {"terminal", "DejaVu Sans Mono"},
};

const char* const g_szFallback = "DejaVu Sans";

// Guards the result cache in Find and the fontconfig calls made under it.
std::mutex g_Mutex;

bool FontconfigReady()
{
    // The static runs FcInit once. A failure is remembered, and later calls do not retry.
    static bool ready = FcInit() == FcTrue;
    return ready;
}

// True when fontconfig has a font whose family is exactly this name.
bool IsInstalledFamily(const std::string& family)
{
    // The family in the pattern must match exactly for FcFontList to return a font; the object set
    // asks only for the family.
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, static_cast<char*>(nullptr));
    FcFontSet* set = objects ? FcFontList(nullptr, pattern, objects) : nullptr;
    bool found = set && set->nfont > 0;
    if (set)
        FcFontSetDestroy(set);
    if (objects)
        FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return found;
}

int FcWeightOf(LONG weight)
{
    // Zero or negative weights become FW_NORMAL, and weights above 1000 are capped.
    // FcWeightFromOpenType then maps 400 to FC_WEIGHT_REGULAR and 700 to FC_WEIGHT_BOLD.
    if (weight <= 0)
        weight = FW_NORMAL;
    if (weight > 1000)
        weight = 1000;
    return FcWeightFromOpenType(static_cast<int>(weight));
}

} // namespace

std::string CQorFontMapper::MapFaceName(const std::string& face)
{
    // Case and trailing spaces are ignored: "Arial " maps to Liberation Sans. A name not in the
    // table comes back exactly as given.
    std::string key = Lower(face);
    while (!key.empty() && key.back() == ' ')
        key.pop_back();
    if (key.empty())
        return "Liberation Sans";
    for (const SFaceMap& entry : g_FaceMap) {
        if (key == entry.m_pWindows)
            return entry.m_pFree;
    }
    return face;
}

bool CQorFontMapper::Find(const LOGFONTA& description, SQorFontFile& out)
{
    // lfFaceName need not end in a terminator. Copying at most LF_FACESIZE characters into a
    // buffer one larger always leaves one.
    char face[LF_FACESIZE + 1] = {};
    for (int i = 0; i < LF_FACESIZE && description.lfFaceName[i]; ++i)
        face[i] = description.lfFaceName[i];
    std::string family = MapFaceName(face);
    int weight = FcWeightOf(description.lfWeight);
    bool italic = description.lfItalic != 0;

    std::lock_guard<std::mutex> lock(g_Mutex);
    static std::map<std::tuple<std::string, int, bool>, SQorFontFile> s_Found;
    // The key uses the mapped family before any fallback. So "Arial" and "ARIAL" share an entry,
    // but each unknown family gets its own.
    auto key = std::make_tuple(Lower(family), weight, italic);
    auto known = s_Found.find(key);
    if (known != s_Found.end()) {
        out = known->second;
        return true;
    }
    if (!FontconfigReady())
        return false;
    if (!IsInstalledFamily(family))
        family = g_szFallback;

    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return false;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, weight);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Substitution fills in defaults such as size before FcFontMatch ranks the installed fonts.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match)
        return false;

    SQorFontFile file;
    FcChar8* path = nullptr;
    FcChar8* matchedFamily = nullptr;
    // If the match lacks a weight or slant, these defaults count it as regular and upright.
    int index = 0, matchedWeight = FC_WEIGHT_REGULAR, matchedSlant = FC_SLANT_ROMAN;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
    if (ok) {
        // path points into match, so it is copied into a std::string before match is destroyed.
        file.m_sPath = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
            file.m_nIndex = index;
        if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch && matchedFamily)
            file.m_sFamily = reinterpret_cast<const char*>(matchedFamily);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &matchedWeight);
        FcPatternGetInteger(match, FC_SLANT, 0, &matchedSlant);
        // Synthesise what the family lacks, as the Windows font mapper does.
        file.m_bEmbolden = weight >= FC_WEIGHT_DEMIBOLD && matchedWeight < FC_WEIGHT_DEMIBOLD;
        // For example, asking for weight 700 gives FC_WEIGHT_BOLD. If the match is a regular-only
        // family, that is below DEMIBOLD, so embolden is set. An oblique match counts as slanted,
        // so no oblique is synthesised for it.
        file.m_bOblique = italic && matchedSlant == FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    // Failures are not cached, so the next call asks fontconfig again.
    if (!ok)
        return false;
    s_Found[key] = file;
    out = file;
    return true;
}
