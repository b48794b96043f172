// The MFC value classes: rectangle arithmetic, packed points and CString.
#include "QorMfcValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

::testing::AssertionResult RectIs(const RECT& r, int l, int t, int rr, int b)
{
    // On a mismatch, the message shows the four coordinates the rectangle actually holds.
    if (r.left == l && r.top == t && r.right == rr && r.bottom == b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << r.left << ", " << r.top << ", " << r.right << ", "
                                         << r.bottom << ")";
}

TEST(Rect, IntersectUnionSubtractTable)
{
    struct SCase {
        RECT m_A;
        RECT m_B;
        RECT m_Intersect; // (0,0,0,0) when empty
        RECT m_Union;
        RECT m_Subtract;
    };
    // Each case gives A, B and the expected intersection, union and A minus B. Subtraction takes
    // something off A only when B spans a whole side; otherwise A comes back whole.
    const SCase cases[] = {
        // Overlap in one corner.
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, {0, 0, 10, 10}},
        // Touching edges share no pixel: right and bottom are outside.
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 0, 0}, {0, 0, 20, 10}, {0, 0, 10, 10}},
        // A cut across the whole height shrinks the rectangle from the left.
        {{0, 0, 10, 10}, {-5, -5, 4, 20}, {0, 0, 4, 10}, {-5, -5, 10, 20}, {4, 0, 10, 10}},
        // A cut across the whole width shrinks it from the bottom.
        {{0, 0, 10, 10}, {-1, 6, 11, 12}, {0, 6, 10, 10}, {-1, 0, 11, 12}, {0, 0, 10, 6}},
        // An empty operand adds nothing to a union.
        {{0, 0, 10, 10}, {3, 3, 3, 8}, {0, 0, 0, 0}, {0, 0, 10, 10}, {0, 0, 10, 10}},
        // Covering the whole rectangle leaves nothing.
        {{2, 2, 4, 4}, {0, 0, 10, 10}, {2, 2, 4, 4}, {0, 0, 10, 10}, {0, 0, 0, 0}},
    };
    for (const SCase& c : cases) {
        // Filled with 99s so that a result the call did not write over would show.
        RECT out = {99, 99, 99, 99};
        BOOL hit = IntersectRect(&out, &c.m_A, &c.m_B);
        EXPECT_TRUE(RectIs(out, c.m_Intersect.left, c.m_Intersect.top, c.m_Intersect.right, c.m_Intersect.bottom));
        // Each call's return value must match whether its expected result is non-empty.
        EXPECT_EQ(hit != FALSE, IsRectEmpty(&c.m_Intersect) == FALSE);
        UnionRect(&out, &c.m_A, &c.m_B);
        EXPECT_TRUE(RectIs(out, c.m_Union.left, c.m_Union.top, c.m_Union.right, c.m_Union.bottom));
        BOOL left = SubtractRect(&out, &c.m_A, &c.m_B);
        EXPECT_TRUE(RectIs(out, c.m_Subtract.left, c.m_Subtract.top, c.m_Subtract.right, c.m_Subtract.bottom));
        EXPECT_EQ(left != FALSE, IsRectEmpty(&c.m_Subtract) == FALSE);
    }
}

TEST(Rect, NullRecordsAreRefused)
{
    RECT r = {1, 2, 3, 4};
    EXPECT_FALSE(IntersectRect(nullptr, &r, &r));
    EXPECT_FALSE(UnionRect(&r, nullptr, &r));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
    // A null rectangle counts as empty, while the other calls refuse null.
    EXPECT_TRUE(IsRectEmpty(nullptr));
    EXPECT_FALSE(PtInRect(nullptr, POINT{0, 0}));
}

TEST(Rect, PointsOnTheRightAndBottomEdgeAreOutside)
{
    CRect r(10, 20, 30, 40);
    // Left and top are inside while right and bottom are outside, so (29, 39) is the last point
    // in.
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_TRUE(r.PtInRect(CPoint(29, 39)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 25)));
    EXPECT_FALSE(r.PtInRect(CPoint(15, 40)));
}

TEST(Rect, CornersAreStoredInTheRectangle)
{
    CRect r(1, 2, 3, 4);
    // TopLeft and BottomRight refer into the rectangle itself, so assigning or offsetting them
    // moves its corners: (3, 4) + (10, 10) gives (13, 14).
    r.TopLeft() = CPoint(-5, -6);
    r.BottomRight().Offset(10, 10);
    EXPECT_TRUE(RectIs(r, -5, -6, 13, 14));
    // The size is 13 - (-5) = 18 by 14 - (-6) = 20, and the centre is ((-5 + 13) / 2, (-6 + 14) /
    // 2) = (4, 4).
    EXPECT_EQ(r.Size(), CSize(18, 20));
    EXPECT_EQ(r.CenterPoint(), CPoint(4, 4));
}

TEST(Rect, InflateDeflateMoveAndNormalize)
{
    CRect r(0, 0, 10, 10);
    r.InflateRect(2, 3);
    EXPECT_TRUE(RectIs(r, -2, -3, 12, 13));
    // Each side moves by its own amount. Left + 1, top + 2, right - 3 and bottom - 4 turn (-2, -3,
    // 12, 13) into (-1, -1, 9, 9).
    r.DeflateRect(1, 2, 3, 4);
    EXPECT_TRUE(RectIs(r, -1, -1, 9, 9));
    // Moving keeps the 10 by 10 size.
    r.MoveToXY(100, 200);
    EXPECT_TRUE(RectIs(r, 100, 200, 110, 210));
    CRect flipped(10, 10, 0, 5);
    // Swaps left with right and top with bottom where they are reversed.
    flipped.NormalizeRect();
    EXPECT_TRUE(RectIs(flipped, 0, 5, 10, 10));
    CRect both(0, 0, 4, 4);
    // |= takes the union and &= the intersection: (0, 0, 8, 6) cut by (5, 1, 20, 3) leaves (5, 1,
    // 8, 3).
    both |= CRect(2, 2, 8, 6);
    EXPECT_TRUE(RectIs(both, 0, 0, 8, 6));
    both &= CRect(5, 1, 20, 3);
    EXPECT_TRUE(RectIs(both, 5, 1, 8, 3));
}

TEST(Point, PackedPositionsAreSignedWords)
{
    // A message's position left and above the window arrives as negative words.
    CPoint p(static_cast<DWORD>(MAKELONG(-3, -200)));
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.y, -200);
    // The low word 0x8000 gives x = -32768, and the high word 0x7FFF gives y = 32767.
    CPoint q(static_cast<DWORD>(0x7FFF8000u));
    EXPECT_EQ(q.x, -32768);
    EXPECT_EQ(q.y, 32767);
    // A point minus a point gives a size, and a point plus a size gives a point.
    EXPECT_EQ(CPoint(5, 7) - CPoint(2, 10), CSize(3, -3));
    EXPECT_EQ(CPoint(5, 7) + CSize(1, 1), CPoint(6, 8));
}

TEST(String, PartsClampToTheText)
{
    CString s("abcdef");
    struct SCase {
        CString m_Got;
        const char* m_szWant;
    };
    // Positions and counts are clamped to the text. Mid(4, 10) stops at the end and Mid(-3, 2)
    // starts at 0. A start past the end or a negative count gives empty, and Left or Right beyond
    // the length gives the whole text.
    const SCase cases[] = {
        {s.Mid(2), "cdef"},   {s.Mid(2, 3), "cde"}, {s.Mid(4, 10), "ef"}, {s.Mid(-3, 2), "ab"},
        {s.Mid(9), ""},       {s.Mid(3, -1), ""},   {s.Left(2), "ab"},    {s.Left(99), "abcdef"},
        {s.Left(-1), ""},     {s.Right(2), "ef"},   {s.Right(99), "abcdef"}, {s.Right(0), ""},
        {CString("  x y \t").Trim(), "x y"},
        {CString("xxabxx").TrimLeft('x'), "abxx"},
        {CString("a.b;;").TrimRight(";."), "a.b"},
        {CString("12ab3").SpanIncluding("0123456789"), "12"},
        {CString("name=value").SpanExcluding("=:"), "name"},
    };
    for (const SCase& c : cases)
        EXPECT_STREQ(c.m_Got, c.m_szWant);
    // Index 6, which is the length, and index -1 both give '\0'.
    EXPECT_EQ(s.GetAt(6), '\0');
    EXPECT_EQ(s.GetAt(-1), '\0');
    EXPECT_EQ(s[1], 'b');
}

TEST(String, FindAndReplace)
{
    CString path("C:\\a\\b.tga");
    // In C:\a\b.tga the backslashes are at 2 and 4 and the dot is at 6. A start past the end gives
    // -1, and an empty search text matches at 0.
    EXPECT_EQ(path.ReverseFind('\\'), 4);
    EXPECT_EQ(path.Find('\\'), 2);
    EXPECT_EQ(path.Find('\\', 3), 4);
    EXPECT_EQ(path.Find('\\', 99), -1);
    EXPECT_EQ(path.Find(".tga"), 6);
    EXPECT_EQ(path.Find(""), 0);
    EXPECT_EQ(path.FindOneOf("./"), 6);

    CString text("aaa");
    // Replacements never re-scan what they inserted.
    EXPECT_EQ(text.Replace("a", "aa"), 3);
    EXPECT_STREQ(text, "aaaaaa");
    // An empty search text replaces nothing and returns 0.
    EXPECT_EQ(text.Replace("", "x"), 0);
    EXPECT_EQ(text.Replace('a', 'b'), 6);
    // Remove returns how many characters it took out, here all six.
    EXPECT_EQ(text.Remove('b'), 6);
    EXPECT_TRUE(text.IsEmpty());
    CString edit("held");
    // An insert position past the end appends, giving "held!" of length 5. Inserting "he " at 0
    // gives "he held!" of 8. Delete's count is clamped, so "he" of 2 remains.
    EXPECT_EQ(edit.Insert(99, '!'), 5);
    EXPECT_EQ(edit.Insert(0, "he "), 8);
    EXPECT_EQ(edit.Delete(2, 100), 2);
    EXPECT_STREQ(edit, "he");
}

TEST(String, CompareAndConcatenate)
{
    CString a("Bark");
    // "B" sorts before "b" and the result is exactly -1, while any text compares above null.
    EXPECT_EQ(a.Compare("bark"), -1);
    EXPECT_EQ(a.CompareNoCase("BARK"), 0);
    EXPECT_EQ(a.Compare(nullptr), 1);
    EXPECT_TRUE(a == "Bark");
    EXPECT_TRUE("Bark" == a);
    EXPECT_TRUE(a != CString("bark"));
    // A C string or a char works on either side of +.
    CString joined = "x" + a + '.' + CString("tga");
    EXPECT_STREQ(joined, "xBark.tga");
    // A char with a count repeats the char, null gives empty, and text with a count takes the
    // first count characters.
    EXPECT_STREQ(CString('-', 3), "---");
    EXPECT_STREQ(CString(nullptr), "");
    EXPECT_STREQ(CString("abcdef", 3), "abc");
}

TEST(String, FormatHasNoLengthLimit)
{
    std::string longWord(5000, 'w');
    CString s;
    // 5000 characters plus "=42" give 5003.
    s.Format("%s=%d", longWord.c_str(), 42);
    EXPECT_EQ(s.GetLength(), 5003);
    EXPECT_STREQ(s.Right(3), "=42");
    // AppendFormat adds to the end: 2.25 printed with width 5 and one decimal gives "  2.2".
    s.AppendFormat("%5.1f", 2.25);
    EXPECT_STREQ(s.Right(5), "  2.2");
}

TEST(String, BufferRoundTrip)
{
    CString s("old text");
    // The buffer has room for 260 characters. ReleaseBuffer with no length measures up to the
    // first NUL, here 3.
    char* buffer = s.GetBuffer(260);
    std::strcpy(buffer, "new");
    s.ReleaseBuffer();
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_STREQ(s, "new");

    // A buffer written without a terminator ends at the buffer's size.
    char* full = s.GetBufferSetLength(4);
    // No terminator is written, and the length of 4 set by GetBufferSetLength holds.
    std::memset(full, 'z', 4);
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "zzzz");
    s.GetBuffer(10);
    // An explicit length cuts the text at 2, whatever the buffer holds.
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s, "zz");
}

// Answers only id 7.
bool TestLoader(UINT id, std::string& text)
{
    if (id != 7)
        return false;
    text = "Seven";
    return true;
}

TEST(String, LoadStringGoesThroughTheInstalledLoader)
{
    CString s("keep");
    // The previous loader is kept and put back at the end, so other tests see it unchanged.
    QorStringLoader previous = QorSetStringLoader(nullptr);
    // With no loader installed, loading fails.
    EXPECT_FALSE(s.LoadString(7));
    QorSetStringLoader(&TestLoader);
    // A loader that answers false leaves the text as it was.
    EXPECT_FALSE(s.LoadString(8));
    EXPECT_STREQ(s, "keep");
    EXPECT_TRUE(s.LoadString(7));
    EXPECT_STREQ(s, "Seven");
    QorSetStringLoader(previous);
}

} // namespace
