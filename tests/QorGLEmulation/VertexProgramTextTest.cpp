// The vertex program reader on its own: every text the system uses is
// accepted, and texts that break the language's rules are refused with the
// place of the fault.
#include "QorVertexProgramNV.h"

#include <gtest/gtest.h>

#include "EmuTestSupport.h"

namespace {

// Every stored system text must parse and yield at least one instruction; the count of seven ties
// the check to the data set, so a lost or added file fails here too.
TEST(VertexProgramText, AcceptsEverySystemText)
{
    std::vector<std::string> names = ListEmuData("vp");
    ASSERT_EQ(names.size(), 7u);
    for (const std::string& name : names) {
        std::string text = ReadEmuData(name);
        CQorVertexProgramNV program;
        // GetError is streamed so that a refused text shows its fault in the output.
        EXPECT_TRUE(program.Parse(text.c_str(), text.size())) << name << ": " << program.GetError();
        EXPECT_FALSE(program.GetInstructions().empty()) << name;
    }
}

TEST(VertexProgramText, ReadsRegistersSwizzlesAndRelativeAddresses)
{
    // One text covers a comment line, a negated relative constant with a negative offset, a
    // replicated single component, a reversed swizzle, and named and numbered registers.
    const char* text = "!!VP1.0 ARL A0.x, v[WGHT].x;\n# comment\nMAD R3.xz, -c[A0.x - 4].wzyx, v[1].y, R11;\n"
                       "DP4 o[HPOS].w, c[95], R3; MOV o[TEX7], v[15]; END";
    CQorVertexProgramNV program;
    ASSERT_TRUE(program.Parse(text, strlen(text))) << program.GetError();
    const auto& in = program.GetInstructions();
    ASSERT_EQ(in.size(), 4u);
    EXPECT_EQ(in[1].opcode, CQorVertexProgramNV::MAD);
    // Mask bits count x as 1, y as 2, z as 4 and w as 8, so .xz gives 1 + 4 = 5.
    EXPECT_EQ(in[1].destination.mask, 0x5);
    const auto& c = in[1].sources[0];
    EXPECT_TRUE(c.negate);
    EXPECT_TRUE(c.relative);
    // The "- 4" after A0.x is kept as a signed index relative to the address register.
    EXPECT_EQ(c.index, -4);
    // Swizzle entries hold component numbers x = 0 to w = 3, so .wzyx stores 3, 2, 1, 0.
    EXPECT_EQ(c.swizzle[0], 3);
    EXPECT_EQ(c.swizzle[3], 0);
    EXPECT_EQ(in[1].sources[1].swizzle[2], 1); // .y replicates
    EXPECT_EQ(in[3].sources[0].index, 15);
    // Result registers are compared as offsets from TEX0, so o[TEX7] is TEX0 + 7.
    EXPECT_EQ(in[3].destination.index, CQorVertexProgramNV::TEX0 + 7);
}

TEST(VertexProgramText, RefusesTextsThatBreakTheRules)
{
    // Each case pairs a text with the rule it breaks; the reason is printed only when the text is
    // wrongly accepted.
    struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"", "empty"},
        {"!!VP2.0MOV o[HPOS],v[0];END", "wrong header"},
        {"!!ARBvp1.0MOV o[HPOS],v[0];END", "other language"},
        {"!!VP1.0MOV o[HPOS],v[0];", "END missing"},
        {"!!VP1.0MOV o[HPOS],v[0]END", "semicolon missing"},
        {"!!VP1.0MOV o[HPOS],v[0];END MOV R0,R1;", "text after END"},
        {"!!VP1.0MOV R0,v[0];END", "position never written"},
        {"!!VP1.0FOO o[HPOS],v[0];END", "unknown instruction"},
        {"!!VP1.0mov o[HPOS],v[0];END", "lower-case instruction"},
        {"!!VP1.0MOV o[HPOS],R12;END", "temporary out of range"},
        {"!!VP1.0MOV o[HPOS],v[16];END", "attribute out of range"},
        {"!!VP1.0MOV o[HPOS],c[96];END", "constant out of range"},
        {"!!VP1.0MOV o[HPOS],o[COL0];END", "result read"},
        {"!!VP1.0MOV o[POS],v[0];END", "unknown result"},
        {"!!VP1.0MOV o[HPOS],v[XYZ];END", "unknown attribute name"},
        {"!!VP1.0ADD o[HPOS],v[0],v[1];END", "two attributes"},
        {"!!VP1.0ADD o[HPOS],c[0],c[1];END", "two constants"},
        {"!!VP1.0ARL A0.x,v[1].x;ADD o[HPOS],c[A0.x+1],c[2];END", "relative and absolute constant"},
        {"!!VP1.0ARL A0.x,v[1].x;MOV o[HPOS],c[A0.x + 64];END", "offset above 63"},
        {"!!VP1.0ARL A0.x,v[1].x;MOV o[HPOS],c[A0.x - 65];END", "offset below -64"},
        {"!!VP1.0ARL A0.y,v[1].x;MOV o[HPOS],v[0];END", "address component"},
        {"!!VP1.0RSQ R0,v[1];MOV o[HPOS],v[0];END", "scalar source without component"},
        {"!!VP1.0MOV R0.yx,v[1];MOV o[HPOS],v[0];END", "mask out of order"},
        {"!!VP1.0MOV R0.xx,v[1];MOV o[HPOS],v[0];END", "mask repeats"},
        {"!!VP1.0MOV R0,v[1].xy;MOV o[HPOS],v[0];END", "two-component swizzle"},
        {"!!VP1.0MOV R0,v[1].xyzq;MOV o[HPOS],v[0];END", "bad swizzle letter"},
        {"!!VP1.0MUL R0,v[1];MOV o[HPOS],v[0];END", "operand missing"},
    };
    for (const auto& c : cases) {
        CQorVertexProgramNV program;
        EXPECT_FALSE(program.Parse(c.text, strlen(c.text))) << c.why;
        EXPECT_FALSE(program.GetError().empty()) << c.why;
        // A position of zero or more shows the reader placed the fault, even for the empty text.
        EXPECT_GE(program.GetErrorPosition(), 0) << c.why;
    }
}

TEST(VertexProgramText, RefusesMoreThan128Instructions)
{
    std::string text = "!!VP1.0";
    for (int i = 0; i < 128; ++i)
        text += "MOV o[HPOS],v[0];";
    CQorVertexProgramNV program;
    // The length passed counts the three END characters added to the temporary string only; text
    // itself still ends after 128 instructions, so the next line makes it 129 and it must be
    // refused.
    EXPECT_TRUE(program.Parse((text + "END").c_str(), text.size() + 3));
    text += "MOV o[HPOS],v[0];END";
    EXPECT_FALSE(program.Parse(text.c_str(), text.size()));
}

// Constants c[0..95] become one array in the translated text, where each tracked block of four
// rows replaces the program.env rows it would hold.
TEST(VertexProgramText, TrackedRowsAndHostConstantsShareOneArray)
{
    const char* text = "!!VP1.0DP4 o[HPOS].x,v[0],c[4];END";
    CQorVertexProgramNV program;
    ASSERT_TRUE(program.Parse(text, strlen(text)));
    // One entry per block of four constants: tracked[1] covers c[4..7] and tracked[23] covers
    // c[92..95]; empty entries keep env rows, and neighbouring ones merge, so c[8..91] is one
    // range.
    std::string tracked[24];
    tracked[1] = "state.matrix.projection";
    tracked[23] = "state.matrix.mvp.inverse";
    std::string arb = program.ToArb(tracked);
    EXPECT_NE(arb.find("PARAM c[96] = { program.env[0..3], state.matrix.projection.row[0..3], "
                       "program.env[8..91], state.matrix.mvp.inverse.row[0..3] };"),
              std::string::npos)
        << arb;
    // v[0] becomes vertex.position and o[HPOS] becomes result.position.
    EXPECT_NE(arb.find("DP4 result.position.x, vertex.position, c[4];"), std::string::npos) << arb;
}

} // namespace
