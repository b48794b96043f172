// Tokenizer of the parser library: one input (mapped file or private string
// copy) read byte by byte, a small number automaton, comments, strings and
// the error text with the source line and a caret.
#include "QorScanner.h"

#include "QorWin32.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <vector>

namespace {

const int kMaxKeywords = 1000;

enum EInputKind { InputFile = 0, InputString = 1, InputNone = 2 };

const char* const kTokenDescriptions[] = {
    "ColonEquals",     "Comma",          "Colon",          "LessThan",
    "GreaterThan",     "LCurly",         "RCurly",         "DivideOp",
    "AssignOp",        "Id",             "LBrace",         "LParen",
    "MinusOp",         "MultOp",         "NotSym",         "AddOp",
    "RBrace",          "RParen",         "SemiColon",      "TildaSym",
    "Accent",          "AtSym",          "Pound",          "Dollar",
    "Percent",         "CaretSym",       "Ampersand",      "VerticalBar",
    "Backslash",       "SingleQuoteSym", "Period",         "Question",
    "UnassignedToken", "StringSym",      "Quote",          "PlusPlus",
    "PlusEquals",      "MinusMinus",     "MinusEqualsOp",  "EqualsEquals",
    "ColonColon",      "LessThanOrEqualTo", "GreaterThanOrEqualTo", "C_And",
    "C_Or",            "CharString",     "NotEqual",       "ArrowRight",
    "ArrowLeft",       "Literal",        "EofSym"};

static_assert(sizeof(kTokenDescriptions) / sizeof(kTokenDescriptions[0]) ==
                  CQorScanner::EofSym - CQorScanner::ColonEquals + 1,
              "one description per built-in token");

// Character classes of the "C" locale, whatever locale the process runs in.
inline bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline bool IsDigit(int c) { return c >= '0' && c <= '9'; }
inline bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool IsUnitLetter(int c)
{
    switch (c) {
    case 'K': case 'k': case 'M': case 'm': case 'N': case 'n':
    case 'P': case 'p': case 'U': case 'u':
        return true;
    default:
        return false;
    }
}

// Number automaton: classes digit, '.', E/e, +/-, other. States 2, 6, 7 and 9
// end it; -1 marks states that are never entered.
const int kNumberStates[14][5] = {
    {8, 1, 7, 7, 7},      // 0
    {3, 2, 2, 2, 2},      // 1
    {-1, -1, -1, -1, -1}, // 2
    {3, 6, 4, 6, 6},      // 3
    {5, 6, 6, 13, 6},     // 4
    {5, 6, 6, 6, 6},      // 5
    {-1, -1, -1, -1, -1}, // 6
    {-1, -1, -1, -1, -1}, // 7
    {8, 12, 10, 9, 9},    // 8
    {-1, -1, -1, -1, -1}, // 9
    {11, 9, 9, 13, 9},    // 10
    {11, 9, 9, 9, 9},     // 11
    {3, 6, 6, 6, 6},      // 12
    {5, 6, 6, 6, 6},      // 13
};

inline int NumberClass(int c)
{
    if (IsDigit(c))
        return 0;
    if (c == '.')
        return 1;
    if (c == 'E' || c == 'e')
        return 2;
    if (c == '+' || c == '-')
        return 3;
    return 4;
}

inline bool IsEndState(int state) { return state == 2 || state == 6 || state == 7 || state == 9; }

// Literal texts are converted as in the "C" locale, so a program that sets
// another numeric locale still reads '2.5' as two and a half.
locale_t CLocale()
{
    static locale_t s_Locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return s_Locale;
}

struct SKeyword {
    std::string m_sName;
    int32_t m_iId;
};

} // namespace

struct SQorScannerData {
    std::vector<SKeyword> m_vIndex;     // sorted by name
    std::vector<std::string> m_vNames;  // by id
    int32_t m_iInputKind = InputNone;
    int64_t m_iLineStart = 0;
    std::string m_sBuffer;              // private copy of a string input
    std::string m_sToken;
    std::string m_sLastToken;
    std::string m_sFileName;
    int32_t m_iPending = 0;             // 0 none, -1 end of input, else a character
    bool m_bAcceptStrings = true;
    bool m_bCStyleComments = true;
    int32_t m_iToken = CQorScanner::UnassignedToken;
    int32_t m_iLine = 1;
    int32_t m_iCommentSections = 0;
    int32_t m_iCurrent = 0;
    HANDLE m_hFile = INVALID_HANDLE_VALUE;
    HANDLE m_hMapping = nullptr;
    const void* m_pView = nullptr;
    const unsigned char* m_pBytes = nullptr;
    int64_t m_iPos = 0;
    int64_t m_iSize = 0;

    // Blank restarts and comments that run into the end of the input must
    // not leave a half-read token text behind the end token.
    std::string m_sRestartText;
    bool m_bRestarted = false;

    void Reset();
    void Release();
    // What a copy takes over: the keywords and the two switches, no input.
    void CopySettings(const SQorScannerData& other)
    {
        m_vIndex = other.m_vIndex;
        m_vNames = other.m_vNames;
        m_bAcceptStrings = other.m_bAcceptStrings;
        m_bCStyleComments = other.m_bCStyleComments;
    }

    int ReadChar()
    {
        m_iCurrent = m_iPos < m_iSize ? m_pBytes[m_iPos++] : -1;
        return m_iCurrent;
    }
    void NewLine()
    {
        if (m_iLine < INT32_MAX)
            ++m_iLine;
        m_iLineStart = m_iPos;
    }
    int SkipBlanks();

    void Advance();
    bool ScanToken(int first);
    bool ScanNumber(int first);
    void ScanIdentifier();
    void ScanDoubleQuoted();
    void ScanSingleQuoted();
    int LineComment();
    int BlockComment();
    void EndInsideComment();
    // A one-character operator, or its doubled form when `second` follows.
    void PairOrSingle(int second, int pair, int single)
    {
        int c = ReadChar();
        if (c == second) {
            m_iToken = pair;
            m_sToken += static_cast<char>(c);
        } else {
            m_iToken = single;
            m_iPending = c;
        }
    }
    void HoldUnlessBlank(int c)
    {
        if (!IsBlank(c) || c == '\n')
            m_iPending = c;
    }
    void CountComment()
    {
        if (m_iCommentSections < INT32_MAX)
            ++m_iCommentSections;
    }

    std::string ErrorString(const std::string& message) const;
    [[noreturn]] void ThrowStringError() const
    {
        throw QorFileError(ErrorString("Strings can not extend across lines.\n"));
    }
};

void SQorScannerData::Reset()
{
    m_iToken = CQorScanner::UnassignedToken;
    m_iPending = 0;
    m_iLine = 1;
    m_iCommentSections = 0;
    m_iLineStart = 0;
    m_iInputKind = InputNone;
    m_sToken.clear();
    m_sLastToken.clear();
    m_iCurrent = 0;
    m_pBytes = nullptr;
    m_iPos = 0;
    m_iSize = 0;
}

void SQorScannerData::Release()
{
    if (m_pView != nullptr)
        UnmapViewOfFile(m_pView);
    if (m_hMapping != nullptr)
        CloseHandle(m_hMapping);
    if (m_hFile != INVALID_HANDLE_VALUE)
        CloseHandle(m_hFile);
    m_pView = nullptr;
    m_hMapping = nullptr;
    m_hFile = INVALID_HANDLE_VALUE;
    std::string().swap(m_sBuffer);
}

int SQorScannerData::SkipBlanks()
{
    for (;;) {
        int c = ReadChar();
        if (c == -1) {
            m_iToken = CQorScanner::EofSym;
            return -1;
        }
        if (c == '\n')
            NewLine();
        else if (!IsBlank(c))
            return c;
    }
}

void SQorScannerData::Advance()
{
    m_bRestarted = false;
    for (;;) {
        m_sLastToken = m_sToken;
        int first;
        if (m_iPending != 0) {
            if (m_iPending == -1) {
                m_iToken = CQorScanner::EofSym;
                return;
            }
            if (m_iPending == '\n') {
                NewLine();
                int c = SkipBlanks();
                if (c == -1) {
                    // Stay at the end: a second advance must not count the line again.
                    m_iPending = -1;
                    return;
                }
                m_iPending = c;
            }
            first = m_iPending;
            m_iPending = 0;
            m_iCurrent = first;
        } else {
            first = SkipBlanks();
            if (first == -1) {
                if (m_bRestarted)
                    m_sToken = m_sRestartText;
                return;
            }
        }
        m_sToken.assign(1, static_cast<char>(first));
        if (ScanToken(first))
            return;
        // A blank held as pending: drop it and start over.
        if (!m_bRestarted) {
            m_sRestartText = m_sLastToken;
            m_bRestarted = true;
        }
    }
}

// The end of the input met inside a comment: the end token keeps the text of
// the last real token.
void SQorScannerData::EndInsideComment()
{
    m_iToken = CQorScanner::EofSym;
    m_sToken = m_bRestarted ? m_sRestartText : m_sLastToken;
}

int SQorScannerData::LineComment()
{
    CountComment();
    for (;;) {
        int c = ReadChar();
        if (c == -1) {
            m_iToken = CQorScanner::EofSym;
            return -1;
        }
        if (c == '\n')
            break;
    }
    NewLine();
    return SkipBlanks();
}

int SQorScannerData::BlockComment()
{
    CountComment();
    for (;;) {
        int c = SkipBlanks();
        if (c == -1)
            return -1;
        while (c == '*') {
            c = SkipBlanks();
            if (c == -1)
                return -1;
            if (c == '/')
                return SkipBlanks();
        }
    }
}

// Steps from the operator table on; false when the token turned out to be a
// blank that must be skipped.
bool SQorScannerData::ScanToken(int first)
{
    typedef CQorScanner S;
    for (;;) {
        switch (first) {
        case '(': m_iToken = S::LParen; return true;
        case ')': m_iToken = S::RParen; return true;
        case '[': m_iToken = S::LBrace; return true;
        case ']': m_iToken = S::RBrace; return true;
        case '{': m_iToken = S::LCurly; return true;
        case '}': m_iToken = S::RCurly; return true;
        case ',': m_iToken = S::Comma; return true;
        case ';': m_iToken = S::SemiColon; return true;
        case '*': m_iToken = S::MultOp; return true;
        case '~': m_iToken = S::TildaSym; return true;
        case '@': m_iToken = S::AtSym; return true;
        case '#': m_iToken = S::Pound; return true;
        case '$': m_iToken = S::Dollar; return true;
        case '%': m_iToken = S::Percent; return true;
        case '^': m_iToken = S::CaretSym; return true;
        case '?': m_iToken = S::Question; return true;
        case '\\': m_iToken = S::Backslash; return true;
        case '`': m_iToken = S::Accent; return true;
        case ':': {
            int c = ReadChar();
            if (c == '=') {
                m_iToken = S::ColonEquals;
                m_sToken += '=';
            } else if (c == ':') {
                m_iToken = S::ColonColon;
            } else {
                m_iToken = S::Colon;
                m_iPending = c;
            }
            return true;
        }
        case '<': {
            int c = ReadChar();
            if (c == '=' || c == '-') {
                m_iToken = c == '=' ? S::LessThanOrEqualTo : S::ArrowLeft;
                m_sToken += static_cast<char>(c);
            } else {
                m_iToken = S::LessThan;
                m_iPending = c;
            }
            return true;
        }
        case '>': PairOrSingle('=', S::GreaterThanOrEqualTo, S::GreaterThan); return true;
        case '!': PairOrSingle('=', S::NotEqual, S::NotSym); return true;
        case '&': PairOrSingle('&', S::C_And, S::Ampersand); return true;
        case '|': PairOrSingle('|', S::C_Or, S::VerticalBar); return true;
        case '+': {
            int c = ReadChar();
            if (c == '+') {
                m_iToken = S::PlusPlus;
            } else if (c == '=') {
                m_iToken = S::PlusEquals;
            } else {
                m_iToken = S::AddOp;
                HoldUnlessBlank(c);
            }
            return true;
        }
        case '=': {
            int c = ReadChar();
            if (c == '=') {
                m_iToken = S::EqualsEquals;
            } else {
                m_iToken = S::AssignOp;
                HoldUnlessBlank(c);
            }
            return true;
        }
        case '-': {
            int c = ReadChar();
            if (c == '=') {
                m_iToken = S::MinusEqualsOp;
                return true;
            }
            if (m_bCStyleComments) {
                if (c == '-') {
                    m_iToken = S::MinusMinus;
                } else if (c == '>') {
                    m_iToken = S::ArrowRight;
                } else if (IsBlank(c)) {
                    m_iToken = S::MinusOp;
                    HoldUnlessBlank(c);
                } else if (ScanNumber(c)) {
                    m_sToken.insert(m_sToken.begin(), '-');
                } else {
                    m_iToken = S::MinusOp;
                    m_sToken.assign(1, '-');
                    m_iPending = c;
                }
                return true;
            }
            if (c != '-') {
                m_iToken = S::MinusOp;
                HoldUnlessBlank(c);
                return true;
            }
            first = LineComment();
            if (first == -1) {
                EndInsideComment();
                return true;
            }
            m_sToken.assign(1, static_cast<char>(first));
            continue;
        }
        case '/': {
            if (!m_bCStyleComments) {
                m_iToken = S::DivideOp;
                return true;
            }
            int c = SkipBlanks();
            if (c == '/' || c == '*') {
                first = c == '/' ? LineComment() : BlockComment();
                if (first == -1) {
                    EndInsideComment();
                    return true;
                }
                m_sToken.assign(1, static_cast<char>(first));
                continue;
            }
            m_iToken = S::DivideOp;
            m_iPending = c;
            return true;
        }
        case '"':
            if (m_bAcceptStrings)
                ScanDoubleQuoted();
            else
                m_iToken = S::Quote;
            return true;
        case '\'':
            if (m_bAcceptStrings)
                ScanSingleQuoted();
            else
                m_iToken = S::SingleQuoteSym;
            return true;
        default:
            break;
        }

        if (IsLetter(first)) {
            ScanIdentifier();
            return true;
        }
        if (ScanNumber(first))
            return true;
        if (IsBlank(m_iCurrent))
            return false;
        m_iToken = S::UnassignedToken;
        return true;
    }
}

// Runs the number automaton from `first`; false (token text = first alone)
// when no number starts here.
bool SQorScannerData::ScanNumber(int first)
{
    m_sToken.clear();
    int c = first;
    int state = 0;
    for (;;) {
        int next = kNumberStates[state][NumberClass(c)];
        if (IsEndState(next)) {
            state = next;
            break;
        }
        m_sToken += static_cast<char>(c);
        c = ReadChar();
        state = next;
    }
    switch (state) {
    case 2:
        m_iToken = CQorScanner::Period;
        m_sToken.assign(1, '.');
        m_iPending = c;
        return true;
    case 6:
    case 9:
        m_iToken = CQorScanner::Literal;
        if (IsUnitLetter(c))
            m_sToken += static_cast<char>(c);
        else
            m_iPending = c;
        return true;
    default:
        m_sToken.assign(1, static_cast<char>(first));
        return false;
    }
}

void SQorScannerData::ScanIdentifier()
{
    for (;;) {
        int c = ReadChar();
        if (IsLetter(c) || IsDigit(c) || c == '_') {
            m_sToken += static_cast<char>(c);
            continue;
        }
        HoldUnlessBlank(c);
        break;
    }
    auto it = std::lower_bound(m_vIndex.begin(), m_vIndex.end(), m_sToken,
                               [](const SKeyword& k, const std::string& name) { return k.m_sName < name; });
    if (it != m_vIndex.end() && it->m_sName == m_sToken)
        m_iToken = it->m_iId;
    else
        m_iToken = CQorScanner::Id;
}

void SQorScannerData::ScanDoubleQuoted()
{
    m_sToken.clear();
    for (;;) {
        int c = ReadChar();
        if (c == '"')
            break;
        if (c == -1) {
            m_iPending = -1;
            break;
        }
        if (c == '\n')
            ThrowStringError();
        m_sToken += static_cast<char>(c);
    }
    m_iToken = CQorScanner::StringSym;
}

void SQorScannerData::ScanSingleQuoted()
{
    m_sToken.clear();
    for (;;) {
        int c = ReadChar();
        if (c == '\'') {
            m_iPending = SkipBlanks();
            break;
        }
        if (c == 0)
            break;
        if (c == -1) {
            m_iPending = -1;
            break;
        }
        if (c == '\n')
            ThrowStringError();
        m_sToken += static_cast<char>(c);
        if (c == '\\') {
            int n = ReadChar();
            if (n == -1) {
                m_iPending = -1;
                break;
            }
            if (n == '\n')
                ThrowStringError();
            m_sToken += static_cast<char>(n);
        }
    }
    m_iToken = CQorScanner::CharString;
}

std::string SQorScannerData::ErrorString(const std::string& message) const
{
    static const char kBufferHeader[] = "Error parsing buffer\n";
    if (m_iInputKind == InputNone || m_pBytes == nullptr)
        return kBufferHeader + message;

    int64_t pos = std::min(std::max<int64_t>(m_iPos, 0), m_iSize);
    int64_t start = std::min(std::max<int64_t>(m_iLineStart, 0), pos);
    std::string line;
    for (int64_t i = start; i < pos; ++i) {
        if (m_pBytes[i] == '\t')
            line += "     ";
        else
            line += static_cast<char>(m_pBytes[i]);
    }
    std::string caret(line.empty() ? 0 : line.size() - 1, '-');
    caret += "^\n";
    for (int64_t i = pos; i < m_iSize && m_pBytes[i] != '\n'; ++i)
        line += static_cast<char>(m_pBytes[i]);
    line += '\n';

    if (m_iInputKind != InputFile)
        return kBufferHeader + line + caret + message;
    std::string prefix = FormatString("Line %d\t", m_iLine);
    std::string blankPrefix(prefix.size() - 1, ' ');
    blankPrefix += '\t';
    return "Error parsing [" + m_sFileName + "]\n" + prefix + line + blankPrefix + caret + message;
}

CQorScanner::CQorScanner(std::string* keywords, int count) : m_pData(new SQorScannerData)
{
    SQorScannerData& d = *m_pData;
    if (count > kMaxKeywords)
        throw QorSystemError(d.ErrorString("Too many User defined tokens\n"));
    if (keywords != nullptr) {
        if (count >= 0) {
            for (int i = 0; i < count; ++i)
                d.m_vNames.push_back(keywords[i]);
        } else {
            // The terminated form is refused like the counted one once it
            // passes the table's size, so no keyword is silently lost.
            for (int i = 0; !keywords[i].empty(); ++i) {
                if (i == kMaxKeywords)
                    throw QorSystemError(d.ErrorString("Too many User defined tokens\n"));
                d.m_vNames.push_back(keywords[i]);
            }
        }
    }
    d.m_vIndex.reserve(d.m_vNames.size());
    for (size_t i = 0; i < d.m_vNames.size(); ++i)
        d.m_vIndex.push_back(SKeyword{d.m_vNames[i], static_cast<int32_t>(i)});
    // Byte-wise order; equal names keep list order, so the first one wins.
    std::stable_sort(d.m_vIndex.begin(), d.m_vIndex.end(),
                     [](const SKeyword& a, const SKeyword& b) { return a.m_sName < b.m_sName; });
}

CQorScanner::CQorScanner(const CQorScanner& other) : m_pData(new SQorScannerData)
{
    m_pData->CopySettings(*other.m_pData);
}

CQorScanner& CQorScanner::operator=(const CQorScanner& other)
{
    if (this == &other)
        return *this;
    Close();
    m_pData->CopySettings(*other.m_pData);
    return *this;
}

CQorScanner::~CQorScanner()
{
    m_pData->Release();
}

bool CQorScanner::OpenFile(std::string fileName)
{
    HANDLE file = CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;

    HANDLE mapping = nullptr;
    void* view = nullptr;
    LARGE_INTEGER size;
    size.QuadPart = 0;
    int error = 0;
    if (!GetFileSizeEx(file, &size)) {
        error = errno;
    } else if (size.QuadPart < 0 || static_cast<uint64_t>(size.QuadPart) > static_cast<uint64_t>(PTRDIFF_MAX)) {
        // A size that a byte offset cannot address is refused, not wrapped.
        error = EFBIG;
    } else {
        mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (mapping == nullptr)
            error = errno;
        else {
            view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, static_cast<size_t>(size.QuadPart));
            if (view == nullptr)
                error = errno;
        }
    }
    if (view == nullptr) {
        if (mapping != nullptr)
            CloseHandle(mapping);
        CloseHandle(file);
        errno = error != 0 ? error : EIO;
        return false;
    }

    // One input at a time: whatever was still open goes first.
    Close();
    SQorScannerData& d = *m_pData;
    d.m_hFile = file;
    d.m_hMapping = mapping;
    d.m_pView = view;
    d.m_pBytes = static_cast<const unsigned char*>(view);
    d.m_iSize = size.QuadPart;
    d.m_iInputKind = InputFile;
    d.m_sFileName = fileName;
    d.Advance();
    return true;
}

void CQorScanner::OpenBuffer(std::string& text)
{
    Close();
    SQorScannerData& d = *m_pData;
    d.m_sBuffer = text;
    d.m_pBytes = reinterpret_cast<const unsigned char*>(d.m_sBuffer.data());
    d.m_iSize = static_cast<int64_t>(d.m_sBuffer.size());
    d.m_iInputKind = InputString;
    d.Advance();
}

void CQorScanner::Close()
{
    m_pData->Release();
    m_pData->Reset();
}

void CQorScanner::Match(int token)
{
    SQorScannerData& d = *m_pData;
    if (d.m_iToken != token) {
        // Built by concatenation so a long token text is never cut.
        throw QorFileError(d.ErrorString("Couldn't match [" + d.m_sToken + "] to [" + GetTokenDesc(token) +
                                         "]\n"));
    }
    d.Advance();
}

void CQorScanner::Match()
{
    m_pData->Advance();
}

bool CQorScanner::TryMatch(int token)
{
    if (m_pData->m_iToken != token)
        return false;
    m_pData->Advance();
    return true;
}

const int& CQorScanner::GetCurrentToken() const
{
    return m_pData->m_iToken;
}

const std::string& CQorScanner::GetTokenBuffer() const
{
    return m_pData->m_sToken;
}

const std::string& CQorScanner::GetLastTokenBuffer() const
{
    return m_pData->m_sLastToken;
}

std::string CQorScanner::GetTokenDesc(int token) const
{
    if (token == -1)
        token = m_pData->m_iToken;
    if (token >= ColonEquals && token <= EofSym)
        return kTokenDescriptions[token - ColonEquals];
    if (token >= 0 && static_cast<size_t>(token) < m_pData->m_vNames.size())
        return m_pData->m_vNames[static_cast<size_t>(token)];
    return "\nERROR:  Unknown token requested by CQorScanner::GetTokenDesc( )\n";
}

namespace {
const char kNotALiteral[] = "Current token must be an Integer or a Float for CQorScanner::GetValue( ).\n";
}

bool CQorScanner::GetValue(int& value) const
{
    if (m_pData->m_iToken != Literal)
        throw QorSystemError(GetErrorString(kNotALiteral));
    // Out-of-range texts are clamped to the int range instead of overflowing.
    long long whole = std::strtoll(m_pData->m_sToken.c_str(), nullptr, 10);
    value = static_cast<int>(std::clamp<long long>(whole, INT_MIN, INT_MAX));
    return true;
}

bool CQorScanner::GetValue(double& value) const
{
    if (m_pData->m_iToken != Literal)
        throw QorSystemError(GetErrorString(kNotALiteral));
    locale_t cLocale = CLocale();
    value = cLocale != static_cast<locale_t>(0) ? strtod_l(m_pData->m_sToken.c_str(), nullptr, cLocale)
                                                : std::strtod(m_pData->m_sToken.c_str(), nullptr);
    return true;
}

bool CQorScanner::GetValue(float& value) const
{
    double wide = 0.0;
    GetValue(wide);
    // Beyond the float range the value becomes an infinity rather than
    // an undefined narrowing.
    if (std::isfinite(wide) && std::fabs(wide) > FLT_MAX)
        value = wide > 0 ? HUGE_VALF : -HUGE_VALF;
    else
        value = static_cast<float>(wide);
    return true;
}

const int& CQorScanner::GetLineNumber() const
{
    return m_pData->m_iLine;
}

std::string CQorScanner::GetFilename() const
{
    return m_pData->m_sFileName;
}

void CQorScanner::SetAcceptStrings(bool accept)
{
    m_pData->m_bAcceptStrings = accept;
}

void CQorScanner::SetCStyleComments(bool cStyle)
{
    m_pData->m_bCStyleComments = cStyle;
}

std::string CQorScanner::GetErrorString(std::string message) const
{
    return m_pData->ErrorString(message);
}

const int& CQorScanner::GetNumCommentSections() const
{
    return m_pData->m_iCommentSections;
}
