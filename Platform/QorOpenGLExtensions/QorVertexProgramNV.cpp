// Vertex program texts: rules of the vendor language, and the translation to
// the ARB language with attribute aliasing and the constant array.
#include "QorVertexProgramNV.h"

#include <cctype>
#include <cstring>
#include <set>

namespace {

// One row of the opcode table: the mnemonic, how many comma-separated sources follow the
// destination, and whether each source must be written with exactly one swizzle component.
struct SOpcodeInfo {
    const char* name;
    CQorVertexProgramNV::EOpcode opcode;
    int sources;
    bool scalar;
};

// Rows are in EOpcode order, so ToArb finds a mnemonic as kOpcodes[opcode]; reordering either list
// changes the written ARB text. The vendor mnemonics are written into the ARB program unchanged.
const SOpcodeInfo kOpcodes[] = {
    {"ARL", CQorVertexProgramNV::ARL, 1, true},  {"MOV", CQorVertexProgramNV::MOV, 1, false},
    {"LIT", CQorVertexProgramNV::LIT, 1, false}, {"RCP", CQorVertexProgramNV::RCP, 1, true},
    {"RSQ", CQorVertexProgramNV::RSQ, 1, true},  {"EXP", CQorVertexProgramNV::EXP, 1, true},
    {"LOG", CQorVertexProgramNV::LOG, 1, true},  {"MUL", CQorVertexProgramNV::MUL, 2, false},
    {"ADD", CQorVertexProgramNV::ADD, 2, false}, {"DP3", CQorVertexProgramNV::DP3, 2, false},
    {"DP4", CQorVertexProgramNV::DP4, 2, false}, {"DST", CQorVertexProgramNV::DST, 2, false},
    {"MIN", CQorVertexProgramNV::MIN, 2, false}, {"MAX", CQorVertexProgramNV::MAX, 2, false},
    {"SLT", CQorVertexProgramNV::SLT, 2, false}, {"SGE", CQorVertexProgramNV::SGE, 2, false},
    {"MAD", CQorVertexProgramNV::MAD, 3, false},
};

// Indexed by EOutput. The position of a name here becomes the destination index, and the same
// index picks the ARB result in kArbOutputs, so both lists must keep the same order and length
// (15).
const char* const kOutputNames[] = {"HPOS", "COL0", "COL1", "BFC0", "BFC1", "FOGC", "PSIZ",
                                    "TEX0", "TEX1", "TEX2", "TEX3", "TEX4", "TEX5", "TEX6", "TEX7"};
const char* const kArbOutputs[] = {"result.position", "result.color", "result.color.secondary",
                                   "result.color.back", "result.color.back.secondary", "result.fogcoord",
                                   "result.pointsize", "result.texcoord[0]", "result.texcoord[1]",
                                   "result.texcoord[2]", "result.texcoord[3]", "result.texcoord[4]",
                                   "result.texcoord[5]", "result.texcoord[6]", "result.texcoord[7]"};
// Indexed by attribute number 0 to 15. Numbers 6 and 7 have no name and can only be written as
// v[6] or v[7].
const char* const kAttributeNames[] = {"OPOS", "WGHT", "NRML", "COL0", "COL1", "FOGC", nullptr, nullptr,
                                       "TEX0", "TEX1", "TEX2", "TEX3", "TEX4", "TEX5", "TEX6", "TEX7"};
// The conventional attribute each vendor attribute number aliases; the ones
// without a conventional partner are generic attributes of the same number.
const char* const kArbAttributes[] = {"vertex.position",    "vertex.attrib[1]",   "vertex.normal",
                                      "vertex.color",       "vertex.color.secondary", "vertex.fogcoord",
                                      "vertex.attrib[6]",   "vertex.attrib[7]",   "vertex.texcoord[0]",
                                      "vertex.texcoord[1]", "vertex.texcoord[2]", "vertex.texcoord[3]",
                                      "vertex.texcoord[4]", "vertex.texcoord[5]", "vertex.texcoord[6]",
                                      "vertex.texcoord[7]"};
// A component's offset in this string is its index, from x=0 to w=3. strchr also matches the
// terminating zero, which is why callers reject a zero character as well.
const char kComponents[] = "xyzw";

// Reads a text of known length without needing a terminator. Each reading call first skips blanks
// and # comments, so tokens may be separated by any whitespace.
class CCursor {
public:
    CCursor(const char* text, size_t length) : m_pText(text), m_nLength(length) {}

    void SkipBlanks()
    {
        while (m_nPos < m_nLength) {
            char c = m_pText[m_nPos];
            // A comment runs up to the newline; the newline itself is then skipped as whitespace
            // on the next pass.
            if (c == '#') {
                while (m_nPos < m_nLength && m_pText[m_nPos] != '\n')
                    ++m_nPos;
            } else if (std::isspace(static_cast<unsigned char>(c))) {
                ++m_nPos;
            } else {
                break;
            }
        }
    }
    bool AtEnd()
    {
        SkipBlanks();
        return m_nPos >= m_nLength;
    }
    bool Accept(char c)
    {
        SkipBlanks();
        if (m_nPos < m_nLength && m_pText[m_nPos] == c) {
            ++m_nPos;
            return true;
        }
        return false;
    }
    // Takes letters, digits and underscores. An empty result means the next character is
    // punctuation or the text has ended, and the position then stays put. "R3.xy" reads as "R3",
    // leaving ".xy".
    std::string Word()
    {
        SkipBlanks();
        size_t start = m_nPos;
        while (m_nPos < m_nLength && (std::isalnum(static_cast<unsigned char>(m_pText[m_nPos])) || m_pText[m_nPos] == '_'))
            ++m_nPos;
        return std::string(m_pText + start, m_nPos - start);
    }
    // A decimal number of at most four digits; false when none is there.
    bool Number(int& value)
    {
        SkipBlanks();
        size_t start = m_nPos;
        value = 0;
        // A fifth digit stops the loop and makes the result false without moving back: "12345"
        // leaves value 1234 and the cursor before the 5. Leading zeros count toward the four
        // digits.
        while (m_nPos < m_nLength && std::isdigit(static_cast<unsigned char>(m_pText[m_nPos])) && m_nPos - start < 4)
            value = value * 10 + (m_pText[m_nPos++] - '0');
        return m_nPos > start && !(m_nPos < m_nLength && std::isdigit(static_cast<unsigned char>(m_pText[m_nPos])));
    }
    // Skips blanks first, so an error position points at the next token rather than at the
    // whitespace before it.
    size_t Position()
    {
        SkipBlanks();
        return m_nPos;
    }
    // Compares against the start of the text, not the current position, and skips nothing, so the
    // header must be the very first bytes.
    bool StartsWith(const char* prefix) const
    {
        size_t n = std::strlen(prefix);
        return m_nLength >= n && std::memcmp(m_pText, prefix, n) == 0;
    }
    void Advance(size_t n) { m_nPos += n; }

private:
    const char* m_pText;
    size_t m_nLength;
    size_t m_nPos = 0;
};

// Accepts the prefix followed by one or two digits without a leading zero, below count. With count
// 12, "R7" and "R11" give 7 and 11, while "R05", "R12", "R" and "R123" give -1.
int RegisterNumber(const std::string& word, char prefix, int count)
{
    if (word.size() < 2 || word.size() > 3 || word[0] != prefix)
        return -1;
    int n = 0;
    for (size_t i = 1; i < word.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(word[i])))
            return -1;
        n = n * 10 + (word[i] - '0');
    }
    if (word.size() == 3 && word[1] == '0')
        return -1;
    return n < count ? n : -1;
}

// Writes one source operand in ARB syntax: an optional minus, the register, then the swizzle as
// written. An attribute number becomes its aliased binding from kArbAttributes.
std::string SourceText(const CQorVertexProgramNV::SSource& s)
{
    std::string out = s.negate ? "-" : "";
    switch (s.file) {
    case CQorVertexProgramNV::Temporary:
        out += "R" + std::to_string(s.index);
        break;
    case CQorVertexProgramNV::Attribute:
        out += kArbAttributes[s.index];
        break;
    case CQorVertexProgramNV::Constant:
        // A negative relative offset is written with a minus sign, so an offset of -3 becomes
        // "c[A0.x - 3]".
        if (!s.relative)
            out += "c[" + std::to_string(s.index) + "]";
        else if (s.index >= 0)
            out += "c[A0.x + " + std::to_string(s.index) + "]";
        else
            out += "c[A0.x - " + std::to_string(-s.index) + "]";
        break;
    default:
        break;
    }
    // A one-letter swizzle is stored replicated in all four slots but printed with one letter, as
    // it was written. A source without a swizzle gets no suffix.
    if (s.swizzleLength > 0) {
        out += '.';
        for (int i = 0; i < s.swizzleLength; ++i)
            out += kComponents[s.swizzle[i]];
    }
    return out;
}

} // namespace

// Empties the instruction list so a failed parse never leaves part of a program behind. It returns
// false so callers can return its result directly.
bool CQorVertexProgramNV::Fail(size_t position, const std::string& message)
{
    m_sError = message;
    m_nErrorPosition = static_cast<int>(position);
    m_vInstructions.clear();
    return false;
}

// Each instruction is a mnemonic, a destination, the sources each after a comma, and a semicolon;
// the loop stops at END. Earlier results and errors are cleared first, so one object can parse
// repeatedly.
bool CQorVertexProgramNV::Parse(const char* text, size_t length)
{
    m_vInstructions.clear();
    m_sError.clear();
    m_nErrorPosition = -1;
    if (!text)
        return Fail(0, "no program text");
    CCursor cursor(text, length);
    if (!cursor.StartsWith("!!VP1.0"))
        return Fail(0, "the text does not begin with !!VP1.0");
    cursor.Advance(7);
    bool positionWritten = false;
    for (;;) {
        size_t at = cursor.Position();
        std::string word = cursor.Word();
        // An empty word means either the text ended before END or punctuation stands where a
        // mnemonic should be.
        if (word.empty())
            return Fail(at, cursor.AtEnd() ? "END is missing" : "an instruction is expected");
        if (word == "END")
            break;
        const SOpcodeInfo* info = nullptr;
        for (const SOpcodeInfo& candidate : kOpcodes) {
            if (word == candidate.name)
                info = &candidate;
        }
        if (!info)
            return Fail(at, "unknown instruction " + word);
        // The check comes before the push, so the 129th instruction is the one that fails.
        if (m_vInstructions.size() >= size_t(MaxInstructions))
            return Fail(at, "more than 128 instructions");
        SInstruction in;
        in.opcode = info->opcode;
        in.sourceCount = info->sources;

        // Destination.
        at = cursor.Position();
        word = cursor.Word();
        SDestination& dst = in.destination;
        // ARL accepts only A0.x as its destination and takes no write mask; mask 1 marks the x
        // component.
        if (in.opcode == ARL) {
            if (word != "A0" || !cursor.Accept('.') || cursor.Word() != "x")
                return Fail(at, "ARL writes A0.x");
            dst.file = Address;
            dst.mask = 1;
        } else {
            if (word == "o") {
                if (!cursor.Accept('['))
                    return Fail(at, "[ expected after o");
                std::string name = cursor.Word();
                int found = -1;
                for (int i = 0; i < int(sizeof(kOutputNames) / sizeof(kOutputNames[0])); ++i) {
                    if (name == kOutputNames[i])
                        found = i;
                }
                if (found < 0 || !cursor.Accept(']'))
                    return Fail(at, "unknown result register o[" + name + "]");
                dst.file = Output;
                dst.index = found;
                // Any write to o[HPOS] counts, whatever its mask.
                positionWritten = positionWritten || found == HPOS;
            } else {
                int n = RegisterNumber(word, 'R', TemporaryCount);
                if (n < 0)
                    return Fail(at, "a temporary R0 to R11 or a result register is expected");
                dst.file = Temporary;
                dst.index = n;
            }
            // Mask letters must appear in strictly increasing order, each at most once. ".xz"
            // gives bits 0b0101 = 5. ".zx" fails because x (0) is not above z (2), and an unknown
            // letter gives k = -1, which always fails.
            if (cursor.Accept('.')) {
                size_t maskAt = cursor.Position();
                std::string mask = cursor.Word();
                int bits = 0, last = -1;
                for (char c : mask) {
                    const char* p = std::strchr(kComponents, c);
                    int k = p && c ? int(p - kComponents) : -1;
                    if (k <= last)
                        return Fail(maskAt, "bad write mask ." + mask);
                    bits |= 1 << k;
                    last = k;
                }
                if (mask.empty())
                    return Fail(maskAt, "bad write mask");
                dst.mask = bits;
            }
        }

        // Sources.
        int attribute = -1, constant = -1;
        bool relativeConstant = false;
        for (int k = 0; k < in.sourceCount; ++k) {
            if (!cursor.Accept(','))
                return Fail(cursor.Position(), "a comma is expected");
            SSource& src = in.sources[k];
            src.negate = cursor.Accept('-');
            at = cursor.Position();
            word = cursor.Word();
            if (word == "v") {
                if (!cursor.Accept('['))
                    return Fail(at, "[ expected after v");
                int n = -1;
                size_t nameAt = cursor.Position();
                // An attribute is given by number or by name, so v[3] and v[COL0] both select
                // attribute 3. When no number is present, the name is read instead.
                if (!cursor.Number(n)) {
                    n = -1;
                    std::string name = cursor.Word();
                    for (int i = 0; i < AttributeCount; ++i) {
                        if (kAttributeNames[i] && name == kAttributeNames[i])
                            n = i;
                    }
                }
                if (n < 0 || n >= AttributeCount || !cursor.Accept(']'))
                    return Fail(nameAt, "unknown vertex attribute register");
                if (attribute >= 0 && attribute != n)
                    return Fail(at, "an instruction reads at most one vertex attribute register");
                attribute = n;
                src.file = Attribute;
                src.index = n;
            } else if (word == "c") {
                if (!cursor.Accept('['))
                    return Fail(at, "[ expected after c");
                size_t indexAt = cursor.Position();
                int n = 0;
                if (cursor.Number(n)) {
                    if (n >= ConstantCount)
                        return Fail(indexAt, "constant index above 95");
                    src.relative = false;
                } else {
                    if (cursor.Word() != "A0" || !cursor.Accept('.') || cursor.Word() != "x")
                        return Fail(indexAt, "a constant index or A0.x is expected");
                    src.relative = true;
                    n = 0;
                    bool minus = false;
                    // The minus test runs only when no plus was found. A bare A0.x keeps offset 0.
                    if (cursor.Accept('+') || (minus = cursor.Accept('-'))) {
                        if (!cursor.Number(n))
                            return Fail(cursor.Position(), "an offset is expected");
                        if (minus)
                            n = -n;
                        if (n < -64 || n > 63)
                            return Fail(indexAt, "relative offset outside -64 to 63");
                    }
                }
                if (!cursor.Accept(']'))
                    return Fail(cursor.Position(), "] expected");
                // Adding 1000 keeps relative keys apart from the absolute indices 0 to 95. So c[5]
                // and c[A0.x + 5] in one instruction count as two constants; the relative flag is
                // compared too.
                int key = src.relative ? 1000 + n : n;
                if (constant >= 0 && (constant != key || relativeConstant != src.relative))
                    return Fail(at, "an instruction reads at most one constant register");
                constant = key;
                relativeConstant = src.relative;
                src.file = Constant;
                src.index = n;
            } else {
                int n = RegisterNumber(word, 'R', TemporaryCount);
                if (n < 0)
                    return Fail(at, "unknown source register " + word);
                src.file = Temporary;
                src.index = n;
            }
            // Unlike a write mask, a swizzle may repeat and reorder components, but it must have
            // one or four letters. ".y" is stored as {1,1,1,1} with length 1.
            if (cursor.Accept('.')) {
                size_t swAt = cursor.Position();
                std::string sw = cursor.Word();
                if (sw.size() != 1 && sw.size() != 4)
                    return Fail(swAt, "a swizzle has one or four components");
                for (size_t i = 0; i < sw.size(); ++i) {
                    const char* p = std::strchr(kComponents, sw[i]);
                    if (!p || !sw[i])
                        return Fail(swAt, "bad swizzle ." + sw);
                    src.swizzle[i] = int(p - kComponents);
                }
                if (sw.size() == 1) {
                    for (int i = 1; i < 4; ++i)
                        src.swizzle[i] = src.swizzle[0];
                }
                src.swizzleLength = int(sw.size());
            }
            // Scalar instructions need exactly one written component, so "RCP R0, R1;" without a
            // swizzle fails.
            if (info->scalar && src.swizzleLength != 1)
                return Fail(at, std::string(info->name) + " needs one source component");
        }
        if (!cursor.Accept(';'))
            return Fail(cursor.Position(), "; expected");
        m_vInstructions.push_back(in);
    }
    if (!cursor.AtEnd())
        return Fail(cursor.Position(), "text after END");
    // The fault position is the end of the text, since no single instruction is at fault.
    if (!positionWritten)
        return Fail(length, "the program never writes o[HPOS]");
    return true;
}

// Builds c[96] as one PARAM array in 24 slots of four constants. A slot with a tracked matrix
// takes its four rows, and each run of untracked slots becomes one program.env range. With only
// slot 0 tracked as "state.matrix.mvp", the list reads "state.matrix.mvp.row[0..3],
// program.env[4..95]".
std::string CQorVertexProgramNV::ToArb(const std::string trackedRows[ConstantCount / 4]) const
{
    std::string out = "!!ARBvp1.0\nPARAM c[96] = { ";
    int envStart = -1;
    bool first = true;
    auto item = [&](const std::string& text) {
        out += first ? "" : ", ";
        out += text;
        first = false;
    };
    // Emits the pending environment range up to constant end - 1, then clears it so the next
    // untracked slot starts a new range.
    auto closeEnv = [&](int end) {
        if (envStart >= 0)
            item("program.env[" + std::to_string(envStart) + ".." + std::to_string(end - 1) + "]");
        envStart = -1;
    };
    for (int slot = 0; slot < ConstantCount / 4; ++slot) {
        if (trackedRows[slot].empty()) {
            if (envStart < 0)
                envStart = slot * 4;
            continue;
        }
        closeEnv(slot * 4);
        item(trackedRows[slot] + ".row[0..3]");
    }
    // Closes a run of untracked slots that lasts to the last slot.
    closeEnv(ConstantCount);
    out += " };\n";

    // The vendor language starts every temporary at zero.
    std::set<int> temporaries;
    // ADDRESS A0 is declared only when some instruction writes it with ARL.
    bool address = false;
    for (const SInstruction& in : m_vInstructions) {
        if (in.destination.file == Temporary)
            temporaries.insert(in.destination.index);
        if (in.destination.file == Address)
            address = true;
        for (int k = 0; k < in.sourceCount; ++k) {
            if (in.sources[k].file == Temporary)
                temporaries.insert(in.sources[k].index);
        }
    }
    if (address)
        out += "ADDRESS A0;\n";
    for (int t : temporaries)
        out += "TEMP R" + std::to_string(t) + ";\n";
    for (int t : temporaries)
        out += "MOV R" + std::to_string(t) + ", {0, 0, 0, 0};\n";

    for (const SInstruction& in : m_vInstructions) {
        out += kOpcodes[in.opcode].name;
        out += ' ';
        const SDestination& dst = in.destination;
        if (dst.file == Address)
            out += "A0.x";
        else if (dst.file == Output)
            out += kArbOutputs[dst.index];
        else
            out += "R" + std::to_string(dst.index);
        // A full mask 0xF adds no suffix. Otherwise the written components are listed in x, y, z,
        // w order, so mask 5 gives ".xz".
        if (dst.file != Address && dst.mask != 0xF) {
            out += '.';
            for (int k = 0; k < 4; ++k) {
                if (dst.mask & (1 << k))
                    out += kComponents[k];
            }
        }
        for (int k = 0; k < in.sourceCount; ++k)
            out += ", " + SourceText(in.sources[k]);
        out += ";\n";
    }
    out += "END\n";
    return out;
}
