// The MFC value classes our code passes around without any window system:
// CPoint, CSize and CRect over the Win32 POINT, SIZE and RECT records, the
// rectangle calls of USER on them, and CString, a byte string with MFC's
// operations. Nothing here needs a display.
#ifndef QOR_MFC_VALUES_H
#define QOR_MFC_VALUES_H

#include "QorWin32Gdi.h"

#include <cstdarg>
#include <string>

typedef int16_t SHORT;
typedef uint16_t WORD;
// TCHAR and the T string types are plain char, so every string in this layer is bytes.
typedef char TCHAR;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const char* LPCTSTR;
typedef char* LPTSTR;

// The fields are LONG, in the order x, y, the order CRect's corner casts rely on.
struct POINT {
    LONG x;
    LONG y;
};
// The LP forms are plain pointer aliases for code written against the Win32 names.
typedef POINT* LPPOINT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef SIZE* LPSIZE;

// Each half is cut to 16 bits first, then hi is shifted into the high word: MAKELONG(3, 5) is
// 0x00050003.
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define LOWORD(v) ((WORD)(((DWORD)(v)) & 0xFFFFu))
// Shifts and then masks, so HIWORD(0x0005FFFE) is 5 and LOWORD of it is 0xFFFE.
#define HIWORD(v) ((WORD)((((DWORD)(v)) >> 16) & 0xFFFFu))
// Going through SHORT sign-extends the 16-bit half, so a coordinate left of or above the origin
// comes back negative. A low word of 0xFFFE gives -2, where LOWORD alone gives 65534.
#define GET_X_LPARAM(lp) ((int)(SHORT)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(SHORT)HIWORD(lp))

// Rectangle calls of USER; FALSE for a null record.
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* to, const RECT* from);
BOOL IsRectEmpty(const RECT* rect); // TRUE also for a null record
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
BOOL PtInRect(const RECT* rect, POINT point); // left and top inside, right and bottom outside
// Empty results come back as (0, 0, 0, 0) with FALSE.
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b);
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);
BOOL SubtractRect(RECT* out, const RECT* a, const RECT* b);

class CSize;

// CPoint, CSize and CRect add no fields to the records they derive from, so a pointer to one can
// be passed wherever the Win32 record is expected.
class CPoint : public POINT {
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT point) { x = point.x; y = point.y; }
    CPoint(SIZE size) { x = size.cx; y = size.cy; }
    // A message's packed position: x in the low word, y in the high word, both signed.
    explicit CPoint(DWORD packed)
    {
        // 0x0005FFFE gives x -2 and y 5.
        x = static_cast<SHORT>(LOWORD(packed));
        y = static_cast<SHORT>(HIWORD(packed));
    }

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }
    void SetPoint(int newX, int newY) { x = newX; y = newY; }

    bool operator==(POINT other) const { return x == other.x && y == other.y; }
    bool operator!=(POINT other) const { return !(*this == other); }
    void operator+=(SIZE size) { Offset(size); }
    // Subtraction is an offset by the negated amounts.
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }
    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is a size, as in MFC.
    CSize operator-(POINT point) const;
};

class CSize : public SIZE {
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
    CSize(SIZE size) { cx = size.cx; cy = size.cy; }
    CSize(POINT point) { cx = point.x; cy = point.y; }

    bool operator==(SIZE other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(SIZE other) const { return !(*this == other); }
    void operator+=(SIZE size) { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) { cx -= size.cx; cy -= size.cy; }
    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

// Defined after CSize is complete, since the class body only sees its forward declaration. (5,7)
// minus (2,3) is the size (3,4).
inline CSize CPoint::operator-(POINT point) const { return CSize(x - point.x, y - point.y); }

class CRect : public RECT {
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& rect) { ::CopyRect(this, &rect); }
    CRect(const RECT* rect) { ::CopyRect(this, rect); }
    // From a corner and a size: point (2,3) with size (4,5) gives (2,3,6,8).
    CRect(POINT point, SIZE size)
    {
        left = point.x; top = point.y; right = point.x + size.cx; bottom = point.y + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight)
    {
        left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y;
    }

    // Width and height are plain differences, so they are negative for an inverted rectangle until
    // NormalizeRect.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // The corners as points stored in the rectangle itself, so they can be assigned.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    // These casts rely on left and top, and on right and bottom, lying next to each other in the
    // order x, y, so each pair reads as a POINT.
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division truncates toward zero: (0,0,5,5) centres at (2,2), and (-5,-5,0,0) at
    // (-2,-2).
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // These conversions let a CRect go straight to any call taking RECT* or const RECT*.
    operator RECT*() { return this; }
    operator const RECT*() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Null means all four sides are zero, which is narrower than empty: (5,5,5,5) is empty but not
    // null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(const RECT* rect) const { return ::EqualRect(this, rect); }

    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(const RECT* rect) { ::CopyRect(this, rect); }

    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // Each side of by is the amount for the matching side. A by of (1,2,3,4) moves left out by 1,
    // top by 2, right by 3 and bottom by 4.
    void InflateRect(const RECT* by) { InflateRect(by->left, by->top, by->right, by->bottom); }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(SIZE size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(const RECT* by) { DeflateRect(by->left, by->top, by->right, by->bottom); }
    // Moves each side inward by its own amount; negative amounts grow the rectangle.
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }

    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Width is read before left changes, so the width is kept: (2,0,7,4) moved to x 10 gives
    // (10,0,15,4).
    void MoveToX(int x) { right = Width() + x; left = x; }
    void MoveToY(int y) { bottom = Height() + y; top = y; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
    void NormalizeRect();

    // These write into this rectangle. When the result is empty, it becomes (0,0,0,0) and FALSE
    // comes back.
    BOOL IntersectRect(const RECT* a, const RECT* b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(const RECT* a, const RECT* b) { return ::UnionRect(this, a, b); }
    BOOL SubtractRect(const RECT* a, const RECT* b) { return ::SubtractRect(this, a, b); }

    bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect) != FALSE; }
    bool operator!=(const RECT& rect) const { return !(*this == rect); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    // this is passed as both output and input. That works because the free calls compute into a
    // local before writing. A disjoint rect makes this (0,0,0,0).
    void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
    void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }
    CRect operator+(POINT point) const { CRect r(*this); r.OffsetRect(point); return r; }
    CRect operator-(POINT point) const { CRect r(*this); r.OffsetRect(-point.x, -point.y); return r; }
    // The result starts at zero and stays zero when the intersection is empty.
    CRect operator&(const RECT& rect) const { CRect r; ::IntersectRect(&r, this, &rect); return r; }
    CRect operator|(const RECT& rect) const { CRect r; ::UnionRect(&r, this, &rect); return r; }
};

// A byte string with MFC's operations. Positions and lengths are ints as in
// MFC; positions out of range are clamped, never read past the text.
class CString {
public:
    CString() {}
    CString(const CString& other) = default;
    CString(CString&& other) noexcept = default;
    // A null text makes an empty string instead of being read.
    CString(const char* text) : m_sText(text != nullptr ? text : "") {}
    CString(const char* text, int length);
    // A repeat of 0 or less gives an empty string, and CString('x', 3) is "xxx".
    CString(char ch, int repeat = 1) : m_sText(repeat > 0 ? static_cast<size_t>(repeat) : 0u, ch) {}
    CString(const std::string& text) : m_sText(text) {}

    CString& operator=(const CString& other) = default;
    CString& operator=(CString&& other) noexcept = default;
    CString& operator=(const char* text) { m_sText = text != nullptr ? text : ""; return *this; }
    CString& operator=(char ch) { m_sText.assign(1, ch); return *this; }
    CString& operator=(const std::string& text) { m_sText = text; return *this; }

    int GetLength() const { return static_cast<int>(m_sText.size()); }
    bool IsEmpty() const { return m_sText.empty(); }
    void Empty() { m_sText.clear(); }
    // 0 for a position outside the text.
    char GetAt(int index) const;
    void SetAt(int index, char ch); // ignored outside the text
    // Read-only indexing through GetAt, so an index outside the text gives 0 instead of reading
    // past it.
    char operator[](int index) const { return GetAt(index); }

    // Points into the string's own storage, so it stays valid only until the text is next changed.
    operator const char*() const { return m_sText.c_str(); }
    const char* GetString() const { return m_sText.c_str(); }
    const std::string& str() const { return m_sText; }

    CString& operator+=(const CString& text) { m_sText += text.m_sText; return *this; }
    // A null text appends nothing.
    CString& operator+=(const char* text) { if (text != nullptr) m_sText += text; return *this; }
    CString& operator+=(char ch) { m_sText += ch; return *this; }
    CString& operator+=(const std::string& text) { m_sText += text; return *this; }
    void Append(const char* text, int length);

    // strcmp-like results (-1, 0, 1); a null text compares as "".
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;
    // Collate here is Compare's byte comparison, with no locale order.
    int Collate(const char* text) const { return Compare(text); }
    int CollateNoCase(const char* text) const { return CompareNoCase(text); }

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    // Trims the right side first, then the left; either order gives the same result.
    CString& Trim() { TrimRight(); return TrimLeft(); }
    CString& Trim(const char* set) { TrimRight(set); return TrimLeft(set); }
    CString& TrimLeft(); // white space
    CString& TrimLeft(char ch);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char ch);
    CString& TrimRight(const char* set);

    // Counts of what changed.
    int Replace(char from, char to);
    int Replace(const char* from, const char* to);
    int Remove(char ch);
    int Insert(int index, char ch);        // new length
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);  // new length

    // -1 when not found.
    int Find(char ch, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* set) const;

    // In format(printf, 2, 3), the hidden this is argument 1, so the format is argument 2 and the
    // values start at 3. This lets the compiler check them.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // A writable buffer of at least minLength characters plus the NUL; the
    // text keeps its length until ReleaseBuffer, which takes the text up to
    // the first NUL (newLength -1) or newLength characters.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Loads a string resource through the hook a resource layer installs;
    // FALSE (text unchanged) without one or for an unknown id.
    BOOL LoadString(UINT id);

private:
    // Holds the whole text. It may contain NUL bytes after GetBuffer, while users of c_str stop at
    // the first one.
    std::string m_sText;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);
CString operator+(char a, const CString& b);
// Equality with a null text holds only when the string is empty, since Compare reads null as "".
inline bool operator==(const CString& a, const CString& b) { return a.Compare(b) == 0; }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
// The mirrored forms compare b with a; since only equality is asked, the order does not matter.
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return a.Compare(b) != 0; }
inline bool operator!=(const CString& a, const char* b) { return a.Compare(b) != 0; }
inline bool operator!=(const char* a, const CString& b) { return b.Compare(a) != 0; }
// Ordering is Compare's byte order, defined only between two CStrings.
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }

// The string-resource loader CString::LoadString asks; it fills text and
// returns true when the id is known. Returns the previous loader.
typedef bool (*QorStringLoader)(UINT id, std::string& text);
// Install the loader before the first LoadString that needs resources. The exchange is atomic, and
// it returns the old loader so it can be put back.
QorStringLoader QorSetStringLoader(QorStringLoader loader);

#endif
