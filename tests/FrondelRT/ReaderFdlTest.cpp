// The tree-definition reader: every field read back through the writer, the
// format's error texts, bounds on lengths and counts, truncation, the
// leading-marker switch, and the text dump of the records.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FdlReader.h"
#include "QorGlobals_v3.0.h"
#include "ReaderFixtures.h"
#include "SplineEval.h"
#include "TreeParamsDump.h"

namespace {

// Curves come back as sampled curves, so points read from them are compared within this margin.
// Exact equality is kept for the min, max and var values stored in the file.
const float kCurveTolerance = 1e-4f;

// Used where the file must read cleanly. Any reader exception escapes the test body, and gtest
// reports that as a failure with the exception's text.
SFdlRecords Read(const std::vector<uint8_t>& bytes)
{
    SFdlRecords records;
    CFdlReader::ReadRecords(bytes.data(), bytes.size(), records);
    return records;
}

// The text of the error the reader throws, or "" when it reads the file.
std::string ErrorOf(const std::vector<uint8_t>& bytes, SFdlRecords* records = nullptr)
{
    // Used when the caller passes no records. With records passed in, the caller can inspect what
    // the reader had filled before it threw.
    SFdlRecords local;
    try {
        CFdlReader::ReadRecords(bytes.data(), bytes.size(), records ? *records : local);
    } catch (const std::exception& e) {
        // The text is returned as the reader gives it. In these tests every reader message ends in
        // " []", which the expectations spell out or append.
        return e.what();
    }
    return "";
}

std::string Wrap(const std::string& sections)
{
    // Supplies the begin token and the exact header, so each case reaches the section under test.
    // FormatErrors shows that one letter off, a case change, an extra byte or a trailing zero in
    // the header all fail the file.
    return "begin_file header \"__QorFdl_02_\" " + sections + " end_file";
}

// A described file and the message its reading must fail with.
struct SErrorCase {
    // Used only to label a failing case in the test output.
    const char* name;
    std::string description;
    const char* message;
};

void ExpectErrors(const std::vector<SErrorCase>& cases)
{
    // Each description is compiled to bytes and read. The expected message gets " []" appended
    // here, so the case tables list only the bare message.
    for (const SErrorCase& c : cases)
        EXPECT_EQ(ErrorOf(Compile(c.description)), std::string(c.message) + " []") << c.name;
}

TEST(ReaderFdl, EveryFieldReadsBack)
{
    // The full description gives each field its own value, so two fields read into each other's
    // place would show as a mismatch here.
    const SFdlRecords r = Read(Compile(FullDescription()));

    EXPECT_EQ(r.general.branchTextureName, "bark/Oak.png");
    EXPECT_EQ(r.general.lodFarDistance, 900.5f);
    EXPECT_TRUE(r.general.lodEnabled);
    EXPECT_EQ(r.general.lodNearDistance, 12.25f);
    EXPECT_EQ(r.general.seed, 4321);
    EXPECT_EQ(r.general.size, 35.5f);
    EXPECT_EQ(r.general.sizeVariance, 2.5f);

    ASSERT_EQ(r.levels.size(), 2u);
    const SBranchLevel& l = r.levels[0];
    EXPECT_EQ(l.sides, 7);
    EXPECT_EQ(l.segments, 5);
    EXPECT_EQ(l.childStart, 0.125f);
    EXPECT_EQ(l.childEnd, 0.875f);
    EXPECT_EQ(l.childDensity, 1.5f);
    EXPECT_EQ(l.uTexScale, 2.5f);
    EXPECT_EQ(l.vTexScale, 3.5f);
    EXPECT_FALSE(l.uTexAbsolute);
    EXPECT_TRUE(l.vTexAbsolute);
    // Curve k went to slot k: its range is [k, k + 1] and it starts at (k + 1) / 10.
    for (int k = 0; k < 9; ++k) {
        // The curves are checked in the order of kCurveFieldIds. For example, k = 4 must have min
        // 4, max 5, var 0.5 and start near 0.5. DumpNamesEveryField finds that same range under
        // lengthCurve.
        const CSplineEval* curve = l.GetCurve(SBranchLevel::kCurveFieldIds[k]);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->GetMin(), static_cast<float>(k)) << k;
        EXPECT_EQ(curve->GetMax(), static_cast<float>(k + 1)) << k;
        // k / 8 is computed in float and stored through the curve, so a float comparison with ulp
        // slack is used rather than exact equality.
        EXPECT_FLOAT_EQ(curve->GetVar(), k / 8.0f) << k;
        EXPECT_NEAR(curve->GetPoint(0.0f), (k + 1) / 10.0f, kCurveTolerance) << k;
    }
    // The second level set only its sides; the rest keeps the defaults.
    const SBranchLevel defaults;
    const SBranchLevel& l1 = r.levels[1];
    EXPECT_EQ(l1.sides, 4);
    EXPECT_EQ(l1.segments, defaults.segments);
    EXPECT_EQ(l1.childStart, defaults.childStart);
    // Curves are compared through their saved text, so two separately built default curves match
    // by content rather than by identity.
    for (int32_t id : SBranchLevel::kCurveFieldIds)
        EXPECT_EQ(l1.GetCurve(id)->Save(), defaults.GetCurve(id)->Save()) << id;

    EXPECT_EQ(r.leafSet.tipThreshold, 0.5f);
    EXPECT_EQ(r.leafSet.tipAncestorLevels, 2);
    EXPECT_EQ(r.leafSet.tipProbability, 0.25f);
    EXPECT_EQ(r.leafSet.spacingFactor, 0.75f);
    EXPECT_EQ(r.leafSet.spacingMode, 1);
    EXPECT_FALSE(r.leafSet.dimming);
    EXPECT_EQ(r.leafSet.dimmingAmount, 0.5f);
    ASSERT_EQ(r.leafSet.textures.size(), 2u);
    const SLeafTexture& t = r.leafSet.textures[0];
    EXPECT_TRUE(t.isTipTexture);
    EXPECT_EQ(t.color.x, 0.1f);
    EXPECT_EQ(t.color.y, 0.2f);
    EXPECT_EQ(t.color.z, 0.3f);
    EXPECT_EQ(t.normalBend, 0.6f);
    EXPECT_EQ(t.fileName, "leaves/a.tga");
    // The file measures the pivot's x from the other side.
    EXPECT_EQ(t.pivot.x, 0.75f);
    EXPECT_EQ(t.pivot.y, 0.5f);
    EXPECT_EQ(t.pivot.z, 0.125f);
    EXPECT_EQ(t.size.x, 0.2f);
    EXPECT_EQ(t.size.y, 0.3f);
    EXPECT_EQ(t.size.z, 0.4f);
    // scaledSize is a field separate from size and is read back with its own values.
    EXPECT_EQ(t.scaledSize.x, 5.5f);
    EXPECT_EQ(t.scaledSize.y, 6.5f);
    EXPECT_EQ(t.scaledSize.z, 7.5f);
    const SLeafTexture& t1 = r.leafSet.textures[1];
    EXPECT_EQ(t1.fileName, "leaves/b.tga");
    EXPECT_FALSE(t1.isTipTexture);
    EXPECT_EQ(t1.pivot.x, 0.5f);
    EXPECT_EQ(t1.scaledSize.x, 10.0f);

    EXPECT_EQ(r.wind.direction.y, 1.0f);
    EXPECT_EQ(r.wind.swayTerms.x, 1.5f);
    EXPECT_EQ(r.wind.swayTerms.z, 3.5f);
    EXPECT_EQ(r.wind.rockTerms.y, 5.5f);
    EXPECT_EQ(r.wind.swayResponse.y, 0.75f);
    EXPECT_EQ(r.wind.rockResponse.x, 0.125f);
    EXPECT_EQ(r.wind.rockResponse.z, 0.5f);
    EXPECT_EQ(r.wind.strength, 0.625f);
    EXPECT_TRUE(r.wind.windEnabled);
    EXPECT_EQ(r.wind.previousRockRate, -999.0f);
}

TEST(ReaderFdl, FormatErrors)
{
    // Each case differs from a valid file in one place. The message then names the part of the
    // reader that rejected it: the file start, the header, the section loop, or the general,
    // branch, leaf, texture or wind parsing.
    ExpectErrors({
        {"wrong begin token", "token 999 header \"__QorFdl_02_\" general seed 1 end_general end_file",
         "missing begin_file token"},
        {"header one letter off", "begin_file header \"__QorFdl_03_\" general seed 1 end_general end_file",
         "not a valid Frondel v1.0 file"},
        {"header case differs", "begin_file header \"__qorFdl_02_\" general seed 1 end_general end_file",
         "not a valid Frondel v1.0 file"},
        {"header longer", "begin_file header \"__QorFdl_02_x\" general seed 1 end_general end_file",
         "not a valid Frondel v1.0 file"},
        {"header with a zero byte after it",
         "begin_file header \"__QorFdl_02_\\x00\" general seed 1 end_general end_file",
         "not a valid Frondel v1.0 file"},
        {"header shorter", "begin_file header \"__QorFdl_02\" general seed 1 end_general end_file",
         "not a valid Frondel v1.0 file"},
        {"end right after header", Wrap(""), "malformed Frondel v1.0 file"},
        {"unknown section", Wrap("token 1006"), "malformed Frondel v1.0 file"},
        {"empty general section", Wrap("general end_general"), "malformed general tree information"},
        {"leaf field in general", Wrap("general tipThreshold 1 end_general"),
         "malformed general tree information"},
        {"empty level", Wrap("general branches 1 level end_level end_branches end_general"),
         "malformed general branch information"},
        {"unknown level item", Wrap("general branches 1 level token 6018 int 0 end_level end_branches end_general"),
         "malformed general branch information"},
        {"level without its begin", Wrap("general branches 1 sides 3 end_level end_branches end_general"),
         "malformed branch data"},
        {"block without its end", Wrap("general branches 1 level sides 3 end_level end_general"),
         "malformed branch data"},
        {"empty leaf section", Wrap("leaf end_leaf"), "malformed general leaf information"},
        {"unknown leaf item", Wrap("leaf token 3011 end_leaf"), "malformed general leaf information"},
        {"empty leaf texture", Wrap("leaf textures 0 1 texture 0 end_texture end_textures 0 end_leaf"),
         "malformed single leaf information"},
        {"wind item in texture", Wrap("leaf textures 0 1 texture 0 strength 1 end_texture end_textures 0 end_leaf"),
         "malformed single leaf information"},
        {"empty wind section", Wrap("wind end_wind"), "malformed general wind information"},
        {"unknown wind item", Wrap("wind token 5007 end_wind"), "malformed general wind information"},
    });
}

TEST(ReaderFdl, BadLengthsAndCountsStopCleanly)
{
    // Lengths and counts come from the file itself, so negative or oversized ones must end in the
    // enclosing section's message. The same values must not cause an allocation or a read past the
    // buffer. A count of 4096 fails only on the missing second texture (single leaf message).
    // 2147483647 is refused before any texture is read (general leaf message).
    ExpectErrors({
        {"empty file", "", "missing begin_file token"},
        {"negative header length", "begin_file rawstring -1 \"\"", "not a valid Frondel v1.0 file"},
        {"header length past the end", "begin_file rawstring 2147483647 \"__QorFdl_02_\"",
         "not a valid Frondel v1.0 file"},
        {"negative name length", Wrap("general token 2000 rawstring -5 \"abc\" end_general"),
         "malformed general tree information"},
        {"name length past the end", Wrap("general token 2000 rawstring 1000 \"abc\" end_general"),
         "malformed general tree information"},
        {"curve length past the end",
         Wrap("general branches 1 level token 6004 rawstring 100000 \"BezierSpline\" end_level end_branches end_general"),
         "malformed general branch information"},
        {"huge level count", Wrap("general branches 2147483647 level sides 3 end_level end_branches end_general"),
         "malformed branch data"},
        {"texture count the file cannot hold",
         Wrap("leaf textures 0 4096 texture 0 normalBend 1 end_texture end_textures 0 end_leaf"),
         "malformed single leaf information"},
        {"huge texture count",
         Wrap("leaf textures 0 2147483647 texture 0 normalBend 1 end_texture end_textures 0 end_leaf"),
         "malformed general leaf information"},
        {"huge texture count at the end", "begin_file header \"__QorFdl_02_\" leaf textures 0 2147483647",
         "malformed general leaf information"},
        {"no end token", "begin_file header \"__QorFdl_02_\" general seed 1 end_general",
         "malformed Frondel v1.0 file"},
        {"section never closed", "begin_file header \"__QorFdl_02_\" wind strength 1",
         "malformed general wind information"},
        {"value cut short", "begin_file header \"__QorFdl_02_\" wind token 5000 float 1 float 2",
         "malformed general wind information"},
    });
}

TEST(ReaderFdl, CountsHaveCeilings)
{
    // A level costs the file 16 bytes and the records nine sampled curves, so
    // a small file could otherwise ask for gigabytes.
    struct SCase {
        const char* name;
        int32_t count;
        const char* item;
        const char* open;
        const char* close;
        const char* message;
    };
    // Each ceiling is tried exactly at its value, which must read every item, and one above it,
    // which must fail.
    const SCase cases[] = {
        {"levels at the ceiling", CFdlReader::kMaxLevels, "level sides 3 end_level ",
         "general branches ", " end_branches end_general", ""},
        {"levels beyond it", CFdlReader::kMaxLevels + 1, "level sides 3 end_level ",
         "general branches ", " end_branches end_general", "malformed branch data []"},
        {"textures at the ceiling", CFdlReader::kMaxLeafTextures, "texture 0 normalBend 1 end_texture ",
         "leaf textures 0 ", " end_textures 0 end_leaf", ""},
        {"textures beyond it", CFdlReader::kMaxLeafTextures + 1, "texture 0 normalBend 1 end_texture ",
         "leaf textures 0 ", " end_textures 0 end_leaf", "malformed general leaf information []"},
    };
    for (const SCase& c : cases) {
        // The file grows by one copy of the item per count, so the ceiling cases build files of
        // kMaxLevels or kMaxLeafTextures items.
        std::string items;
        for (int32_t i = 0; i < c.count; ++i)
            items += c.item;
        SFdlRecords r;
        // These messages already carry the " []" suffix, because ExpectErrors is not used here. An
        // empty message means the file must read.
        EXPECT_EQ(ErrorOf(Compile(Wrap(c.open + std::to_string(c.count) + " " + items + c.close)), &r),
                  c.message)
            << c.name;
        // Each case fills only one of the two lists, so the sum is that list's size. On a refused
        // count it must be zero: the count is rejected before any item is made. With kMaxLevels +
        // 1, for example, no level is kept at all.
        EXPECT_EQ(r.levels.size() + r.leafSet.textures.size(), *c.message ? 0u : size_t(c.count)) << c.name;
    }
}

TEST(ReaderFdl, ErrorsKeepWhatWasReadBefore)
{
    // The first level stays; the second, missing its begin token, is not made.
    SFdlRecords r;
    const std::string text =
        ErrorOf(Compile(Wrap("general seed 9 branches 2 level sides 11 end_level sides 3 end_level "
                             "end_branches end_general")),
                &r);
    // The second "level" lacks its begin token. The reader fails there after finishing the general
    // seed and the first level.
    EXPECT_EQ(text, "malformed branch data []");
    // Fields set before the failing point stay in the caller's records.
    EXPECT_EQ(r.general.seed, 9);
    ASSERT_EQ(r.levels.size(), 1u);
    EXPECT_EQ(r.levels[0].sides, 11);

    // A texture under construction is dropped; finished ones stay.
    SFdlRecords leaves;
    // The file ends inside the second texture, before its end_texture, although the count promised
    // three.
    ErrorOf(Compile(Wrap("leaf textures 0 3 texture 0 fileName \"one\" end_texture texture 0 "
                         "fileName \"two\"")),
            &leaves);
    // Only the completed texture stays, so a partly read texture never reaches the list.
    ASSERT_EQ(leaves.leafSet.textures.size(), 1u);
    EXPECT_EQ(leaves.leafSet.textures[0].fileName, "one");
}

TEST(ReaderFdl, StructureRules)
{
    // Sections a file leaves out keep their defaults: no levels, default wind and leaves.
    const SFdlRecords minimal = Read(Compile(MinimalDescription()));
    const SFdlRecords defaults;
    EXPECT_TRUE(minimal.levels.empty());
    EXPECT_EQ(minimal.general.seed, 5);
    SGeneralParams general = defaults.general;
    general.seed = 5;
    // The whole dump is compared, so any field the minimal file changed besides the seed would
    // show as a difference.
    EXPECT_EQ(QorDumpTreeParams(minimal.general, minimal.levels, minimal.leafSet, minimal.wind),
              QorDumpTreeParams(general, defaults.levels, defaults.leafSet, defaults.wind));

    // A count of 0 or below gives no levels and discards the earlier ones.
    for (const char* count : {"0", "-3"}) {
        // A second general section resets the level list. A count of 0 or -3 then leaves it empty,
        // dropping the level from the first section.
        const SFdlRecords r = Read(Compile(Wrap(
            std::string("general branches 1 level sides 5 end_level end_branches end_general "
                        "general branches ") + count + " end_branches end_general")));
        EXPECT_TRUE(r.levels.empty()) << count;
    }

    // Repeated sections set their fields again; fields only the first one set stay.
    const SFdlRecords r = Read(Compile(Wrap(
        "wind strength 0.5 swayResponse 1 2 3 end_wind general seed 3 end_general "
        "wind strength 0.75 end_wind")));
    // The later wind section overwrites strength.
    EXPECT_EQ(r.wind.strength, 0.75f);
    // swayResponse, set only by the first wind section, keeps its value of 2 in y.
    EXPECT_EQ(r.wind.swayResponse.y, 2.0f);
    EXPECT_EQ(r.general.seed, 3);

    // A new texture block replaces the list.
    const SFdlRecords t = Read(Compile(Wrap(
        "leaf textures 0 2 texture 0 fileName \"a\" end_texture texture 0 fileName \"b\" end_texture "
        "end_textures 0 end_leaf leaf textures 5 1 texture 6 fileName \"c\" end_texture end_textures 7 "
        "end_leaf")));
    // The second texture block drops both earlier textures, leaving only "c".
    ASSERT_EQ(t.leafSet.textures.size(), 1u);
    EXPECT_EQ(t.leafSet.textures[0].fileName, "c");

    // Bytes after the end token are not read.
    std::vector<uint8_t> bytes = Compile(MinimalDescription());
    // Two stray bytes follow end_file. Reading stops at the end token, so no error is raised and
    // the seed is still 5.
    bytes.insert(bytes.end(), {0xde, 0xad});
    EXPECT_EQ(Read(bytes).general.seed, 5);
}

TEST(ReaderFdl, ValuesWithoutATargetConsumeTheirBytes)
{
    const SFdlRecords plain = Read(Compile(Wrap("general seed 8 end_general leaf tipThreshold 0.5 end_leaf "
                                                "leaf textures 0 1 texture 0 normalBend 0.5 end_texture "
                                                "end_textures 0 end_leaf")));
    // The ignored items carry values the records have no field for. The reader must still consume
    // exactly their bytes; otherwise the seed, tipThreshold and normalBend after them would be
    // misread. The equal dumps show that nothing changed.
    const SFdlRecords extra = Read(Compile(Wrap(
        "general ignored2004 123456 seed 8 end_general leaf ignored3003 1 ignored3004 5 ignored3005 6 "
        "ignored3006 0 tipThreshold 0.5 end_leaf leaf textures 0 1 texture 0 ignored4007 2 normalBend 0.5 "
        "end_texture end_textures 0 end_leaf")));
    EXPECT_EQ(QorDumpTreeParams(plain.general, plain.levels, plain.leafSet, plain.wind),
              QorDumpTreeParams(extra.general, extra.levels, extra.leafSet, extra.wind));
}

TEST(ReaderFdl, StringStopsAtZeroByteButConsumesItsLength)
{
    CFdlWriter writer;
    // A declared length of 5 with a zero byte at index 2 inside.
    writer.WriteRawString(5, std::string("ab\0cd", 5));
    writer.WriteInt(42);
    CFdlTokenStream stream(writer.GetBytes().data(), writer.GetBytes().size());
    EXPECT_EQ(stream.ReadString(), "ab");
    // Position 9 is the 4-byte length plus all 5 string bytes. The read stops the text at the zero
    // byte but still skips the full declared length, so the following int 42 is found.
    EXPECT_EQ(stream.GetPosition(), 9u);
    EXPECT_EQ(stream.ReadInt(), 42);

    // Bools: any byte but 0 is true.
    CFdlWriter bools;
    for (uint8_t b : {0, 1, 2, 255})
        bools.WriteBool(b);
    CFdlTokenStream b(bools.GetBytes().data(), bools.GetBytes().size());
    EXPECT_FALSE(b.ReadBool());
    EXPECT_TRUE(b.ReadBool());
    EXPECT_TRUE(b.ReadBool());
    EXPECT_TRUE(b.ReadBool());
    // Only four bools were written, so a fifth read runs past the end and throws QorFileError.
    EXPECT_THROW(b.ReadBool(), QorFileError);
}

TEST(ReaderFdl, ValuesAreLittleEndian)
{
    // Four bytes per value, lowest byte first. The first four read as 0x12345678, the next four
    // are the IEEE single 1.5, and four 0xff bytes read as -1.
    const uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0xc0, 0x3f, 0xff, 0xff, 0xff, 0xff};
    CFdlTokenStream stream(bytes, sizeof(bytes));
    EXPECT_EQ(stream.ReadInt(), 0x12345678);
    EXPECT_EQ(stream.ReadFloat(), 1.5f);
    EXPECT_EQ(stream.ReadInt(), -1);
}

TEST(ReaderFdl, EveryTruncationIsACleanError)
{
    const std::vector<uint8_t> whole = Compile(FullDescription());
    ASSERT_EQ(ErrorOf(whole), "");
    const std::string messages[] = {
        "missing begin_file token []",       "not a valid Frondel v1.0 file []",
        "malformed Frondel v1.0 file []",    "malformed general tree information []",
        "malformed general branch information []", "malformed branch data []",
        "malformed general leaf information []",   "malformed single leaf information []",
        "malformed general wind information []",
    };
    // Every prefix from empty to one byte short is tried. Each must end in one of the listed
    // reader messages, not some other exception text or a crash; the empty prefix gives the
    // begin_file message.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        // The cast gives the iterator arithmetic a signed offset type.
        const std::vector<uint8_t> part(whole.begin(), whole.begin() + static_cast<long>(cut));
        const std::string text = ErrorOf(part);
        bool known = false;
        for (const std::string& m : messages)
            known = known || text == m;
        // A cut inside a curve text shortens its string, so the length check
        // fires before the curve parser sees it.
        EXPECT_TRUE(known) << "cut at " << cut << ": '" << text << "'";
    }
}

TEST(ReaderFdl, MarkerCheck)
{
    const std::string body = "general seed 77 end_general wind strength 0.5 end_wind end_file";
    // bare has neither the begin token nor the header. junk starts with some other token.
    const std::vector<uint8_t> bare = Compile(body);
    const std::vector<uint8_t> marked = Compile("begin_file header \"__QorFdl_02_\" " + body);
    const std::vector<uint8_t> junk = Compile("token 7 " + body);

    // The switch is static reader state shared by every test in the process. This checks that it
    // starts enabled before the test changes it.
    ASSERT_TRUE(CFdlReader::GetMarkerCheck()); // the start value
    EXPECT_EQ(ErrorOf(bare), "missing begin_file token []");
    EXPECT_EQ(ErrorOf(marked), "");

    CFdlReader::SetMarkerCheck(false);
    // With the check off, a file may start directly with a section.
    EXPECT_EQ(ErrorOf(bare), "");
    EXPECT_EQ(Read(bare).general.seed, 77);
    EXPECT_EQ(Read(marked).wind.strength, 0.5f);
    // Without the check a file must still start with a marker or a section,
    // and a marker must still carry the right header.
    EXPECT_EQ(ErrorOf(junk), "missing begin_file token []");
    EXPECT_EQ(ErrorOf(Compile("begin_file header \"nope\" " + body)),
              "not a valid Frondel v1.0 file []");
    // Restored so later tests in the same process see the start value. Only EXPECTs lie between
    // the change and this line, so a failure above still reaches it.
    CFdlReader::SetMarkerCheck(true);
    EXPECT_EQ(ErrorOf(bare), "missing begin_file token []");
}

TEST(ReaderFdl, CurveTextsBecomeCurves)
{
    // A text that is not a curve's text form gives a curve without samples.
    const SFdlRecords r = Read(Compile(Wrap(
        "general branches 1 level lengthCurve \"not a curve\" radiusCurve \"BezierSpline 1 3 0\n{\n 2 0 0 1 0 0.1 "
        "1 1 1 0 0.1 }\" end_level end_branches end_general")));
    ASSERT_EQ(r.levels.size(), 1u);
    // The text "not a curve" gives a curve without samples, so both lookups return 0.
    EXPECT_EQ(r.levels[0].lengthCurve->GetPoint(0.5f), 0.0f);
    EXPECT_EQ(r.levels[0].lengthCurve->Evaluate(0.5f), 0.0f);
    // The well-formed radius text is evaluated at 1 and checked within the curve tolerance.
    EXPECT_NEAR(r.levels[0].radiusCurve->Evaluate(1.0f), 3.0f, kCurveTolerance);
    // A malformed curve text stops the load with the curve parser's error.
    EXPECT_NE(ErrorOf(Compile(Wrap("general branches 1 level lengthCurve \"BezierSpline 1 2\" end_level "
                                   "end_branches end_general"))),
              "");
}

TEST(ReaderFdl, DumpNamesEveryField)
{
    const SFdlRecords r = Read(Compile(FullDescription()));
    // The dump indents by nesting depth: two spaces for general, leaf and wind fields, four for
    // level fields, six for texture fields.
    const std::string dump = QorDumpTreeParams(r.general, r.levels, r.leafSet, r.wind);
    for (const char* line : {"  branchTextureName \"bark/Oak.png\"\n", "  seed 4321\n", "branches 2\n",
                             "    sides 7\n", "    sides 4\n", "  textures 2\n", "      pivot 0.75 0.5 0.125\n",
                             "      fileName \"leaves/b.tga\"\n", "  strength 0.625\n", "  windEnabled 1\n",
                             "  lodNearDistance 12.25\n"})
        EXPECT_NE(dump.find(line), std::string::npos) << line;
    // Curves appear in the dump with their range and var before the point list. This line matches
    // slot 4 of the field check above.
    EXPECT_NE(dump.find("    lengthCurve min 4 max 5 var 0.5 {"), std::string::npos) << dump;
}

TEST(ReaderFdl, SampleTreesRead)
{
    for (const char* name : {"broadleaf", "conifer"}) {
        // FDL_SAMPLE_SOURCE_DIR must be defined at build time. Only loose properties of the sample
        // trees are checked, not exact values.
        std::ifstream file(std::string(FDL_SAMPLE_SOURCE_DIR) + "/" + name + ".txt");
        ASSERT_TRUE(file) << name;
        std::stringstream text;
        text << file.rdbuf();
        const SFdlRecords r = Read(Compile(text.str()));
        EXPECT_GE(r.levels.size(), 3u) << name;
        EXPECT_FALSE(r.leafSet.textures.empty()) << name;
        EXPECT_TRUE(r.wind.windEnabled) << name;
    }
}

TEST(ReaderFdl, WriterDescriptionErrors)
{
    struct SCase { const char* text; const char* message; };
    const SCase cases[] = {
        {"general\n  sise 4", "line 2: unknown keyword 'sise'"},
        {"seed", "line 1: 'seed' needs an integer"},
        {"seed 1.5", "line 1: '1.5' is not a 32-bit integer"},
        {"seed 4294967296", "line 1: '4294967296' is not a 32-bit integer"},
        {"fileName leaf.png", "line 1: 'leaf.png' is not a quoted string"},
        {"header \"abc", "line 1: string without its closing quote"},
        {"bool 256", "line 1: a byte lies in 0..255"},
        {"\"loose\"", "line 1: a string where a keyword belongs"},
    };
    for (const SCase& c : cases) {
        // The writer's Compile returns false and fills the error text, naming the line and the
        // offending word, rather than throwing.
        CFdlWriter writer;
        std::string error;
        EXPECT_FALSE(writer.Compile(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.message) << c.text;
    }
    // Escapes and comments.
    CFdlWriter writer;
    std::string error;
    // The comment runs to the end of its line, so the quoted text inside it is not compiled.
    ASSERT_TRUE(writer.Compile("string \"a\\x00\\\"\\n\" # comment \"not a string\"\nbyte 0x7f", &error)) << error;
    // "string" writes a 4-byte little-endian length of 4, then 'a', the zero byte, the quote and
    // the newline from the escapes. "byte" then writes the single 0x7f.
    const std::vector<uint8_t> expected = {4, 0, 0, 0, 'a', 0, '"', '\n', 0x7f};
    EXPECT_EQ(writer.GetBytes(), expected);
}

} // namespace
