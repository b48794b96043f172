// Section readers of the tree-definition format. Each section reads a token,
// handles it, and repeats until the token just read is its end token, so an
// end token in first place is an unknown item.
#include "FdlReader.h"

#include <memory>
#include <utility>

#include "QorGlobals_v3.0.h"
#include "SplineEval.h"

namespace {

// Each message is what QorFileError carries when a read fails inside the part it names; the scopes
// below switch between them.
const char kMissingBegin[] = "missing begin_file token";
const char kBadHeader[] = "not a valid Frondel v1.0 file";
const char kBadFile[] = "malformed Frondel v1.0 file";
const char kBadGeneral[] = "malformed general tree information";
const char kBadLevelItem[] = "malformed general branch information";
const char kBadBranchBlock[] = "malformed branch data";
const char kBadLeaf[] = "malformed general leaf information";
const char kBadLeafTexture[] = "malformed single leaf information";
const char kBadWind[] = "malformed general wind information";

// Process-wide and shared by every reader through SetMarkerCheck and GetMarkerCheck; it starts on,
// so the begin token and header are required until it is turned off.
bool g_markerCheck = true;

// Sets the stream's message for a part and puts the outer one back after it.
class CContextScope {
public:
    // Saves the stream's current message before replacing it, so nested scopes (a level inside the
    // branch block inside the general section) each restore the one they found.
    CContextScope(CFdlTokenStream& stream, const char* message)
        : m_stream(stream), m_pOuter(stream.GetContext())
    {
        m_stream.SetContext(message);
    }
    // Runs on a normal exit and while an exception unwinds; a throw inside the scope has already
    // been given the inner message before this restores the outer one.
    ~CContextScope() { m_stream.SetContext(m_pOuter); }
    CContextScope(const CContextScope&) = delete;
    CContextScope& operator=(const CContextScope&) = delete;

private:
    CFdlTokenStream& m_stream;
    const char* m_pOuter;
};

// These are the three tokens that may open a section; they are used only to let a file skip the
// begin token and header when the marker check is off.
bool IsSectionToken(int32_t token)
{
    return token == CFdlReader::BeginGeneral || token == CFdlReader::BeginLeaf ||
           token == CFdlReader::BeginWind;
}

} // namespace

const char CFdlReader::kHeader[] = "__QorFdl_02_";

CFdlReader::CFdlReader(SGeneralParams& general, std::vector<SBranchLevel>& levels,
                       CLeafSet& leafSet, SWindParams& wind)
    : m_general(general), m_levels(levels), m_leafSet(leafSet), m_wind(wind)
{
}

void CFdlReader::SetMarkerCheck(bool on)
{
    g_markerCheck = on;
}

bool CFdlReader::GetMarkerCheck()
{
    return g_markerCheck;
}

void CFdlReader::ReadRecords(const uint8_t* bytes, size_t count, SFdlRecords& records)
{
    CFdlTokenStream stream(bytes, count);
    CFdlReader reader(records.general, records.levels, records.leafSet, records.wind);
    reader.Read(stream);
}

void CFdlReader::Read(CFdlTokenStream& stream)
{
    stream.SetContext(kMissingBegin);
    int32_t token = stream.ReadInt();
    // With the check off, a file whose first int is a section token is read from there on with no
    // header; any other first token still needs the begin token and header.
    const bool startsWithSection = !g_markerCheck && IsSectionToken(token);
    if (!startsWithSection) {
        if (token != BeginFile)
            throw QorFileError(kMissingBegin);
        stream.SetContext(kBadHeader);
        // Byte for byte: a zero byte and more after the text is another header.
        size_t length = 0;
        // ReadString cuts at the first zero byte, so the text alone could match a longer stored
        // field such as the header plus a zero and extra bytes; comparing the stored length with
        // sizeof(kHeader) - 1 rules that out.
        if (stream.ReadString(&length) != kHeader || length != sizeof(kHeader) - 1)
            throw QorFileError(kBadHeader);
        stream.SetContext(kBadFile);
        token = stream.ReadInt();
    }

    // Set again because the section path skipped the header branch; errors between sections report
    // the file as malformed.
    stream.SetContext(kBadFile);
    // A section is handled before the end token is checked, so a file whose next token is already
    // the end token throws here as malformed.
    for (;;) {
        switch (token) {
        case BeginGeneral: ReadGeneral(stream); break;
        case BeginLeaf: ReadLeaf(stream); break;
        case BeginWind: ReadWind(stream); break;
        default: throw QorFileError(kBadFile);
        }
        token = stream.ReadInt();
        if (token == EndFile)
            break;
    }
}

void CFdlReader::ReadGeneral(CFdlTokenStream& stream)
{
    CContextScope scope(stream, kBadGeneral);
    // Items may come in any order and may repeat; a later one overwrites an earlier one.
    int32_t id = stream.ReadInt();
    for (;;) {
        switch (id) {
        case 2000: m_general.branchTextureName = stream.ReadString(); break;
        case 2001: m_general.lodFarDistance = stream.ReadFloat(); break;
        case 2002: m_general.lodEnabled = stream.ReadBool(); break;
        case 2003: m_general.lodNearDistance = stream.ReadFloat(); break;
        // Read and dropped so the cursor stays in step.
        case 2004: stream.ReadInt(); break;
        case 2005: m_general.seed = stream.ReadInt(); break;
        case 2006: m_general.size = stream.ReadFloat(); break;
        case 2007: m_general.sizeVariance = stream.ReadFloat(); break;
        case BeginBranches: ReadBranchBlock(stream); break;
        default: throw QorFileError(kBadGeneral);
        }
        id = stream.ReadInt();
        if (id == EndGeneral)
            break;
    }
}

void CFdlReader::ReadBranchBlock(CFdlTokenStream& stream)
{
    CContextScope scope(stream, kBadBranchBlock);
    // A second branch block replaces the levels of the first rather than adding to them.
    m_levels.clear();
    const int32_t count = stream.ReadInt();
    // Only the upper bound is checked; a count of zero or less reads no level and goes straight to
    // the end token.
    if (count > kMaxLevels)
        throw QorFileError(kBadBranchBlock);
    // Nothing is reserved from the count: a level takes bytes, so a count the
    // file cannot hold ends at its end.
    for (int32_t n = 0; n < count; ++n) {
        // Every level opens with its own begin token; after it, the item scope names failures as
        // level items until the level's end token.
        if (stream.ReadInt() != BeginLevel)
            throw QorFileError(kBadBranchBlock);
        SBranchLevel level;
        {
            CContextScope itemScope(stream, kBadLevelItem);
            int32_t id = stream.ReadInt();
            for (;;) {
                ReadLevelItem(stream, id, level);
                id = stream.ReadInt();
                if (id == EndLevel)
                    break;
            }
        }
        // A level is stored only once its end token is read, so a level cut short by an error is
        // not kept.
        m_levels.push_back(std::move(level));
    }
    // Read after the item scope has closed, so a missing end token reports malformed branch data.
    if (stream.ReadInt() != EndBranches)
        throw QorFileError(kBadBranchBlock);
}

void CFdlReader::ReadLevelItem(CFdlTokenStream& stream, int32_t id, SBranchLevel& level)
{
    switch (id) {
    case 6000:
    case 6001:
    case 6002:
    case 6003:
    case 6004:
    case 6005:
    case 6006:
    case 6007:
    case 6017: {
        // ReadCurve returns a new curve owned by the caller; the unique_ptr holds it until release
        // hands the pointer to SetCurve under the same id.
        std::unique_ptr<CSplineEval> curve(stream.ReadCurve());
        level.SetCurve(id, curve.release());
        break;
    }
    case 6008: level.sides = stream.ReadInt(); break;
    case 6009: level.segments = stream.ReadInt(); break;
    case 6010: level.childStart = stream.ReadFloat(); break;
    case 6011: level.childEnd = stream.ReadFloat(); break;
    case 6012: level.childDensity = stream.ReadFloat(); break;
    case 6013: level.uTexScale = stream.ReadFloat(); break;
    case 6014: level.vTexScale = stream.ReadFloat(); break;
    case 6015: level.uTexAbsolute = stream.ReadBool(); break;
    case 6016: level.vTexAbsolute = stream.ReadBool(); break;
    default: throw QorFileError(kBadLevelItem);
    }
}

void CFdlReader::ReadLeaf(CFdlTokenStream& stream)
{
    CContextScope scope(stream, kBadLeaf);
    int32_t id = stream.ReadInt();
    for (;;) {
        switch (id) {
        case 3000: m_leafSet.tipThreshold = stream.ReadFloat(); break;
        case 3001: m_leafSet.tipAncestorLevels = stream.ReadInt(); break;
        case 3002: m_leafSet.tipProbability = stream.ReadFloat(); break;
        // Items 3003 to 3006 are read by their type and dropped, so the stream stays aligned.
        case 3003: stream.ReadBool(); break;
        case 3004: stream.ReadFloat(); break;
        case 3005: stream.ReadFloat(); break;
        case 3006: stream.ReadBool(); break;
        case 3007: m_leafSet.spacingFactor = stream.ReadFloat(); break;
        case 3008: m_leafSet.spacingMode = stream.ReadInt(); break;
        case 3009: m_leafSet.dimming = stream.ReadBool(); break;
        case 3010: m_leafSet.dimmingAmount = stream.ReadFloat(); break;
        case BeginLeafTextures: ReadLeafTextures(stream); break;
        default: throw QorFileError(kBadLeaf);
        }
        id = stream.ReadInt();
        if (id == EndLeaf)
            break;
    }
}

void CFdlReader::ReadLeafTextures(CFdlTokenStream& stream)
{
    // A leading int is read and ignored before the count.
    stream.ReadInt();
    const int32_t count = stream.ReadInt();
    // Thrown under the leaf section's message, since no scope of its own is set yet; a count of
    // zero or less reads no texture.
    if (count > kMaxLeafTextures)
        throw QorFileError(kBadLeaf);
    // Cleared only after the count passes, so a refused count leaves the previous textures in
    // place.
    m_leafSet.textures.clear();
    for (int32_t n = 0; n < count; ++n) {
        // A leading int for each texture, read and ignored.
        stream.ReadInt();
        SLeafTexture texture;
        {
            CContextScope itemScope(stream, kBadLeafTexture);
            int32_t id = stream.ReadInt();
            for (;;) {
                ReadLeafTextureItem(stream, id, texture);
                id = stream.ReadInt();
                if (id == EndLeafTexture)
                    break;
            }
        }
        // As with levels, a texture joins the set only after its end token.
        m_leafSet.textures.push_back(std::move(texture));
    }
    // The closing int of the block, read without checking its value.
    stream.ReadInt();
}

void CFdlReader::ReadLeafTextureItem(CFdlTokenStream& stream, int32_t id, SLeafTexture& texture)
{
    switch (id) {
    case 4000: texture.isTipTexture = stream.ReadBool(); break;
    case 4001: texture.color = stream.ReadVec3(); break;
    case 4002: texture.normalBend = stream.ReadFloat(); break;
    case 4003: texture.fileName = stream.ReadString(); break;
    case 4004: {
        // The file measures the pivot from the other side.
        const CVec3 pivot = stream.ReadVec3();
        // The x coordinate is mirrored: a stored pivot x of 0.25 becomes 0.75, while y and z are
        // kept.
        texture.pivot = CVec3(1.0f - pivot.x, pivot.y, pivot.z);
        break;
    }
    case 4005: texture.size = stream.ReadVec3(); break;
    case 4006: texture.scaledSize = stream.ReadVec3(); break;
    case 4007: stream.ReadFloat(); break;
    default: throw QorFileError(kBadLeafTexture);
    }
}

void CFdlReader::ReadWind(CFdlTokenStream& stream)
{
    CContextScope scope(stream, kBadWind);
    int32_t id = stream.ReadInt();
    for (;;) {
        switch (id) {
        case 5000: m_wind.direction = stream.ReadVec3(); break;
        case 5001: m_wind.swayTerms = stream.ReadVec3(); break;
        case 5002: m_wind.rockTerms = stream.ReadVec3(); break;
        case 5003: m_wind.swayResponse = stream.ReadVec3(); break;
        case 5004: m_wind.rockResponse = stream.ReadVec3(); break;
        case 5005: m_wind.strength = stream.ReadFloat(); break;
        case 5006: m_wind.windEnabled = stream.ReadBool(); break;
        default: throw QorFileError(kBadWind);
        }
        id = stream.ReadInt();
        // Each wind item overwrites its field; an unknown id ends the read with the wind message.
        if (id == EndWind)
            break;
    }
}
