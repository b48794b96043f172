// Parser base: the open / grammar / close driver, the parse error path and
// the value readers built on the scanner's tokens.
#include "QorParser.h"

#include "QorVector.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

// Each parser owns its own error string from construction on, so the error text is never shared
// between parsers.
CQorParser::CQorParser() : CQorScanner(nullptr, 0), m_pParseError(new std::string) {}

CQorParser::CQorParser(std::string* keywords, int count)
    : CQorScanner(keywords, count), m_pParseError(new std::string)
{
}

// The copy takes a fresh string holding the other parser's error text.
CQorParser::CQorParser(const CQorParser& other)
    : CQorScanner(other), m_pParseError(new std::string(*other.m_pParseError))
{
}

CQorParser& CQorParser::operator=(const CQorParser& other)
{
    if (this != &other) {
        CQorScanner::operator=(other);
        *m_pParseError = *other.m_pParseError;
    }
    return *this;
}

CQorParser::~CQorParser() = default;

// The input is closed on both paths. A failing grammar leaves its message as the parse error and
// is rethrown; after SetParseError the second Close finds nothing left to release.
void CQorParser::RunGrammar()
{
    try {
        OnParse();
    } catch (const std::exception& e) {
        *m_pParseError = e.what();
        Close();
        throw;
    }
    Close();
}

void CQorParser::ParseFile(std::string fileName)
{
    bool opened = false;
    try {
        // OpenFile reports a missing or unmappable file by returning false rather than throwing.
        opened = OpenFile(fileName);
    } catch (const std::exception& e) {
        // The first token is read while opening; its error closes the input too.
        *m_pParseError = e.what();
        Close();
        throw;
    }
    if (!opened) {
        // errno is saved around the message building, whose allocations may change it, so the
        // thrown error sees the open failure's code.
        int error = errno;
        std::string message = "The file [" + fileName + "] failed to open\n";
        errno = error;
        throw QorFileError(message, true);
    }
    RunGrammar();
}

void CQorParser::ParseBuffer(std::string& text)
{
    try {
        // The scanner keeps its own copy of text, so the caller's string may change after this
        // returns.
        OpenBuffer(text);
    } catch (const std::exception& e) {
        *m_pParseError = e.what();
        Close();
        throw;
    }
    RunGrammar();
}

void CQorParser::SetParseError(const char* format, ...)
{
    char buffer[512];
    // With no format the message part is empty.
    buffer[0] = '\0';
    if (format != nullptr) {
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof(buffer), format, args);
        va_end(args);
    }
    // The text quotes the current line, so it is built before closing.
    *m_pParseError = GetErrorString(buffer);
    Close();
    // The hook runs after Close, so the input is already released when it is called.
    OnParseError();
    throw QorFileError(*m_pParseError);
}

const std::string& CQorParser::GetParseError() const
{
    return *m_pParseError;
}

void CQorParser::OnParseError() {}

void CQorParser::OnParse()
{
    // Emits one newline per source line passed, so the printed tokens keep the input's line
    // layout; the final print shows the end token.
    int printedLines = 0;
    while (GetCurrentToken() != EofSym) {
        while (printedLines < GetLineNumber()) {
            std::printf("\n");
            ++printedLines;
        }
        std::printf(" %s ", GetTokenDesc(-1).c_str());
        Match();
    }
    std::printf(" %s ", GetTokenDesc(-1).c_str());
}

void CQorParser::ParseString(std::string& value)
{
    value = GetTokenBuffer();
    Match(StringSym);
}

void CQorParser::ParseInteger(int& value)
{
    GetValue(value);
    Match(Literal);
}

void CQorParser::ParseFloat(float& value)
{
    GetValue(value);
    Match(Literal);
}

void CQorParser::ParseDouble(double& value)
{
    GetValue(value);
    Match(Literal);
}

// Any integer value above zero is true; "0" or "-3" are false.
void CQorParser::ParseBool(bool& value)
{
    int whole = 0;
    GetValue(whole);
    value = whole > 0;
    Match(Literal);
}

void CQorParser::ParseStrings(std::vector<std::string>& values, int n)
{
    // Values are appended, so existing elements of the vector are kept.
    for (int i = 0; i < n; ++i) {
        values.push_back(GetTokenBuffer());
        Match(StringSym);
    }
}

void CQorParser::ParseInts(std::vector<int>& values, int n)
{
    for (int i = 0; i < n; ++i) {
        int value = 0;
        GetValue(value);
        values.push_back(value);
        Match(Literal);
    }
}

void CQorParser::ParseFloats(std::vector<float>& values, int n)
{
    for (int i = 0; i < n; ++i) {
        float value = 0.0f;
        GetValue(value);
        values.push_back(value);
        Match(Literal);
    }
}

// At least two numbers are required; a third to fifth is read only while the next token is a
// literal. For example, "(1 2)" on a five-component value gives count 2, and components 2 to 4 are
// restored after SetSize.
void CQorParser::ParseVec(CVec& value)
{
    Match(LParen);
    float components[5];
    for (int i = 0; i < 5; ++i)
        components[i] = value[i];
    int count = 0;
    while (count < 2 || (count < 5 && GetCurrentToken() == Literal)) {
        GetValue(components[count]);
        value[count] = components[count];
        ++count;
        Match(Literal);
    }
    // Components past the new size keep their values.
    value.SetSize(count);
    for (int i = count; i < 5; ++i)
        value[i] = components[i];
    Match(RParen);
}

void CQorParser::ParseVec3(CVec3& value)
{
    Match(LParen);
    ParseFloat(value.x);
    ParseFloat(value.y);
    ParseFloat(value.z);
    Match(RParen);
}

void CQorParser::ParseTransform(CTransform& value)
{
    Match(LBrace);
    // The sixteen elements are read one by one, in the array's own index order.
    for (int i = 0; i < 16; ++i)
        ParseFloat(value.m_fElements[i]);
    Match(RBrace);
}
