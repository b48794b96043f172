// Tree-definition writer: the token table of the format and the compiler of
// the text description.
#include "FdlWriter.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include "QorWholeFile.h"

namespace {

enum EValue { None, Int, Float, Bool, String, Vec3 };

struct SKeyword {
    int32_t token;    // -1: no token of its own
    EValue values[3]; // what follows, in order
};

const std::map<std::string, SKeyword>& Keywords()
{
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

struct SWord {
    std::string text;
    bool quoted = false;
    int line = 1;
};

class CDescriptionError : public std::runtime_error {
public:
    CDescriptionError(int line, const std::string& message)
        : std::runtime_error("line " + std::to_string(line) + ": " + message)
    {
    }
};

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

std::vector<SWord> Split(const std::string& text)
{
    std::vector<SWord> words;
    int line = 1;
    size_t i = 0;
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
        } else if (c == '"') {
            SWord word;
            word.quoted = true;
            word.line = line;
            ++i;
            for (;;) {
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
            words.push_back(word);
        } else {
            SWord word;
            word.line = line;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r' &&
                   text[i] != '\n' && text[i] != '#' && text[i] != '"')
                word.text += text[i++];
            words.push_back(word);
        }
    }
    return words;
}

class CCompiler {
public:
    CCompiler(CFdlWriter& writer, const std::string& text) : m_writer(writer), m_words(Split(text)) {}

    void Run()
    {
        while (m_next < m_words.size()) {
            const SWord& word = m_words[m_next++];
            if (word.quoted)
                throw CDescriptionError(word.line, "a string where a keyword belongs");
            if (!Raw(word))
                Keyword(word);
        }
    }

private:
    const SWord& Next(const SWord& after, const char* what)
    {
        if (m_next >= m_words.size())
            throw CDescriptionError(after.line, std::string("'") + after.text + "' needs " + what);
        return m_words[m_next++];
    }

    int32_t NextInt(const SWord& after)
    {
        const SWord& word = Next(after, "an integer");
        errno = 0;
        char* end = nullptr;
        const long long value = std::strtoll(word.text.c_str(), &end, 0);
        if (word.quoted || word.text.empty() || *end != '\0' || errno != 0 || value < INT32_MIN ||
            value > INT32_MAX)
            throw CDescriptionError(word.line, "'" + word.text + "' is not a 32-bit integer");
        return static_cast<int32_t>(value);
    }

    float NextFloat(const SWord& after)
    {
        const SWord& word = Next(after, "a number");
        char* end = nullptr;
        const float value = std::strtof(word.text.c_str(), &end);
        if (word.quoted || word.text.empty() || *end != '\0')
            throw CDescriptionError(word.line, "'" + word.text + "' is not a number");
        return value;
    }

    uint8_t NextByte(const SWord& after)
    {
        const int32_t value = NextInt(after);
        if (value < 0 || value > 255)
            throw CDescriptionError(after.line, "a byte lies in 0..255");
        return static_cast<uint8_t>(value);
    }

    std::string NextString(const SWord& after)
    {
        const SWord& word = Next(after, "a quoted string");
        if (!word.quoted)
            throw CDescriptionError(word.line, "'" + word.text + "' is not a quoted string");
        return word.text;
    }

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
        for (EValue value : keyword.values) {
            switch (value) {
            case None: return;
            case Int: m_writer.WriteInt(NextInt(word)); break;
            case Float: m_writer.WriteFloat(NextFloat(word)); break;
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
    }

    CFdlWriter& m_writer;
    std::vector<SWord> m_words;
    size_t m_next = 0;
};

} // namespace

void CFdlWriter::WriteInt(int32_t value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    for (int shift = 0; shift < 32; shift += 8)
        m_vBytes.push_back(static_cast<uint8_t>(bits >> shift));
}

void CFdlWriter::WriteFloat(float value)
{
    int32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    WriteInt(bits);
}

void CFdlWriter::WriteString(const std::string& text)
{
    if (text.size() > static_cast<size_t>(INT32_MAX))
        throw std::length_error("string too long for the format");
    WriteRawString(static_cast<int32_t>(text.size()), text);
}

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
    try {
        CCompiler(*this, text).Run();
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

std::vector<uint8_t> CFdlWriter::FromDescription(const std::string& text)
{
    CFdlWriter writer;
    std::string error;
    if (!writer.Compile(text, &error))
        throw std::runtime_error(error);
    return writer.GetBytes();
}
