// Tokenizer of the parser library: one input (mapped file or private string
// copy) read byte by byte, a small number automaton, comments, strings and
// the error text with the source line and a caret.
#include "QorScanner.h"

#include "QorCLocale.h"
#include "QorNumberText.h"
#include "QorWin32.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// Character classes of the "C" locale, whatever locale the process runs in,
// looked up in one table: the scanner asks them of every byte.
enum ECharFlags : uint8_t { kBlank = 1, kDigit = 2, kLetter = 4, kNameRest = 8 };

struct SCharTable {
    uint8_t flags[256] = {};
    uint8_t numberClass[256] = {}; // classes of the number automaton below
    constexpr SCharTable()
    {
        for (int c = 0; c < 256; ++c) {
            uint8_t f = 0;
            if (c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r')
                f |= kBlank;
            if (c >= '0' && c <= '9')
                f |= kDigit | kNameRest;
            if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                f |= kLetter | kNameRest;
            if (c == '_')
                f |= kNameRest;
            flags[c] = f;
            numberClass[c] = (f & kDigit) ? 0 : c == '.' ? 1 : (c == 'E' || c == 'e') ? 2 : (c == '+' || c == '-') ? 3 : 4;
        }
    }
};

constexpr SCharTable kChars;

// c is a byte or -1 (end of input), which has no class.
inline bool Is(int c, uint8_t flag) { return c >= 0 && (kChars.flags[c] & flag) != 0; }
inline bool IsBlank(int c) { return Is(c, kBlank); }
inline bool IsDigit(int c) { return Is(c, kDigit); }
inline bool IsLetter(int c) { return Is(c, kLetter); }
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
    return c >= 0 ? kChars.numberClass[c] : 4;
}

inline bool IsEndState(int state) { return state == 2 || state == 6 || state == 7 || state == 9; }

struct SKeyword {
    std::string m_sName;
    int32_t m_iId;
};

} // namespace

struct SQorScannerData {
    std::vector<SKeyword> m_vIndex;     // sorted by name
    std::vector<std::string> m_vNames;  // by id
    std::vector<int32_t> m_vKeywordSlots; // hash slots: index into m_vIndex, -1 free
    int32_t m_iInputKind = InputNone;
    int64_t m_iLineStart = 0;
    std::string m_sBuffer;              // private copy of a string input
    // Every token text is a run of input bytes: the texts are kept as
    // ranges and copied out only when asked for. m_Published is the current
    // token's text once its token is complete.
    struct SRange {
        int64_t start = 0, end = 0;
    };
    SRange m_Text, m_LastText, m_RestartText, m_Published;
    mutable std::string m_sToken;
    mutable bool m_bTokenStale = false; // m_sToken not yet copied from m_Published
    mutable std::string m_sLastToken;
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
    bool m_bRestarted = false;

    void Reset();
    void Release();
    // What a copy takes over: the keywords and the two switches, no input.
    void CopySettings(const SQorScannerData& other)
    {
        m_vIndex = other.m_vIndex;
        m_vNames = other.m_vNames;
        m_vKeywordSlots = other.m_vKeywordSlots;
        m_bAcceptStrings = other.m_bAcceptStrings;
        m_bCStyleComments = other.m_bCStyleComments;
    }
    // The hash slots of m_vIndex; equal names keep the first (list order).
    void BuildKeywordSlots();
    // The keyword id of a name whose NameHash is hash, or -1.
    int32_t FindKeyword(const char* name, size_t length, uint32_t hash) const;
    // The token text: the input bytes [start, end).
    void SetText(int64_t start, int64_t end) { m_Text = SRange{start, end}; }
    // The byte read last alone.
    void SetTextToRead() { m_Text = SRange{m_iPos - 1, m_iPos}; }
    // The byte read last joins the text.
    void ExtendText() { m_Text.end = m_iPos; }
    void CopyOut(const SRange& range, std::string& text) const
    {
        const size_t length = range.end > range.start ? size_t(range.end - range.start) : 0;
        const char* bytes = reinterpret_cast<const char*>(m_pBytes) + range.start;
        // Not longer than the text before: overwrite and cut, all inline.
        if (length <= text.size()) {
            if (length > 0)
                std::memcpy(&text[0], bytes, length);
            text.erase(length);
        } else {
            text.assign(bytes, length);
        }
    }
    void PublishText()
    {
        m_Published = m_Text;
        m_bTokenStale = true;
    }
    const std::string& TokenText() const
    {
        if (m_bTokenStale) {
            CopyOut(m_Published, m_sToken);
            m_bTokenStale = false;
        }
        return m_sToken;
    }
    const char* TokenBegin() const { return reinterpret_cast<const char*>(m_pBytes) + m_Published.start; }
    const char* TokenEnd() const { return reinterpret_cast<const char*>(m_pBytes) + m_Published.end; }
    // Where the byte read last ends: the input position, less one unless
    // the read met the end.
    int64_t EndOfRead() const { return m_iCurrent == -1 ? m_iPos : m_iPos - 1; }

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
    // textStart: where the token text begins (a '-' before the number).
    bool ScanNumber(int first, int64_t textStart);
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
            ExtendText();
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
    // The text read so far stays the token text, as callers may look.
    [[noreturn]] void ThrowStringError()
    {
        PublishText();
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
    m_Text = m_LastText = m_RestartText = m_Published = SRange();
    m_sToken.clear();
    m_bTokenStale = false;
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

inline int SQorScannerData::SkipBlanks()
{
    int64_t pos = m_iPos;
    for (;;) {
        if (pos >= m_iSize) {
            m_iPos = pos;
            m_iCurrent = -1;
            m_iToken = CQorScanner::EofSym;
            return -1;
        }
        const int c = m_pBytes[pos++];
        if (c == '\n') {
            m_iPos = pos;
            NewLine();
        } else if ((kChars.flags[c] & kBlank) == 0) {
            m_iPos = pos;
            m_iCurrent = c;
            return c;
        }
    }
}

void SQorScannerData::Advance()
{
    m_bRestarted = false;
    // A blank held as pending (a line end never is, and a number's end
    // often is): it is dropped as the restart below would drop it, its text
    // left behind as the last text.
    if (m_iPending > 0 && m_iPending != '\n' && IsBlank(m_iPending)) {
        m_RestartText = m_Text;
        m_bRestarted = true;
        m_iCurrent = m_iPending;
        m_iPending = 0;
        SetTextToRead();
    }
    for (;;) {
        m_LastText = m_Text;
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
                if (m_bRestarted) {
                    m_Text = m_RestartText;
                    PublishText();
                }
                return;
            }
        }
        // The pending or skipped-to byte is always the one read last.
        SetTextToRead();
        const uint8_t flags = kChars.flags[first];
        bool done;
        if (flags & kLetter) {
            ScanIdentifier();
            done = true;
        } else if ((flags & kDigit) || first == '.') {
            // Always a number or a period.
            done = ScanNumber(first, m_iPos - 1);
        } else if (flags & kBlank) {
            // A blank held as pending (a line end never is): no token
            // starts with it, its text stays the blank alone.
            done = false;
        } else {
            done = ScanToken(first);
        }
        if (done) {
            PublishText();
            return;
        }
        // A blank held as pending: drop it and start over.
        if (!m_bRestarted) {
            m_RestartText = m_LastText;
            m_bRestarted = true;
        }
    }
}

// The end of the input met inside a comment: the end token keeps the text of
// the last real token.
void SQorScannerData::EndInsideComment()
{
    m_iToken = CQorScanner::EofSym;
    m_Text = m_bRestarted ? m_RestartText : m_LastText;
}

int SQorScannerData::LineComment()
{
    CountComment();
    const void* end = std::memchr(m_pBytes + m_iPos, '\n', size_t(m_iSize - m_iPos));
    if (end == nullptr) {
        m_iPos = m_iSize;
        m_iCurrent = -1;
        m_iToken = CQorScanner::EofSym;
        return -1;
    }
    m_iPos = static_cast<const unsigned char*>(end) - m_pBytes + 1;
    m_iCurrent = '\n';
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
                ExtendText();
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
                ExtendText();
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
            const int64_t minusAt = m_iPos - 1;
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
                } else if (ScanNumber(c, minusAt)) {
                } else {
                    m_iToken = S::MinusOp;
                    SetText(minusAt, minusAt + 1);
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
            SetTextToRead();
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
                SetTextToRead();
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
        if (ScanNumber(first, m_iPos - 1))
            return true;
        if (IsBlank(m_iCurrent))
            return false;
        m_iToken = S::UnassignedToken;
        return true;
    }
}

// Runs the number automaton from `first`; false (token text = first alone)
// when no number starts here. The text is the bytes read, taken at once.
inline bool SQorScannerData::ScanNumber(int first, int64_t textStart)
{
    int state = kNumberStates[0][NumberClass(first)];
    int c = first;
    if (!IsEndState(state)) {
        int64_t pos = m_iPos;
        const unsigned char* const bytes = m_pBytes;
        const int64_t size = m_iSize;
        auto digitAt = [&](int64_t at) { return at < size && bytes[at] >= '0' && bytes[at] <= '9'; };
        // Integers and plain decimals straight through; an exponent mark
        // hands over to the automaton in the state the table gives it.
        if (state == 8) {
            while (digitAt(pos))
                ++pos;
            c = pos < size ? bytes[pos++] : -1;
            if (c == '.') {
                c = pos < size ? bytes[pos++] : -1;
                if (c >= '0' && c <= '9') {
                    while (digitAt(pos))
                        ++pos;
                    c = pos < size ? bytes[pos++] : -1;
                    state = kNumberStates[3][NumberClass(c)];
                } else {
                    state = kNumberStates[12][NumberClass(c)];
                }
            } else {
                state = kNumberStates[8][NumberClass(c)];
            }
        }
        while (!IsEndState(state)) {
            // The digit states read on through digits: straight over a run.
            if (kNumberStates[state][0] == state)
                while (pos < m_iSize && m_pBytes[pos] >= '0' && m_pBytes[pos] <= '9')
                    ++pos;
            c = pos < m_iSize ? m_pBytes[pos++] : -1;
            state = kNumberStates[state][NumberClass(c)];
        }
        m_iPos = pos;
        m_iCurrent = c;
    }
    switch (state) {
    case 2:
        // "." (after a '-', "-."): the bytes read but the one that ended it.
        m_iToken = CQorScanner::Period;
        SetText(textStart, EndOfRead());
        m_iPending = c;
        return true;
    case 6:
    case 9:
        m_iToken = CQorScanner::Literal;
        if (IsUnitLetter(c))
            SetText(textStart, m_iPos);
        else {
            SetText(textStart, EndOfRead());
            m_iPending = c;
        }
        return true;
    default:
        // Nothing was read past first.
        SetTextToRead();
        return false;
    }
}

namespace {

const uint32_t kHashStart = 2166136261u;

inline uint32_t HashStep(uint32_t hash, unsigned char c)
{
    return (hash ^ c) * 16777619u;
}

uint32_t NameHash(const char* name, size_t length)
{
    uint32_t hash = kHashStart;
    for (size_t i = 0; i < length; ++i)
        hash = HashStep(hash, static_cast<unsigned char>(name[i]));
    return hash;
}

} // namespace

inline void SQorScannerData::ScanIdentifier()
{
    const int64_t start = m_iPos - 1;
    // The keyword hash is taken on the way.
    uint32_t hash = HashStep(kHashStart, m_pBytes[start]);
    while (m_iPos < m_iSize && (kChars.flags[m_pBytes[m_iPos]] & kNameRest) != 0)
        hash = HashStep(hash, m_pBytes[m_iPos++]);
    const int c = ReadChar();
    SetText(start, EndOfRead());
    HoldUnlessBlank(c);
    const int32_t id = FindKeyword(reinterpret_cast<const char*>(m_pBytes) + m_Text.start,
                                   size_t(m_Text.end - m_Text.start), hash);
    m_iToken = id >= 0 ? id : int32_t(CQorScanner::Id);
}

void SQorScannerData::BuildKeywordSlots()
{
    size_t size = 16;
    while (size < 2 * m_vIndex.size())
        size *= 2;
    m_vKeywordSlots.assign(size, -1);
    for (size_t i = 0; i < m_vIndex.size(); ++i) {
        const std::string& name = m_vIndex[i].m_sName;
        // The sorted index puts equal names together, first in list order.
        if (i > 0 && m_vIndex[i - 1].m_sName == name)
            continue;
        size_t slot = NameHash(name.data(), name.size()) & (size - 1);
        while (m_vKeywordSlots[slot] >= 0)
            slot = (slot + 1) & (size - 1);
        m_vKeywordSlots[slot] = int32_t(i);
    }
}

inline int32_t SQorScannerData::FindKeyword(const char* name, size_t length, uint32_t hash) const
{
    if (m_vIndex.empty())
        return -1;
    const size_t mask = m_vKeywordSlots.size() - 1;
    for (size_t slot = hash & mask; m_vKeywordSlots[slot] >= 0; slot = (slot + 1) & mask) {
        const SKeyword& keyword = m_vIndex[size_t(m_vKeywordSlots[slot])];
        if (keyword.m_sName.size() == length && std::memcmp(keyword.m_sName.data(), name, length) == 0)
            return keyword.m_iId;
    }
    return -1;
}

void SQorScannerData::ScanDoubleQuoted()
{
    const int64_t start = m_iPos;
    int64_t at = start;
    while (at < m_iSize && m_pBytes[at] != '"' && m_pBytes[at] != '\n')
        ++at;
    SetText(start, at);
    if (at == m_iSize) {
        m_iPos = m_iSize;
        m_iCurrent = -1;
        m_iPending = -1;
    } else {
        m_iPos = at + 1;
        m_iCurrent = m_pBytes[at];
        // The token stays the one before.
        if (m_iCurrent == '\n')
            ThrowStringError();
    }
    m_iToken = CQorScanner::StringSym;
}

void SQorScannerData::ScanSingleQuoted()
{
    const int64_t start = m_iPos;
    for (;;) {
        // The text so far: everything after the quote up to the byte read last.
        const int64_t end = m_iPos;
        int c = ReadChar();
        if (c == '\'') {
            SetText(start, end);
            m_iPending = SkipBlanks();
            // The end of the input met while skipping does not end this token.
            m_iToken = CQorScanner::CharString;
            return;
        }
        if (c == 0 || c == -1) {
            SetText(start, end);
            if (c == -1)
                m_iPending = -1;
            m_iToken = CQorScanner::CharString;
            return;
        }
        if (c == '\n') {
            SetText(start, end);
            ThrowStringError();
        }
        if (c == '\\') {
            int n = ReadChar();
            if (n == -1) {
                SetText(start, m_iPos);
                m_iPending = -1;
                m_iToken = CQorScanner::CharString;
                return;
            }
            if (n == '\n') {
                SetText(start, m_iPos - 1);
                ThrowStringError();
            }
        }
    }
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
    d.BuildKeywordSlots();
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
        throw QorFileError(d.ErrorString("Couldn't match [" + d.TokenText() + "] to [" + GetTokenDesc(token) +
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
    return m_pData->TokenText();
}

const std::string& CQorScanner::GetLastTokenBuffer() const
{
    m_pData->CopyOut(m_pData->m_LastText, m_pData->m_sLastToken);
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

// Literal texts are plain decimal numbers: an optional '-', digits with at
// most one point, an optional exponent, perhaps a unit letter after; what
// the quick readers refuse (out of range, no digits) goes the library way.
bool CQorScanner::GetValue(int& value) const
{
    if (m_pData->m_iToken != Literal)
        throw QorSystemError(GetErrorString(kNotALiteral));
    long long whole = 0;
    if (!QorReadInteger(m_pData->TokenBegin(), m_pData->TokenEnd(), whole))
        whole = std::strtoll(m_pData->TokenText().c_str(), nullptr, 10);
    // Out-of-range texts are clamped to the int range instead of overflowing.
    value = static_cast<int>(std::clamp<long long>(whole, INT_MIN, INT_MAX));
    return true;
}

bool CQorScanner::GetValue(double& value) const
{
    if (m_pData->m_iToken != Literal)
        throw QorSystemError(GetErrorString(kNotALiteral));
    if (QorReadDouble(m_pData->TokenBegin(), m_pData->TokenEnd(), value))
        return true;
    // The library reader needs the text closed by a null byte; it reads as
    // in the "C" locale, so a host's decimal comma still reads '2.5' whole.
    value = QorStrtodC(m_pData->TokenText().c_str(), nullptr);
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
