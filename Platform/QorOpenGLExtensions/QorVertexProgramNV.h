// Reader of "!!VP1.0" vertex program texts: checks a text against the rules
// of the vendor program language and writes the same program in the ARB
// vertex program language, with the 96 constants as one array so that
// relative addressing through A0 keeps working.
#ifndef QOR_VERTEX_PROGRAM_NV_H
#define QOR_VERTEX_PROGRAM_NV_H

#include <string>
#include <vector>

class CQorVertexProgramNV {
public:
    enum EOpcode { ARL, MOV, LIT, RCP, RSQ, EXP, LOG, MUL, ADD, DP3, DP4, DST, MIN, MAX, SLT, SGE, MAD };
    enum EFile { Temporary, Attribute, Constant, Output, Address };
    enum EOutput { HPOS, COL0, COL1, BFC0, BFC1, FOGC, PSIZ, TEX0 /* TEX0 + n for n in 0..7 */ };

    static const int ConstantCount = 96;
    static const int TemporaryCount = 12;
    static const int AttributeCount = 16;
    static const int MaxInstructions = 128;

    struct SSource {
        EFile file = Temporary;
        int index = 0;         // register number, or the offset from A0.x when relative
        bool relative = false; // c[A0.x + index]
        bool negate = false;
        int swizzle[4] = {0, 1, 2, 3};
        int swizzleLength = 0; // 0 (none), 1 (replicated) or 4 as written
    };
    struct SDestination {
        EFile file = Temporary;
        int index = 0;   // temporary number or EOutput
        int mask = 0xF;  // bit 0 = x ... bit 3 = w
    };
    struct SInstruction {
        EOpcode opcode = MOV;
        SDestination destination;
        SSource sources[3];
        int sourceCount = 0;
    };

    // Reads a whole program text. False with an error text and the byte
    // position of the fault when the text breaks a rule.
    bool Parse(const char* text, size_t length);
    const std::string& GetError() const { return m_sError; }
    int GetErrorPosition() const { return m_nErrorPosition; }
    const std::vector<SInstruction>& GetInstructions() const { return m_vInstructions; }

    // The program in the ARB language. trackedRows[k] names the state matrix
    // whose rows fill constants 4k to 4k+3 (for instance
    // "state.matrix.modelview"), empty when those constants are the host's.
    std::string ToArb(const std::string trackedRows[ConstantCount / 4]) const;

private:
    bool Fail(size_t position, const std::string& message);

    std::vector<SInstruction> m_vInstructions;
    std::string m_sError;
    int m_nErrorPosition = -1;
};

#endif
