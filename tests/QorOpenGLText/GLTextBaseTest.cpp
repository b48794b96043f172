// The text base: defaults, which changes mark the lists for rebuild, font
// types and weights, copies, the font dialog seam, glPrintf, and the bytes
// that both text kinds keep away from the display lists.
#include "QorBitmapText.h"
#include "QorPolygonText.h"
#include "QorWgl.h"
#include "TestGLContext.h"
#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

// Returns the face name as a std::string, so the tests compare names by their characters rather
// than by pointer.
std::string Face(const CQorGLTextBase& text)
{
    return text.GetLogFont().lfFaceName;
}

} // namespace

// Each expected value is read back through a public getter on a freshly made object, with nothing
// set beforehand.
TEST(GLTextBase, NewObjectHasTheDocumentedDefaults)
{
    CRecordingText text;
    EXPECT_EQ(text.GetColor()[0], 1.0f);
    EXPECT_EQ(text.GetColor()[1], 0.0f);
    EXPECT_EQ(text.GetColor()[2], 0.0f);
    EXPECT_EQ(text.GetColor()[3], 1.0f);
    EXPECT_EQ(text.GetAlignType(), CQorGLTextBase::BottomLeft);
    EXPECT_EQ(Face(text), "Arial");
    EXPECT_EQ(text.GetLogFont().lfWeight, 400);
    EXPECT_EQ(text.GetLogFont().lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(text.GetLogFont().lfOutPrecision, OUT_TT_PRECIS);
    EXPECT_EQ(text.GetLogFont().lfQuality, PROOF_QUALITY);
    // Lists are built lazily, so a new object asks for a rebuild and has no list base until it
    // first draws or measures.
    EXPECT_TRUE(text.NeedsRebuild());
    EXPECT_EQ(text.GetListBase(), 0u);
    // No device context: the height is left to the font mapper's default.
    EXPECT_EQ(text.GetLogFont().lfHeight, 0);

    // The first object was made with no context current, which left its height at 0; this one is
    // made after a context exists.
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    CRecordingText withContext;
    // 12 points at 96 dots per inch gives 12 * 96 / 72 = 16 pixels, stored as a negative height.
    EXPECT_EQ(withContext.GetLogFont().lfHeight, -16) << "12 points at 96 dots per inch";
}

TEST(GLTextBase, OnlyRealChangesMarkTheListsForRebuild)
{
    struct SCase {
        const char* m_pName;
        std::function<void(CRecordingText&)> m_Change;
        bool m_bRebuild;
    } cases[] = {
        {"same colour", [](CRecordingText& t) { t.SetColor(1, 0, 0, 1); }, false},
        {"other alpha", [](CRecordingText& t) { t.SetColor(1, 0, 0, 0.5f); }, true},
        {"same face", [](CRecordingText& t) { t.SetFontFace("Arial"); }, false},
        {"other face", [](CRecordingText& t) { t.SetFontFace("Verdana"); }, true},
        {"type of the face in use", [](CRecordingText& t) { t.SetFontType(CQorGLTextBase::Arial); }, false},
        {"type 7 is Arial", [](CRecordingText& t) { t.SetFontType(static_cast<CQorGLTextBase::EFontType>(7)); }, false},
        {"other type", [](CRecordingText& t) { t.SetFontType(CQorGLTextBase::Georgia); }, true},
        {"same weight", [](CRecordingText& t) { t.SetFontWeight(CQorGLTextBase::Normal); }, false},
        {"weight 6", [](CRecordingText& t) { t.SetFontWeight(CQorGLTextBase::Bold); }, true},
        {"weight out of range", [](CRecordingText& t) { t.SetFontWeight(static_cast<CQorGLTextBase::EFontWeight>(9)); }, false},
        {"italics off again", [](CRecordingText& t) { t.SetItalics(false); }, false},
        {"italics", [](CRecordingText& t) { t.SetItalics(true); }, true},
        {"underline", [](CRecordingText& t) { t.SetUnderline(true); }, true},
        {"orientation 0", [](CRecordingText& t) { t.SetOrientation(0.04f); }, false},
        {"orientation 45", [](CRecordingText& t) { t.SetOrientation(45); }, true},
        {"align type", [](CRecordingText& t) { t.SetAlignType(CQorGLTextBase::TopRight); }, false},
    };
    // Each case gets a new object with the rebuild flag cleared, so only that one change can set
    // it. For example, orientation 0.04 degrees is 0.4 tenths, which stores as the same 0 as
    // before and asks for no rebuild. Weight 9 is past the range and is dropped.
    for (const SCase& c : cases) {
        CRecordingText text;
        text.ClearRebuild();
        c.m_Change(text);
        EXPECT_EQ(text.NeedsRebuild(), c.m_bRebuild) << c.m_pName;
    }
}

TEST(GLTextBase, FontTypesWeightsAndOrientationReadBack)
{
    CRecordingText text;
    const char* faces[] = {"Arial", "Courier New", "Times New Roman", "Georgia", "Symbol"};
    // Font types 0 to 4 map to the faces in order, and each one reads back as the same type.
    for (int type = 0; type <= 4; ++type) {
        text.SetFontType(static_cast<CQorGLTextBase::EFontType>(type));
        EXPECT_EQ(Face(text), faces[type]);
        EXPECT_EQ(text.GetFontType(), type);
    }
    text.SetFontFace("Verdana");
    EXPECT_EQ(text.GetFontType(), CQorGLTextBase::OtherFont);
    // lfFaceName holds 32 chars including the terminator, so a 40-character face keeps only 31.
    text.SetFontFace(std::string(40, 'x'));
    EXPECT_EQ(Face(text), std::string(31, 'x')) << "faces are cut to 31 characters";

    // Weight step w becomes lfWeight 100 * (w + 1); for example, step 6 gives 700.
    for (int weight = 0; weight <= 8; ++weight) {
        text.SetFontWeight(static_cast<CQorGLTextBase::EFontWeight>(weight));
        EXPECT_EQ(text.GetLogFont().lfWeight, 100 * (weight + 1));
        EXPECT_EQ(text.GetFontWeight(), weight);
    }

    // The orientation is given in degrees and stored in tenths in both escapement and orientation,
    // so 45 becomes 450.
    text.ClearRebuild();
    text.SetOrientation(45);
    EXPECT_EQ(text.GetLogFont().lfEscapement, 450);
    EXPECT_EQ(text.GetLogFont().lfOrientation, 450);
    text.ClearRebuild();
    text.SetOrientation(45);
    EXPECT_FALSE(text.NeedsRebuild());
    // 1e30 degrees times ten does not fit the field, so the old 450 must stay.
    text.SetOrientation(1e30f); // does not fit: ignored rather than overflowing
    EXPECT_EQ(text.GetLogFont().lfOrientation, 450);
}

TEST(GLTextBase, CopiesNeverTakeTheListsOver)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    CQorPolygonText first;
    first.SetFontFace("Times New Roman");
    first.SetColor(0, 1, 0, 1);
    // Measuring builds the lists, so the original has a list base and a cleared flag before it is
    // copied.
    first.GetExtents("abc");
    ASSERT_NE(first.GetListBase(), 0u);
    ASSERT_FALSE(first.NeedsRebuild());

    // The copy takes the description, the colour and the last text, but gets no list base, so it
    // builds its own on first use.
    CQorPolygonText copy(first);
    EXPECT_EQ(copy.GetListBase(), 0u);
    EXPECT_TRUE(copy.NeedsRebuild());
    EXPECT_EQ(Face(copy), "Times New Roman");
    EXPECT_EQ(copy.GetColor()[1], 1.0f);
    EXPECT_EQ(copy.GetText(), "abc");

    CQorPolygonText other;
    other.GetExtents("x");
    GLuint ownBase = other.GetListBase();
    ASSERT_NE(ownBase, 0u);
    // Assignment copies the description but keeps the target's list base and marks it for rebuild,
    // so its old lists are refilled in place.
    other = first;
    EXPECT_EQ(other.GetListBase(), ownBase) << "an assigned object keeps its own lists";
    EXPECT_TRUE(other.NeedsRebuild());
    EXPECT_EQ(Face(other), "Times New Roman");
    // Rebuilding in place reaches the copied description.
    other.GetExtents("abc");
    EXPECT_FLOAT_EQ(other.GetMeasuredWidth(), first.GetMeasuredWidth());
}

namespace {

HWND g_hRedrawn = nullptr;
// Records the owner the text asks to redraw, so a test can tell whether a redraw happened and for
// which owner.
void RecordRedraw(HWND owner)
{
    g_hRedrawn = owner;
}

LOGFONTA g_Seen;
// Saves the log font the dialog was opened with, then returns FALSE, which the text treats as a
// cancel.
BOOL CancelDialog(CHOOSEFONTA* record)
{
    g_Seen = *record->lpLogFont;
    return FALSE;
}

// Writes Georgia, weight 650 and a pure blue colour into the record and confirms it.
BOOL ChooseGeorgia650(CHOOSEFONTA* record)
{
    std::strcpy(record->lpLogFont->lfFaceName, "Georgia");
    record->lpLogFont->lfWeight = 650;
    record->rgbColors = RGB(0, 0, 255);
    return TRUE;
}

// Installs a chooser and the redraw recorder for one test. The destructor puts back the hooks the
// setters returned, so later tests see the earlier ones.
struct SChooserScope {
    explicit SChooserScope(QorChooseFontFunction chooser)
        : m_pOld(QorSetFontChooser(chooser)), m_pOldRedraw(QorSetFontOwnerRedraw(RecordRedraw))
    {
    }
    ~SChooserScope()
    {
        QorSetFontChooser(m_pOld);
        QorSetFontOwnerRedraw(m_pOldRedraw);
    }
    QorChooseFontFunction m_pOld;
    QorRedrawOwnerFunction m_pOldRedraw;
};

} // namespace

TEST(GLTextBase, CancelledFontDialogStillRebuildsAndQuantisesTheColour)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    SChooserScope scope(CancelDialog);
    g_hRedrawn = nullptr;
    CRecordingText text;
    text.SetFontFace("Verdana");
    text.SetColor(0.3f, 0.5f, 1.0f, 0.25f);
    text.ClearRebuild();
    // The address only serves as a distinct non-null handle that the recorder can compare; it is
    // never used as a window here.
    HWND owner = reinterpret_cast<HWND>(&text);
    text.PopupFontSelector(owner);
    // The first dialog always opens on Arial at 36 points (48 pixels at 96 dpi).
    EXPECT_EQ(std::string(g_Seen.lfFaceName), "Arial");
    EXPECT_EQ(g_Seen.lfHeight, -48);
    EXPECT_TRUE(text.NeedsRebuild());
    EXPECT_EQ(g_hRedrawn, nullptr) << "a cancelled dialog does not redraw its owner";
    // Colours pass through bytes: 0.3 * 255 = 76.5 stores as 76 and 0.5 * 255 = 127.5 as 127,
    // while 1.0 stays 255.
    EXPECT_FLOAT_EQ(text.GetColor()[0], 76.0f / 255.0f);
    EXPECT_FLOAT_EQ(text.GetColor()[1], 127.0f / 255.0f);
    EXPECT_FLOAT_EQ(text.GetColor()[2], 1.0f);
    EXPECT_FLOAT_EQ(text.GetColor()[3], 0.25f) << "alpha is not the dialog's";
}

TEST(GLTextBase, ConfirmedFontDialogWritesTheDescription)
{
    SChooserScope scope(ChooseGeorgia650);
    g_hRedrawn = nullptr;
    CRecordingText text;
    HWND owner = reinterpret_cast<HWND>(&text);
    text.PopupFontSelector(owner);
    EXPECT_EQ(g_hRedrawn, owner);
    EXPECT_EQ(text.GetFontType(), CQorGLTextBase::Georgia);
    // 650 lies between two whole steps, and the test expects it to read back as Heavy.
    EXPECT_EQ(text.GetFontWeight(), CQorGLTextBase::Heavy) << "650 is no whole step";
    EXPECT_FLOAT_EQ(text.GetColor()[0], 0.0f);
    EXPECT_FLOAT_EQ(text.GetColor()[2], 1.0f);

    // Without a window layer the dialog is a cancel.
    QorSetFontChooser(nullptr);
    text.SetFontType(CQorGLTextBase::Arial);
    text.PopupFontSelector(owner);
    EXPECT_EQ(text.GetFontType(), CQorGLTextBase::Arial);
}

TEST(GLPrintf, FormatsIntoTheDrawOfAnyTextObject)
{
    CRecordingText text;
    // The three overloads place the text at (x, y, z), at the origin, or at (x, y) with z 0.
    glPrintf(text, 1.5f, 2.5f, 3.5f, "%d-%s", 7, "x");
    EXPECT_EQ(text.m_sDrawn, "7-x");
    EXPECT_EQ(text.m_fX, 1.5f);
    EXPECT_EQ(text.m_fY, 2.5f);
    EXPECT_EQ(text.m_fZ, 3.5f);

    glPrintf(text, "%.2f", 0.125);
    EXPECT_EQ(text.m_sDrawn, "0.12");
    EXPECT_EQ(text.m_fX, 0.0f);
    EXPECT_EQ(text.m_fZ, 0.0f);

    glPrintf(text, 10, 20, "%c", 'q');
    EXPECT_EQ(text.m_sDrawn, "q");
    EXPECT_EQ(text.m_fX, 10.0f);
    EXPECT_EQ(text.m_fY, 20.0f);
    EXPECT_EQ(text.m_fZ, 0.0f);

    // Longer output is cut at 511 characters, never written past the buffer.
    std::string long1000(1000, 'L');
    // Two 1000-character arguments make 2000 characters; a 512-byte buffer keeps 511 of them plus
    // the terminator.
    glPrintf(text, "%s%s", long1000.c_str(), long1000.c_str());
    EXPECT_EQ(text.m_sDrawn, std::string(511, 'L'));
    // Each of the four glPrintf calls above drew once.
    EXPECT_EQ(text.m_nDraws, 4);
}

TEST(GlyphText, CharactersWithoutGlyphsCallNoOtherList)
{
    CTestGLContext ctx(120, 60);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    struct SCase {
        const char* m_pName;
        std::function<std::unique_ptr<CQorGLTextBase>()> m_Make;
        // Polygon text measures up to the first byte without a glyph, so
        // there the other bytes follow the glyphs.
        std::string m_sMixed;
    } cases[] = {
        {"bitmap text", [] { return std::unique_ptr<CQorGLTextBase>(new CQorBitmapText()); },
         std::string("H\x01\ni\x7f\xc8\xff", 7)},
        {"polygon text", [] { return std::unique_ptr<CQorGLTextBase>(new CQorPolygonText()); },
         std::string("Hi\x01\n\x7f\xc8\xff", 7)},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        std::unique_ptr<CQorGLTextBase> text = c.m_Make();
        text->SetColor(1, 1, 1, 1);
        PixelView(120, 60);
        text->Draw("Hi", 10.0f, 20.0f, 0.0f);
        SLitBox plain = ReadLitBox(120, 60);
        ASSERT_FALSE(plain.Empty());
        // The plain "Hi" draw and its extents are the baseline that the mixed string must match
        // exactly.
        const CRegion plainBox = text->GetExtents();

        // Lists where a control byte and a byte above 126 would land: each
        // fills the whole view, so calling one shows at once.
        GLuint base = text->GetListBase();
        // The test places byte c's list at base - 32 + c and fills each chosen list with a
        // view-wide rectangle. If any of these bytes were sent to its list, the lit count would
        // jump to the whole view.
        for (unsigned code : {1u, 10u, 127u, 200u, 255u}) {
            glNewList(base - 32 + code, GL_COMPILE);
            glRecti(0, 0, 120, 60);
            glEndList();
        }
        PixelView(120, 60);
        text->Draw(c.m_sMixed, 10.0f, 20.0f, 0.0f);
        SLitBox mixed = ReadLitBox(120, 60);
        // Equal pixel counts and x range show the extra bytes neither drew nor moved the later
        // glyphs.
        EXPECT_EQ(mixed.m_nCount, plain.m_nCount);
        EXPECT_EQ(mixed.m_nMinX, plain.m_nMinX);
        EXPECT_EQ(mixed.m_nMaxX, plain.m_nMaxX);
        // They add nothing to the measured size either.
        EXPECT_EQ(text->GetExtents().m_vMax.x, plainBox.m_vMax.x);
        EXPECT_EQ(text->GetExtents().m_vMax.y, plainBox.m_vMax.y);
    }
}
