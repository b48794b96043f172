// The texture description: its fields and copies, the aspect ratio, the
// one-line text written and read back (long names whole, every flag bit), and
// a table of lines with what each sets before it fails.
#include "QorTextureInfo.h"

#include "QorGlobals_v3.0.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Sets only the name and flags. Texture, width, height and depth keep their defaults.
CQorTextureInfo Described(const std::string& name, unsigned flags)
{
    CQorTextureInfo info;
    info.SetFilename(name);
    info.SetOptFlags(flags);
    return info;
}

} // namespace

TEST(TextureInfoTest, NewDescriptionSavesAsEmptyNameAndZero)
{
    CQorTextureInfo info;
    EXPECT_EQ(info.Save(), "\"\" 0 ");
    CQorTextureInfo loaded = Described("old.tga", 9);
    // Loading the saved empty line over "old.tga" with flags 9 clears both. An empty name and zero
    // flags are values the line really sets, not just what is left when nothing is read.
    loaded.Load(info.Save());
    EXPECT_EQ(loaded.GetFilename(), "");
    EXPECT_EQ(loaded.GetOptFlags(), 0u);
}

TEST(TextureInfoTest, SaveWritesNameVerbatimAndFlagsAsSignedDecimal)
{
    struct SCase {
        std::string m_sName;
        unsigned m_nFlags;
        std::string m_sLine;
    };
    // The name is written verbatim, with backslashes and blanks unescaped. Flags are written as
    // signed 32-bit decimal: 0x00410003 is 4259843, 0x80000000 is -2147483648 and 0xFFFFFFFF is
    // -1.
    const SCase cases[] = {
        {"C:\\maps\\bark.tga", 0x00410003u, "\"C:\\maps\\bark.tga\" 4259843 "},
        {"..\\Data\\x y.png", 1u, "\"..\\Data\\x y.png\" 1 "},
        {"/tmp/a.tga", 0x7FFFFFFFu, "\"/tmp/a.tga\" 2147483647 "},
        {"a", 0x80000000u, "\"a\" -2147483648 "},
        {"a", 0xFFFFFFFFu, "\"a\" -1 "},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Described(c.m_sName, c.m_nFlags).Save(), c.m_sLine);
}

TEST(TextureInfoTest, SaveAndLoadRoundTripLongNamesAndEveryFlagBit)
{
    // Far beyond a 1023-character formatter: the closing quote must survive.
    std::string longName = "C:\\textures";
    while (longName.size() < 5000)
        longName += "\\a folder with blanks";
    longName += "\\bark.tga";
    const unsigned flags[] = {0u, 1u, 0x00410003u, 0x7FFFFFFFu, 0x80000000u, 0xF0000010u, 0xFFFFFFFFu};
    for (const std::string& name : {std::string(), std::string("x"), longName}) {
        for (unsigned f : flags) {
            std::string line = Described(name, f).Save();
            // The 4 counts two quotes, the blank after the name and the blank after the number.
            // For example, name "x" with flags 1 saves as six characters.
            ASSERT_EQ(line.size(), name.size() + 4 + std::to_string(static_cast<int32_t>(f)).size());
            CQorTextureInfo loaded;
            loaded.Load(line);
            EXPECT_EQ(loaded.GetFilename(), name);
            EXPECT_EQ(loaded.GetOptFlags(), f);
        }
    }
}

// Load changes only the name and the flags. The texture handle and the sizes set beforehand
// survive.
TEST(TextureInfoTest, LoadLeavesTextureAndSizeAlone)
{
    CQorTextureInfo info;
    info.SetTexture(7);
    info.SetWidth(512);
    info.SetHeight(256);
    info.SetDepth(3);
    info.Load("\"b.tga\" 3");
    EXPECT_EQ(info.GetTexture(), 7u);
    EXPECT_EQ(info.GetWidth(), 512);
    EXPECT_EQ(info.GetHeight(), 256);
    EXPECT_EQ(info.GetDepth(), 3);
}

// Each line loads into a description holding "old.tga" and flags 5.
TEST(TextureInfoTest, LoadTableOfLines)
{
    struct SCase {
        const char* m_pWhat;
        std::string m_sLine;
        bool m_bThrows;
        std::string m_sName;
        unsigned m_nFlags;
    };
    // Both forms of the top bit load: -1 and 4294967295 each give 0xFFFFFFFF. A fraction keeps its
    // whole part, so 2.9 gives 2. On a failure, "quoted name alone" has already set the name and
    // zeroed the flags before throwing. "line break in the name" changes neither field, and an
    // out-of-range number leaves the flags at 5.
    const SCase cases[] = {
        {"back-slashes", "\"C:\\maps\\bark.tga\" 4259843 ", false, "C:\\maps\\bark.tga", 0x00410003u},
        {"blanks around and inside", "  \t\"a b .tga\"   7  \n", false, "a b .tga", 7u},
        {"no trailing blank", "\"n\" 12", false, "n", 12u},
        {"bit 31 as written", "\"n\" -2147483648 ", false, "n", 0x80000000u},
        {"minus one", "\"n\" -1 ", false, "n", 0xFFFFFFFFu},
        {"all bits as unsigned", "\"n\" 4294967295 ", false, "n", 0xFFFFFFFFu},
        {"fraction read as its whole part", "\"n\" 2.9", false, "n", 2u},
        {"text after the number is not read", "\"n\" 3 } junk \"", false, "n", 3u},
        {"unreadable text after the number", "\"n\" 3 \"open\nrest", false, "n", 3u},
        {"empty name", "\"\" 0", false, "", 0u},
        // Failures: the name step and the flag step keep what they set.
        {"empty text", "", true, "", 5u},
        {"blanks only", "   ", true, "", 5u},
        {"name not quoted", "bark.tga 3", true, "bark", 5u},
        {"number first", "3 \"x\"", true, "3", 5u},
        {"quoted name alone", "\"only.tga\"", true, "only.tga", 0u},
        {"word for flags", "\"n\" abc", true, "n", 0u},
        {"quoted flags", "\"n\" \"12\"", true, "n", 12u},
        {"unclosed quote", "\"abc", true, "abc", 0u},
        {"line break in the name", "\"a\nb\" 3", true, "old.tga", 5u},
        // Beyond 32 bits: refused, flags untouched.
        {"2^32", "\"n\" 4294967296", true, "n", 5u},
        {"below -2^31", "\"n\" -2147483649", true, "n", 5u},
        {"beyond 64 bits", "\"n\" 99999999999999999999999999", true, "n", 5u},
    };
    for (const SCase& c : cases) {
        // Each case starts from a fresh "old.tga" with flags 5, so a field Load did not touch
        // shows up as one of those two values.
        CQorTextureInfo info = Described("old.tga", 5);
        if (c.m_bThrows)
            EXPECT_THROW(info.Load(c.m_sLine), QorFileError) << c.m_pWhat;
        else
            EXPECT_NO_THROW(info.Load(c.m_sLine)) << c.m_pWhat;
        // Checked after a throw as well, to show what a failing Load has already changed.
        EXPECT_EQ(info.GetFilename(), c.m_sName) << c.m_pWhat;
        EXPECT_EQ(info.GetOptFlags(), c.m_nFlags) << c.m_pWhat;
    }
}

TEST(TextureInfoTest, LoadErrorsNameWhatFailed)
{
    // Returns "no error" when nothing is thrown, so the find below fails instead of passing.
    auto message = [](const std::string& line) {
        try {
            CQorTextureInfo().Load(line);
        } catch (const QorFileError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message("\"n\" abc").find("Couldn't match [abc] to [Literal]"), std::string::npos);
    EXPECT_NE(message("bark 1").find("Couldn't match [bark] to [StringSym]"), std::string::npos);
    EXPECT_NE(message("\"n\" 4294967296").find("Option flags [4294967296] do not fit in 32 bits"),
              std::string::npos);
}

TEST(TextureInfoTest, AspectRatio)
{
    struct SCase {
        int m_nWidth, m_nHeight;
        float m_fRatio;
    };
    // The ratio is width over height. 512 by 256 gives 2, a zero height gives 1 rather than a
    // division by zero, and a zero width over 10 gives 0.
    const SCase cases[] = {{640, 0, 1.0f}, {512, 256, 2.0f}, {256, 512, 0.5f}, {0, 0, 1.0f}, {0, 10, 0.0f}};
    for (const SCase& c : cases) {
        CQorTextureInfo info;
        info.SetWidth(c.m_nWidth);
        info.SetHeight(c.m_nHeight);
        EXPECT_EQ(info.GetAspectRatio(), c.m_fRatio) << c.m_nWidth << " x " << c.m_nHeight;
    }
}

TEST(TextureInfoTest, CopiesCarryAllSixFieldsAndStayApart)
{
    CQorTextureInfo original = Described("a.tga", 0x10);
    original.SetTexture(3);
    original.SetWidth(64);
    original.SetHeight(32);
    original.SetDepth(4);
    CQorTextureInfo copied(original);
    CQorTextureInfo assigned;
    // Copy construction and assignment are both covered. The original is changed afterwards to
    // show that neither copy follows it.
    assigned = original;
    original.SetFilename("b.tga");
    original.SetTexture(9);
    for (const CQorTextureInfo* info : {&copied, &assigned}) {
        EXPECT_EQ(info->GetFilename(), "a.tga");
        EXPECT_EQ(info->GetTexture(), 3u);
        EXPECT_EQ(info->GetWidth(), 64);
        EXPECT_EQ(info->GetHeight(), 32);
        EXPECT_EQ(info->GetDepth(), 4);
        EXPECT_EQ(info->GetOptFlags(), 0x10u);
    }
}
