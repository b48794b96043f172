// The rectangle calls and CString's operations; see QorMfcValues.h.
#include "QorMfcValues.h"

#include "QorStrings.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Hook that LoadString asks for string resources. It stays null until a resource layer installs
// one through QorSetStringLoader.
std::atomic<QorStringLoader> g_StringLoader{nullptr};

// A rectangle is empty when its width or height is zero or negative: (0, 0, 0, 5) and (5, 0, 2, 5)
// are both empty.
bool IsEmptyRect(const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; }

// Folds strcmp-style results to -1, 0 or 1, since strcmp may return any value of the right sign.
int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// NUL is never in a set, because strchr would otherwise match the set's own terminator for '\0'. A
// null set matches nothing.
bool InSet(char ch, const char* set) { return set != nullptr && ch != '\0' && std::strchr(set, ch) != nullptr; }

// Passes the byte as unsigned char, since isspace is undefined for negative values other than EOF.
bool IsBlank(char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; }

// Clamps a position into 0..size.
size_t ClampPos(int pos, size_t size)
{
    // -3 gives 0, and 10 with size 4 gives 4, so each position it returns is a valid substr start.
    if (pos <= 0)
        return 0;
    return std::min(static_cast<size_t>(pos), size);
}

} // namespace

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr)
        return FALSE;
    rect->left = left;
    rect->top = top;
    rect->right = right;
    rect->bottom = bottom;
    return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(RECT* to, const RECT* from)
{
    if (to == nullptr || from == nullptr)
        return FALSE;
    *to = *from;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) { return rect == nullptr || IsEmptyRect(*rect) ? TRUE : FALSE; }

BOOL EqualRect(const RECT* a, const RECT* b)
{
    if (a == nullptr || b == nullptr)
        return FALSE;
    return a->left == b->left && a->top == b->top && a->right == b->right && a->bottom == b->bottom;
}

BOOL OffsetRect(RECT* rect, int dx, int dy)
{
    if (rect == nullptr)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL InflateRect(RECT* rect, int dx, int dy)
{
    if (rect == nullptr)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT point)
{
    if (rect == nullptr)
        return FALSE;
    return point.x >= rect->left && point.x < rect->right && point.y >= rect->top && point.y < rect->bottom;
}

BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b)
{
    if (out == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    // r is built in a local before out is written, so out may be the same record as a or b, which
    // CRect's &= needs. (0,0,10,10) and (5,5,20,20) give (5,5,10,10). (0,0,5,5) and (5,0,10,5)
    // only touch, so they give zero width and come back empty with FALSE.
    RECT r = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
    if (IsEmptyRect(r)) {
        SetRectEmpty(out);
        return FALSE;
    }
    *out = r;
    return TRUE;
}

BOOL UnionRect(RECT* out, const RECT* a, const RECT* b)
{
    if (out == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    // An empty rectangle adds nothing to the union.
    bool emptyA = IsEmptyRect(*a);
    bool emptyB = IsEmptyRect(*b);
    if (emptyA && emptyB) {
        SetRectEmpty(out);
        return FALSE;
    }
    if (emptyA) {
        *out = *b;
        return TRUE;
    }
    if (emptyB) {
        *out = *a;
        return TRUE;
    }
    // (0,0,2,2) and (5,5,6,6) give (0,0,6,6), which also covers the gap between them.
    RECT r = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
              std::max(a->bottom, b->bottom)};
    *out = r;
    return TRUE;
}

BOOL SubtractRect(RECT* out, const RECT* a, const RECT* b)
{
    if (out == nullptr || a == nullptr || b == nullptr)
        return FALSE;
    // Works on a copy, so out may be a itself. a (0,0,10,10) minus b (0,0,4,10) cuts the whole
    // left side and gives (4,0,10,10). A b of (3,3,5,5) cuts no whole side, so a comes back
    // unchanged with TRUE. A b covering all of a leaves r.left equal to r.right, so the result is
    // empty and FALSE.
    RECT r = *a;
    RECT cut;
    // Only a cut that spans a whole side of the rectangle shrinks it.
    if (IntersectRect(&cut, a, b) != FALSE) {
        if (cut.top == r.top && cut.bottom == r.bottom) {
            if (cut.left == r.left)
                r.left = cut.right;
            else if (cut.right == r.right)
                r.right = cut.left;
        } else if (cut.left == r.left && cut.right == r.right) {
            if (cut.top == r.top)
                r.top = cut.bottom;
            else if (cut.bottom == r.bottom)
                r.bottom = cut.top;
        }
    }
    if (IsEmptyRect(r)) {
        SetRectEmpty(out);
        return FALSE;
    }
    *out = r;
    return TRUE;
}

void CRect::NormalizeRect()
{
    // Swaps each pair on its own, so (10,0,2,5) becomes (2,0,10,5).
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

CString::CString(const char* text, int length)
{
    // strnlen stops at an earlier NUL, so ("ab\0cd", 5) gives "ab". A null text, or a length of 0
    // or less, gives an empty string.
    if (text != nullptr && length > 0)
        m_sText.assign(text, strnlen(text, static_cast<size_t>(length)));
}

char CString::GetAt(int index) const
{
    // The cast to size_t comes after the negative check, so a negative index never wraps to a huge
    // one.
    if (index < 0 || static_cast<size_t>(index) >= m_sText.size())
        return '\0';
    return m_sText[static_cast<size_t>(index)];
}

void CString::SetAt(int index, char ch)
{
    if (index >= 0 && static_cast<size_t>(index) < m_sText.size())
        m_sText[static_cast<size_t>(index)] = ch;
}

void CString::Append(const char* text, int length)
{
    if (text != nullptr && length > 0)
        m_sText.append(text, strnlen(text, static_cast<size_t>(length)));
}

int CString::Compare(const char* text) const
{
    // A null text is treated as "" instead of being passed to strcmp.
    return Sign(std::strcmp(m_sText.c_str(), text != nullptr ? text : ""));
}

int CString::CompareNoCase(const char* text) const
{
    return Sign(QorCompareCaseless(m_sText.c_str(), text != nullptr ? text : ""));
}

CString CString::Mid(int first) const
{
    // Mid(2) on "abcdef" gives "cdef", and a start past the end gives "".
    size_t start = ClampPos(first, m_sText.size());
    return CString(m_sText.substr(start));
}

CString CString::Mid(int first, int count) const
{
    size_t start = ClampPos(first, m_sText.size());
    // The count is clamped to what remains after start. "abcdef".Mid(2, 10) gives "cdef", Mid(-1,
    // 2) gives "ab", and a negative count gives "".
    size_t length = ClampPos(count, m_sText.size() - start);
    return CString(m_sText.substr(start, length));
}

CString CString::Left(int count) const { return CString(m_sText.substr(0, ClampPos(count, m_sText.size()))); }

CString CString::Right(int count) const
{
    size_t length = ClampPos(count, m_sText.size());
    // Takes the last length characters: Right(2) of "abc" gives "bc", and Right(10) gives the
    // whole text.
    return CString(m_sText.substr(m_sText.size() - length));
}

CString CString::SpanIncluding(const char* set) const
{
    size_t n = 0;
    // Longest prefix made only of set characters: "123abc".SpanIncluding("0123456789") gives
    // "123". A null set gives "".
    while (n < m_sText.size() && InSet(m_sText[n], set))
        ++n;
    return CString(m_sText.substr(0, n));
}

CString CString::SpanExcluding(const char* set) const
{
    size_t n = 0;
    // Longest prefix with no set character: "key=value".SpanExcluding("=") gives "key". A null set
    // gives the whole text.
    while (n < m_sText.size() && !InSet(m_sText[n], set))
        ++n;
    return CString(m_sText.substr(0, n));
}

CString& CString::MakeUpper()
{
    for (char& ch : m_sText)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& ch : m_sText)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_sText.begin(), m_sText.end());
    return *this;
}

CString& CString::TrimLeft()
{
    size_t n = 0;
    while (n < m_sText.size() && IsBlank(m_sText[n]))
        ++n;
    m_sText.erase(0, n);
    return *this;
}

CString& CString::TrimLeft(char ch)
{
    // A one-character set. For '\0' nothing is trimmed, since InSet never matches NUL.
    char set[2] = {ch, '\0'};
    return TrimLeft(set);
}

CString& CString::TrimLeft(const char* set)
{
    size_t n = 0;
    while (n < m_sText.size() && InSet(m_sText[n], set))
        ++n;
    m_sText.erase(0, n);
    return *this;
}

CString& CString::TrimRight()
{
    while (!m_sText.empty() && IsBlank(m_sText.back()))
        m_sText.pop_back();
    return *this;
}

CString& CString::TrimRight(char ch)
{
    char set[2] = {ch, '\0'};
    return TrimRight(set);
}

CString& CString::TrimRight(const char* set)
{
    while (!m_sText.empty() && InSet(m_sText.back(), set))
        m_sText.pop_back();
    return *this;
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (char& ch : m_sText)
        if (ch == from) {
            ch = to;
            ++count;
        }
    return count;
}

int CString::Replace(const char* from, const char* to)
{
    // A null or empty pattern would match everywhere, so it changes nothing and returns 0.
    if (from == nullptr || from[0] == '\0')
        return 0;
    const std::string pattern(from);
    const std::string replacement(to != nullptr ? to : "");
    std::string result;
    int count = 0;
    size_t pos = 0;
    // Matches are found left to right without overlap, and the result is built in a second string,
    // so a replacement is never searched again. "aaa" with "aa" replaced by "b" gives "ba" and 1;
    // "a" replaced by "aa" on "a" gives "aa" and 1.
    for (;;) {
        size_t hit = m_sText.find(pattern, pos);
        if (hit == std::string::npos)
            break;
        result.append(m_sText, pos, hit - pos);
        result += replacement;
        pos = hit + pattern.size();
        ++count;
    }
    result.append(m_sText, pos, std::string::npos);
    m_sText.swap(result);
    return count;
}

int CString::Remove(char ch)
{
    size_t before = m_sText.size();
    // The count of removed bytes is the drop in length.
    m_sText.erase(std::remove(m_sText.begin(), m_sText.end(), ch), m_sText.end());
    return static_cast<int>(before - m_sText.size());
}

int CString::Insert(int index, char ch)
{
    // An index past the end appends and a negative one prepends: Insert(99, 'x') on "ab" gives
    // "abx" and returns 3.
    m_sText.insert(ClampPos(index, m_sText.size()), 1, ch);
    return GetLength();
}

int CString::Insert(int index, const char* text)
{
    if (text != nullptr)
        m_sText.insert(ClampPos(index, m_sText.size()), text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // An index outside the text changes nothing. A count past the end stops at the end, as
    // std::string::erase does, so Delete(1, 99) on "abc" leaves "a".
    if (index >= 0 && count > 0 && static_cast<size_t>(index) < m_sText.size())
        m_sText.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

int CString::Find(char ch, int start) const
{
    // A start at or past the end finds nothing.
    if (start < 0 || static_cast<size_t>(start) >= m_sText.size())
        return -1;
    size_t hit = m_sText.find(ch, static_cast<size_t>(start));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::Find(const char* text, int start) const
{
    // Unlike the character search, a start equal to the length is allowed, so an empty text is
    // found there: "abc".Find("", 3) gives 3.
    if (text == nullptr || start < 0 || static_cast<size_t>(start) > m_sText.size())
        return -1;
    size_t hit = m_sText.find(text, static_cast<size_t>(start));
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::ReverseFind(char ch) const
{
    size_t hit = m_sText.rfind(ch);
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

int CString::FindOneOf(const char* set) const
{
    if (set == nullptr)
        return -1;
    size_t hit = m_sText.find_first_of(set);
    return hit == std::string::npos ? -1 : static_cast<int>(hit);
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::FormatV(const char* format, va_list args)
{
    m_sText.clear();
    if (format == nullptr)
        return;
    va_list copy;
    va_copy(copy, args);
    // The first call only measures. It runs on a copy because one pass uses up a va_list. With
    // "%d" and 42 it measures 2; the buffer holds 3 to leave room for the NUL, and the resize
    // leaves "42". A format error or empty output leaves the text empty.
    int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (needed <= 0)
        return;
    std::string text(static_cast<size_t>(needed) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
    m_sText.swap(text);
}

void CString::AppendFormat(const char* format, ...)
{
    // Formats into a separate string because FormatV clears its own text first. This keeps the
    // existing text and appends the result.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_sText += tail.m_sText;
}

char* CString::GetBuffer(int minLength)
{
    // Grows the text to minLength characters, padded with NULs, and never shrinks it. GetLength
    // reports the padded length until ReleaseBuffer cuts it back.
    if (minLength > 0 && static_cast<size_t>(minLength) > m_sText.size())
        m_sText.resize(static_cast<size_t>(minLength), '\0');
    return &m_sText[0];
}

char* CString::GetBufferSetLength(int length)
{
    // Sets the length exactly, padding with NULs or cutting, and a negative length gives an empty
    // text.
    m_sText.resize(length > 0 ? static_cast<size_t>(length) : 0u, '\0');
    return &m_sText[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // The caller may have written a shorter text; never read past the buffer.
    size_t length = newLength < 0 ? strnlen(m_sText.c_str(), m_sText.size())
                                  : std::min(static_cast<size_t>(newLength), m_sText.size());
    // After GetBuffer(5) and writing "ab", the text is "ab" followed by three NULs. -1 keeps 2
    // characters, and a newLength beyond the size is clamped to it.
    m_sText.resize(length);
}

BOOL CString::LoadString(UINT id)
{
    QorStringLoader loader = g_StringLoader.load();
    std::string text;
    // The text is swapped in only on success, so a missing loader or an unknown id leaves the old
    // text.
    if (loader == nullptr || !loader(id, text))
        return FALSE;
    m_sText.swap(text);
    return TRUE;
}

// Returns the loader it replaced; null removes the hook and makes every later LoadString fail.
QorStringLoader QorSetStringLoader(QorStringLoader loader) { return g_StringLoader.exchange(loader); }

CString operator+(const CString& a, const CString& b)
{
    // Each overload copies the left side and appends the right, so neither operand changes.
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, const char* b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(char a, const CString& b)
{
    // A char on the left becomes a one-character string before b is appended.
    CString result(a);
    result += b;
    return result;
}
