// The material value: its mat block byte for byte (also under a process and
// stream locale that writes decimal commas), its colours and alpha, equality,
// independent copies, and the first build of the preset library in a fresh
// process.
#include "QorMaterial.h"
#include "QorParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// The expected block is compared byte for byte, including the space after the ambient line's
// alpha, which only that line has.
const char kDefaultBlock[] = "\tmat\n"
                             "\t\ta 0.2 0.2 0.2 1 \n"
                             "\t\td 0.8 0.8 0.8 1\n"
                             "\t\te 0 0 0 1\n"
                             "\t\tsp 0 0 0 1\n"
                             "\t\tsh 25.6\n";

// Takes the stream by value, so a caller can move in an imbued stream. The default is a fresh one.
std::string Block(CQorMaterial& material, std::ostringstream stream = std::ostringstream())
{
    material.SaveFile(stream);
    return stream.str();
}

// Decimal comma and thousands grouping, as a desktop kit may set them.
struct SCommaPunct : std::numpunct<char> {
    // Decimal comma, period as thousands separator and groups of three: 1234.5 prints as
    // "1.234,5".
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

class CLocaleGuard {
public:
    // std::locale::global returns the previous locale, which the destructor puts back even when an
    // ASSERT leaves the test early.
    explicit CLocaleGuard(const std::locale& locale) : m_Old(std::locale::global(locale)) {}
    ~CLocaleGuard() { std::locale::global(m_Old); }

private:
    std::locale m_Old;
};

// Makes GetName public so that a copy's name can be read.
struct CNamedMaterial : CQorMaterial {
    explicit CNamedMaterial(const CQorMaterial& material) : CQorMaterial(material) {}
    using CQorMaterial::GetName;
};

void ExpectColour(const CVec& colour, float r, float g, float b, float a)
{
    EXPECT_EQ(colour.x, r);
    EXPECT_EQ(colour.y, g);
    EXPECT_EQ(colour.z, b);
    EXPECT_EQ(colour.w, a);
}

} // namespace

TEST(MaterialBlockTest, DefaultMaterialWritesTheDefaultBlock)
{
    CQorMaterial material;
    EXPECT_EQ(Block(material), kDefaultBlock);
}

// Every setter is used. Transparency shows up as the fourth value of all four colour lines, and
// the name never appears in the block.
TEST(MaterialBlockTest, EveryFieldLandsOnItsLine)
{
    CQorMaterial material;
    material.SetAmbient(CVec(0.1f, 0.25f, 0.5f));
    material.SetDiffuse(CVec(0.75f, 0.125f, 1.0f));
    material.SetEmissive(CVec(0.0f, 0.398733f, 1.0f));
    material.SetSpecular(CVec(0.622449f, 0.03125f, 0.0f));
    material.SetTransparency(0.65251f);
    material.SetShininess(1470.36f);
    material.SetName("never written");
    EXPECT_EQ(Block(material), "\tmat\n"
                               "\t\ta 0.1 0.25 0.5 0.65251 \n"
                               "\t\td 0.75 0.125 1 0.65251\n"
                               "\t\te 0 0.398733 1 0.65251\n"
                               "\t\tsp 0.622449 0.03125 0 0.65251\n"
                               "\t\tsh 1470.36\n");
}

TEST(MaterialBlockTest, LocaleWithDecimalCommaChangesNothing)
{
    std::locale comma(std::locale::classic(), new SCommaPunct);
    CLocaleGuard guard(comma);
    std::ostringstream stream;
    stream.imbue(comma);
    // Confirms that the imbued stream really writes commas, so an unchanged block below cannot
    // come from an inactive locale.
    stream << 1234.5; // the stream does write commas
    ASSERT_EQ(stream.str(), "1.234,5");
    // Empties the text but keeps the comma locale on the stream that SaveFile writes to.
    stream.str("");

    CQorMaterial material;
    material.SetShininess(1470.36f);
    std::string expected = kDefaultBlock;
    // Swaps the default shininess (four characters, "25.6") for 1470.36. The expected output keeps
    // its period and has no grouping.
    expected.replace(expected.find("25.6"), 4, "1470.36");
    EXPECT_EQ(Block(material, std::move(stream)), expected);
}

TEST(MaterialBlockTest, BlockAppendsToWhatTheStreamHolds)
{
    CQorMaterial material;
    std::ostringstream stream;
    stream << "group {\n";
    material.SaveFile(stream);
    EXPECT_EQ(stream.str(), std::string("group {\n") + kDefaultBlock);
}

// Colour setters take only RGB: the 0.3 alpha passed in is dropped and the material's alpha stays
// 1.
TEST(MaterialValueTest, ColourSettersKeepAlphaAndTransparencySetsAllFour)
{
    CQorMaterial material;
    material.SetDiffuse(CVec(0.1f, 0.2f, 0.3f, 0.3f));
    ExpectColour(material.GetDiffuse(), 0.1f, 0.2f, 0.3f, 1.0f);
    EXPECT_EQ(material.GetTransparency(), 1.0f);

    // SetTransparency writes alpha into all four colours at once.
    material.SetTransparency(0.4f);
    for (const CVec& colour :
         {material.GetAmbient(), material.GetDiffuse(), material.GetEmissive(), material.GetSpecular()})
        EXPECT_EQ(colour.w, 0.4f);
    EXPECT_EQ(material.GetTransparency(), 0.4f);

    // Later colour setters keep the current alpha of 0.4, and ambient keeps its default 0.2 grey.
    material.SetSpecular(CVec(1.0f, 0.5f, 0.25f, 0.9f));
    ExpectColour(material.GetSpecular(), 1.0f, 0.5f, 0.25f, 0.4f);
    ExpectColour(material.GetAmbient(), 0.2f, 0.2f, 0.2f, 0.4f);
}

TEST(MaterialValueTest, EqualityComparesColoursAndShininessNotName)
{
    struct SCase {
        const char* m_pName;
        std::function<void(CQorMaterial&)> m_Change;
        int m_nEqual;
    };
    // The smallest float above 25.6, so a change of a single step in shininess must already make
    // the materials unequal.
    const float next = std::nextafter(25.6f, 100.0f);
    const SCase cases[] = {
        {"name only", [](CQorMaterial& m) { m.SetName("Other"); }, 1},
        {"same values again", [](CQorMaterial& m) { m.SetDiffuse(CVec(0.8f, 0.8f, 0.8f)); }, 1},
        {"shininess by one step", [next](CQorMaterial& m) { m.SetShininess(next); }, 0},
        {"ambient blue", [](CQorMaterial& m) { m.SetAmbient(CVec(0.2f, 0.2f, 0.21f)); }, 0},
        {"diffuse red", [](CQorMaterial& m) { m.SetDiffuse(CVec(0.7f, 0.8f, 0.8f)); }, 0},
        {"emissive green", [](CQorMaterial& m) { m.SetEmissive(CVec(0.0f, 0.01f, 0.0f)); }, 0},
        {"specular red", [](CQorMaterial& m) { m.SetSpecular(CVec(0.5f, 0.0f, 0.0f)); }, 0},
        {"alpha", [](CQorMaterial& m) { m.SetTransparency(0.5f); }, 0},
    };
    CQorMaterial reference;
    for (const SCase& c : cases) {
        CQorMaterial changed;
        c.m_Change(changed);
        // operator== yields an int here. Both orders are checked, so the comparison must be
        // symmetric.
        EXPECT_EQ(reference == changed, c.m_nEqual) << c.m_pName;
        EXPECT_EQ(changed == reference, c.m_nEqual) << c.m_pName;
    }
}

TEST(MaterialValueTest, CopiesOwnTheirRecords)
{
    CQorMaterial original;
    original.SetName("Original");
    original.SetShininess(7.0f);
    CQorMaterial copied(original);
    CQorMaterial assigned;
    assigned = original;
    // Self-assignment must leave the copied values intact.
    assigned = assigned;

    // Changing the original afterwards must leave both the copy and the assigned material with
    // shininess 7, default diffuse and the name "Original".
    original.SetShininess(9.0f);
    original.SetName("Changed");
    original.SetDiffuse(CVec(0.0f, 0.0f, 0.0f));
    for (CQorMaterial* m : {&copied, &assigned}) {
        EXPECT_EQ(m->GetShininess(), 7.0f);
        ExpectColour(m->GetDiffuse(), 0.8f, 0.8f, 0.8f, 1.0f);
        EXPECT_EQ(CNamedMaterial(*m).GetName(), "Original");
    }
}

TEST(MaterialValueTest, ReadFileLeavesMaterialAndParserAlone)
{
    // Every field in the text differs from the defaults, so any field that ReadFile took in would
    // change the block.
    std::string text = "mat a 1 1 1 1 d 1 1 1 1 e 1 1 1 1 sp 1 1 1 1 sh 5";
    CQorParser parser;
    parser.OpenBuffer(text);
    CQorMaterial material;
    material.ReadFile(parser);
    EXPECT_EQ(Block(material), kDefaultBlock);
    // The parser's current token is still "mat", so no tokens were consumed.
    EXPECT_EQ(parser.GetTokenBuffer(), "mat");
}

// The library is built by the first default construction in a process, and
// says so once; a fresh process is the only place to see it.
TEST(MaterialLibraryBuildTest, FirstMaterialsBuildTheLibraryOnceInAFreshProcess)
{
    // QOR_MATERIAL_PROBE names the probe program. popen reads only its standard output; its faults
    // go to standard error.
    FILE* pipe = popen(QOR_MATERIAL_PROBE, "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, n);
    // pclose returns the wait status: the probe must exit normally with code 0, which means none
    // of its checks failed.
    int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the probe's checks failed (see its standard error)";
    // The output must be exactly this one line, so the library announced its build once, despite
    // two default constructions, a copy, an assignment and a preset fetch.
    EXPECT_EQ(output, "ack: 13\n");
}
