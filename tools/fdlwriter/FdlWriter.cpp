// Tree-definition writer: the token table of the format and the compiler of
// the text description.
#include "FdlWriter.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "FdlLimits.h"
#include "QorWholeFile.h"

namespace {

// The kinds of operand a keyword reads; None ends its operand list early.
enum EValue { None, Int, Float, Bool, String, Vec3 };

// A keyword's token and up to three operands. Trailing array elements left unlisted are zero,
// which is None, so {Int, Int} means two ints.
struct SKeyword {
    int32_t token;    // -1: no token of its own
    EValue values[3]; // what follows, in order
};

const std::map<std::string, SKeyword>& Keywords()
{
    // Built once, on first call, as a function-local static. Tokens are grouped by thousands per
    // section: 1000s structure, 2000s general, 3000s leaf, 4000s leaf texture, 5000s wind, 6000s
    // branch level. A -1 entry such as "texture" or "header" writes only its operands.
    static const std::map<std::string, SKeyword> table = {
        {"begin_file", {1000, {None}}},
        {"end_file", {1001, {None}}},
        {"general", {1002, {None}}},
        {"end_general", {1003, {None}}},
        {"leaf", {1004, {None}}},
        {"end_leaf", {1005, {None}}},
        {"end_texture", {1008, {None}}},
        {"textures", {1009, {Int, Int}}},
        {"texture", {-1, {Int}}},
        {"end_textures", {-1, {Int}}},
        {"wind", {1011, {None}}},
        {"end_wind", {1012, {None}}},
        {"branches", {1014, {Int}}},
        {"end_branches", {1015, {None}}},
        {"level", {1016, {None}}},
        {"end_level", {1017, {None}}},
        {"header", {-1, {String}}},
        // general
        {"branchTextureName", {2000, {String}}},
        {"lodFarDistance", {2001, {Float}}},
        {"lodEnabled", {2002, {Bool}}},
        {"lodNearDistance", {2003, {Float}}},
        {"ignored2004", {2004, {Int}}},
        {"seed", {2005, {Int}}},
        {"size", {2006, {Float}}},
        {"sizeVariance", {2007, {Float}}},
        // leaf
        {"tipThreshold", {3000, {Float}}},
        {"tipAncestorLevels", {3001, {Int}}},
        {"tipProbability", {3002, {Float}}},
        {"ignored3003", {3003, {Bool}}},
        {"ignored3004", {3004, {Float}}},
        {"ignored3005", {3005, {Float}}},
        {"ignored3006", {3006, {Bool}}},
        {"spacingFactor", {3007, {Float}}},
        {"spacingMode", {3008, {Int}}},
        {"dimming", {3009, {Bool}}},
        {"dimmingAmount", {3010, {Float}}},
        // leaf texture
        {"isTipTexture", {4000, {Bool}}},
        {"color", {4001, {Vec3}}},
        {"normalBend", {4002, {Float}}},
        {"fileName", {4003, {String}}},
        {"pivot", {4004, {Vec3}}},
        {"leafSize", {4005, {Vec3}}},
        {"scaledSize", {4006, {Vec3}}},
        {"ignored4007", {4007, {Float}}},
        // wind
        {"direction", {5000, {Vec3}}},
        {"swayTerms", {5001, {Vec3}}},
        {"rockTerms", {5002, {Vec3}}},
        {"swayResponse", {5003, {Vec3}}},
        {"rockResponse", {5004, {Vec3}}},
        {"strength", {5005, {Float}}},
        {"windEnabled", {5006, {Bool}}},
        // branch level
        {"jitterCurve", {6000, {String}}},
        {"gravityCurve", {6001, {String}}},
        {"flexCurve", {6002, {String}}},
        {"flexProfileCurve", {6003, {String}}},
        {"lengthCurve", {6004, {String}}},
        {"radiusCurve", {6005, {String}}},
        {"taperCurve", {6006, {String}}},
        {"angleCurve", {6007, {String}}},
        {"sides", {6008, {Int}}},
        {"segments", {6009, {Int}}},
        {"childStart", {6010, {Float}}},
        {"childEnd", {6011, {Float}}},
        {"childDensity", {6012, {Float}}},
        {"uTexScale", {6013, {Float}}},
        {"vTexScale", {6014, {Float}}},
        {"uTexAbsolute", {6015, {Bool}}},
        {"vTexAbsolute", {6016, {Bool}}},
        {"bendProfileCurve", {6017, {String}}},
    };
    return table;
}

// A quoted word is an operand even when its text matches a keyword. line is the line where the
// word begins.
struct SWord {
    std::string text;
    bool quoted = false;
    int line = 1;
};

// The message is prefixed "line N: ", and Compile hands it on unchanged.
class CDescriptionError : public std::runtime_error {
public:
    CDescriptionError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message)
    {
    }
};

// Returns -1 for any character that isn't a hex digit, which the \x escape treats as an error.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The words of a description one at a time, so that a long description
// costs no more memory than the file it makes.
class CWords {
public:
    // Only a reference to the text is kept, so the text must outlive this object. Compile keeps it
    // alive for the whole run.
    explicit CWords(const std::string& text) : m_text(text) {}

    // The next word; false at the end of the text.
    bool Next(SWord& word)
    {
        const std::string& text = m_text;
        size_t& i = m_next;
        int& line = m_line;
        // Skips blanks and # comments. A comment stops before its newline, so the next pass still
        // counts that line.
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\n') {
                ++line;
                ++i;
            } else if (c == ' ' || c == '\t' || c == '\r') {
                ++i;
            } else if (c == '#') {
                while (i < text.size() && text[i] != '\n')
                    ++i;
            } else {
                break;
            }
        }
        if (i >= text.size())
            return false;
        word = SWord();
        word.line = line;
        // A bare word ends at a blank, '#' or '"', so size#x yields "size", and a"b" yields a bare
        // a followed by a quoted b.
        if (text[i] != '"') {
            const size_t start = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n' &&
                   text[i] != '#' && text[i] != '"')
                ++i;
            word.text.assign(text, start, i - start);
            return true;
        }
        // A quoted string may span lines; newlines inside it are kept and counted.
        word.quoted = true;
        ++i;
        for (;;) {
            // An unterminated string is reported at the line where it began, not at the end of the
            // text.
            if (i >= text.size())
                throw CDescriptionError(word.line, "string without its closing quote");
            const char s = text[i++];
            if (s == '"')
                break;
            if (s == '\n')
                ++line;
            if (s != '\\') {
                word.text += s;
                continue;
            }
            if (i >= text.size())
                throw CDescriptionError(line, "escape at the end of the text");
            const char e = text[i++];
            switch (e) {
            case 'n': word.text += '\n'; break;
            case 't': word.text += '\t'; break;
            case 'r': word.text += '\r'; break;
            case '"': word.text += '"'; break;
            case '\\': word.text += '\\'; break;
            // \x takes exactly two hex digits and yields one byte; \x4f, for example, gives
            // 4*16+15 = 79.
            case 'x': {
                const int high = i < text.size() ? HexDigit(text[i]) : -1;
                const int low = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
                if (high < 0 || low < 0)
                    throw CDescriptionError(line, "\\x needs two hex digits");
                word.text += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default: throw CDescriptionError(line, std::string("unknown escape \\") + e);
            }
        }
        return true;
    }

private:
    const std::string& m_text;
    size_t m_next = 0;
    int m_line = 1;
};

// The blocks a whole description closes again, and what a counted block holds.
struct SBlock {
    const char* open;
    const char* close;
    const char* item;    // the block counted inside it, or null
    int countValue;      // which of the opener's values is the count
    int32_t most;        // the most items the runtime reads
};

// Branches take their level count from their first int and textures their texture count from their
// second; the maximums come from the runtime's limits.
const SBlock kBlocks[] = {
    {"begin_file", "end_file", nullptr, 0, 0},
    {"general", "end_general", nullptr, 0, 0},
    {"leaf", "end_leaf", nullptr, 0, 0},
    {"wind", "end_wind", nullptr, 0, 0},
    {"branches", "end_branches", "level", 0, g_nQorMaxTreeLevels},
    {"level", "end_level", nullptr, 0, 0},
    {"textures", "end_textures", "texture", 1, g_nQorMaxLeafTextures},
    {"texture", "end_texture", nullptr, 0, 0},
};

// The open blocks form a stack, and a closer must match the innermost one.
struct SOpenBlock {
    const SBlock* block;
    int line;
    int64_t count;  // items the opener announced (none below 0)
    int64_t items;  // items seen so far
};

class CCompiler {
public:
    CCompiler(CFdlWriter& writer, const std::string& text, bool whole)
        : m_writer(writer), m_words(text), m_bWhole(whole)
    {
    }

    // Each word is a raw directive or a keyword; a quoted string in keyword position is an error.
    // At the end of the text any block still open is an error, and the innermost one is named.
    void Run()
    {
        SWord word;
        while (m_words.Next(word)) {
            if (word.quoted)
                throw CDescriptionError(word.line, "a string where a keyword belongs");
            if (!Raw(word))
                Keyword(word);
        }
        if (!m_vOpen.empty()) {
            const SOpenBlock& open = m_vOpen.back();
            throw std::runtime_error(std::string("the description ends inside '") + open.block->open + "' of line " +
                                     std::to_string(open.line) + ", which has no " + open.block->close);
        }
    }

private:
    // A missing operand is reported at the line of the word that needed it.
    SWord Next(const SWord& after, const char* what)
    {
        SWord word;
        if (!m_words.Next(word))
            throw CDescriptionError(after.line, std::string("'") + after.text + "' needs " + what);
        return word;
    }

    int32_t NextInt(const SWord& after)
    {
        const SWord word = Next(after, "an integer");
        errno = 0;
        char* end = nullptr;
        // Base 0 accepts 0x10 (16) and 010 (8, octal). Overflowing long long sets errno, and
        // values outside int32 are refused too.
        const long long value = std::strtoll(word.text.c_str(), &end, 0);
        if (word.quoted || word.text.empty() || *end != '\0' || errno != 0 || value < INT32_MIN ||
            value > INT32_MAX)
            throw CDescriptionError(word.line, "'" + word.text + "' is not a 32-bit integer");
        return static_cast<int32_t>(value);
    }

    float NextFloat(const SWord& after)
    {
        const SWord word = Next(after, "a number");
        char* end = nullptr;
        // Accepts any complete form strtof reads, such as 1e-3.
        const float value = std::strtof(word.text.c_str(), &end);
        if (word.quoted || word.text.empty() || *end != '\0')
            throw CDescriptionError(word.line, "'" + word.text + "' is not a number");
        return value;
    }

    uint8_t NextByte(const SWord& after)
    {
        const int32_t value = NextInt(after);
        // A byte out of 0..255 is reported at the line of the word that asked for it.
        if (value < 0 || value > 255)
            throw CDescriptionError(after.line, "a byte lies in 0..255");
        return static_cast<uint8_t>(value);
    }

    std::string NextString(const SWord& after)
    {
        const SWord word = Next(after, "a quoted string");
        if (!word.quoted)
            throw CDescriptionError(word.line, "'" + word.text + "' is not a quoted string");
        return word.text;
    }

    // Raw directives write a bare value with no token, so a description can spell out any byte
    // layout. token and int are the same. rawstring writes its stated length whatever the string's
    // real length.
    bool Raw(const SWord& word)
    {
        const std::string& k = word.text;
        if (k == "token" || k == "int") {
            m_writer.WriteInt(NextInt(word));
        } else if (k == "float") {
            m_writer.WriteFloat(NextFloat(word));
        } else if (k == "bool" || k == "byte") {
            m_writer.WriteByte(NextByte(word));
        } else if (k == "vec3") {
            // x and y go into locals first because C++ leaves the order of argument evaluation
            // unspecified, and three NextFloat calls in one argument list could be read out of
            // order.
            const float x = NextFloat(word);
            const float y = NextFloat(word);
            m_writer.WriteVec3(x, y, NextFloat(word));
        } else if (k == "string") {
            m_writer.WriteString(NextString(word));
        } else if (k == "rawstring") {
            const int32_t length = NextInt(word);
            m_writer.WriteRawString(length, NextString(word));
        } else {
            return false;
        }
        return true;
    }

    void Keyword(const SWord& word)
    {
        const auto found = Keywords().find(word.text);
        if (found == Keywords().end())
            throw CDescriptionError(word.line, "unknown keyword '" + word.text + "'");
        const SKeyword& keyword = found->second;
        if (keyword.token >= 0)
            m_writer.WriteToken(keyword.token);
        // Int operands are kept in order for Structure to find a block's count; there are never
        // more than three.
        int32_t ints[3] = {0, 0, 0};
        int intCount = 0;
        for (EValue value : keyword.values) {
            if (value == None)
                break;
            switch (value) {
            case None: break;
            case Int: {
                const int32_t read = NextInt(word);
                ints[intCount++] = read;
                m_writer.WriteInt(read);
                break;
            }
            case Float: m_writer.WriteFloat(NextFloat(word)); break;
            // A bool takes any byte 0..255, not only 0 and 1.
            case Bool: m_writer.WriteBool(NextByte(word)); break;
            case String: m_writer.WriteString(NextString(word)); break;
            case Vec3: {
                const float x = NextFloat(word);
                const float y = NextFloat(word);
                m_writer.WriteVec3(x, y, NextFloat(word));
                break;
            }
            }
        }
        // Structure is checked only in whole mode, so a fragment can be compiled without its
        // enclosing blocks.
        if (m_bWhole)
            Structure(word, ints);
    }

    // Keeps the blocks of a whole description: each closed by its own end,
    // innermost first, a counted block holding as many items as it says.
    void Structure(const SWord& word, const int32_t* ints)
    {
        for (const SBlock& block : kBlocks) {
            if (word.text == block.open) {
                // An opener that is the item of the innermost counted block counts toward it, as
                // each level does inside branches 3.
                if (!m_vOpen.empty() && m_vOpen.back().block->item != nullptr &&
                    word.text == m_vOpen.back().block->item)
                    ++m_vOpen.back().items;
                // For textures 0 3, ints[1] is 3; a count above the block's maximum fails at once.
                const int64_t count = block.item != nullptr ? ints[block.countValue] : 0;
                if (count > block.most)
                    throw CDescriptionError(word.line, "'" + word.text + "' counts " + std::to_string(count) + " " +
                                                           block.item + "s, more than the " +
                                                           std::to_string(block.most) + " a tree file may hold");
                // A negative count is stored as 0, so such a block must then hold no items.
                m_vOpen.push_back(SOpenBlock{&block, word.line, count > 0 ? count : 0, 0});
                return;
            }
            if (word.text != block.close)
                continue;
            if (m_vOpen.empty())
                throw CDescriptionError(word.line, "'" + word.text + "' closes no '" + block.open + "'");
            const SOpenBlock& open = m_vOpen.back();
            if (open.block != &block)
                throw CDescriptionError(word.line, "'" + word.text + "' where '" + open.block->open + "' of line " +
                                                       std::to_string(open.line) + " is open (its end is " +
                                                       open.block->close + ")");
            // A counted block must hold exactly the announced number of items, checked when it
            // closes. A word that neither opens nor closes a block leaves the stack alone.
            if (open.items != open.count)
                throw CDescriptionError(word.line, "'" + word.text + "': '" + block.open + "' of line " +
                                                       std::to_string(open.line) + " counts " +
                                                       std::to_string(open.count) + " " + block.item + "s, and " +
                                                       std::to_string(open.items) + " came");
            m_vOpen.pop_back();
            return;
        }
    }

    CFdlWriter& m_writer;
    CWords m_words;
    bool m_bWhole;
    std::vector<SOpenBlock> m_vOpen;
};

} // namespace

// Bytes go out little-endian whatever the host: 1016 (0x3F8) becomes F8 03 00 00. Copying into
// unsigned first keeps the shifts off a negative value.
void CFdlWriter::WriteInt(int32_t value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int shift = 0; shift < 32; shift += 8)
        m_vBytes.push_back(static_cast<uint8_t>(bits >> shift));
}

// The float's bit pattern goes out through WriteInt, so floats are little-endian too.
void CFdlWriter::WriteFloat(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    WriteInt(bits);
}

void CFdlWriter::WriteString(const std::string& text)
{
    // The length prefix is an int32, so longer text can't be described.
    if (text.size() > static_cast<size_t>(INT32_MAX))
        throw std::length_error("string too long for the format");
    WriteRawString(static_cast<int32_t>(text.size()), text);
}

// The prefix is written as given, regardless of how many bytes follow.
void CFdlWriter::WriteRawString(int32_t length, const std::string& bytes)
{
    WriteInt(length);
    m_vBytes.insert(m_vBytes.end(), bytes.begin(), bytes.end());
}

void CFdlWriter::WriteVec3(float x, float y, float z)
{
    WriteFloat(x);
    WriteFloat(y);
    WriteFloat(z);
}

bool CFdlWriter::Compile(const std::string& text, std::string* error)
{
    return Compile(text, false, error);
}

bool CFdlWriter::CompileWhole(const std::string& text, std::string* error)
{
    return Compile(text, true, error);
}

// Any exception, including length_error from the writer, becomes false with its message. Bytes
// written before the error stay in the writer.
bool CFdlWriter::Compile(const std::string& text, bool whole, std::string* error)
{
    try {
        CCompiler(*this, text, whole).Run();
        return true;
    } catch (const std::exception& e) {
        if (error)
            *error = e.what();
        return false;
    }
}

bool CFdlWriter::SaveFile(const std::string& path, std::string* error) const
{
    std::string reason;
    if (QorWriteWholeFile(path, m_vBytes.data(), m_vBytes.size(), &reason))
        return true;
    if (error)
        *error = reason;
    return false;
}

// A fresh writer compiles in non-whole mode, so block structure and counts aren't checked; failure
// throws std::runtime_error with the compiler's message.
std::vector<uint8_t> CFdlWriter::FromDescription(const std::string& text)
{
    CFdlWriter writer;
    std::string error;
    if (!writer.Compile(text, &error))
        throw std::runtime_error(error);
    return writer.GetBytes();
}
