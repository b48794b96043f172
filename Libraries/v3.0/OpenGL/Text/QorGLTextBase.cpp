// Font description, colour and alignment shared by the bitmap and polygon
// text; every change of the description marks the display lists for rebuild.
#include "QorGLTextBase.h"

#include "QorWgl.h"

#include <cstring>

namespace {

// SetFontType and GetFontType index this array by EFontType value, from Arial through Symbol.
const char* const g_FaceNames[] = {"Arial", "Courier New", "Times New Roman", "Georgia", "Symbol"};
// The dialog lists screen fonts, starts from the font description, shows effects such as colour
// and underline, and accepts only fonts that exist.
const DWORD g_dwFontDialogFlags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_FORCEFONTEXIST;

// Face names hold at most LF_FACESIZE - 1 characters and their terminator.
void CopyFace(LOGFONTA& font, const std::string& face)
{
    // Zeroing first and then copying at most LF_FACESIZE - 1 bytes keeps a terminator even for
    // long names.
    std::memset(font.lfFaceName, 0, sizeof(font.lfFaceName));
    std::strncpy(font.lfFaceName, face.c_str(), LF_FACESIZE - 1);
}

// Colour components outside 0..1 are clamped before they become dialog bytes.
int ToByte(float component)
{
    // The negated test also sends NaN to 0: 0.5 gives 127, 1.2 gives 255, and -0.1 gives 0.
    if (!(component > 0.0f))
        return 0;
    return component >= 1.0f ? 255 : static_cast<int>(component * 255.0f);
}

std::string FaceOf(const LOGFONTA& font)
{
    // strnlen bounds the read even when the face array has no terminator.
    return std::string(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE));
}

} // namespace

CQorGLTextBase::CQorGLTextBase() : m_nListBase(0), m_hFont(nullptr)
{
    CQorGLTextBase::Reset();
}

// A copy starts with no lists or font handle of its own, so it never shares names or a handle that
// its destructor would delete.
CQorGLTextBase::CQorGLTextBase(const CQorGLTextBase& other) : m_nListBase(0), m_hFont(nullptr)
{
    CopyFrom(other);
}

CQorGLTextBase& CQorGLTextBase::operator=(const CQorGLTextBase& other)
{
    if (this != &other) {
        // The old font is released first; a new handle is made later by SelectNewFont rather than
        // copied.
        DeleteFont();
        CopyFrom(other);
    }
    return *this;
}

CQorGLTextBase::~CQorGLTextBase()
{
    DeleteFont();
}

void CQorGLTextBase::CopyFrom(const CQorGLTextBase& other)
{
    m_bKeepLists = other.m_bKeepLists;
    m_bFontDialogPrepared = other.m_bFontDialogPrepared;
    m_Extents = other.m_Extents;
    m_nAlignType = other.m_nAlignType;
    std::memcpy(m_fColor, other.m_fColor, sizeof(m_fColor));
    m_fHeight = other.m_fHeight;
    m_fWidth = other.m_fWidth;
    m_ChooseFont = other.m_ChooseFont;
    m_LogFont = other.m_LogFont;
    m_sText = other.m_sText;
    // The lists (own or none) are rebuilt from the copied description.
    m_bRebuild = true;
    // Points the dialog at this object's own description rather than at the one it was copied
    // from.
    m_ChooseFont.lpLogFont = &m_LogFont;
}

void CQorGLTextBase::DeleteFont()
{
    if (m_hFont)
        DeleteObject(m_hFont);
    m_hFont = nullptr;
}

HDC CQorGLTextBase::SelectNewFont()
{
    // Lists are made only when none exist, while the font handle is replaced on every call. The
    // font is selected into the current context's DC, which the caller then measures and builds
    // glyphs from.
    if (m_nListBase == 0)
        m_nListBase = glGenLists(CharacterCount);
    DeleteFont();
    m_hFont = CreateFontIndirectA(&m_LogFont);
    HDC dc = wglGetCurrentDC();
    SelectObject(dc, m_hFont);
    return dc;
}

void CQorGLTextBase::Reset()
{
    DeleteFont();
    // The lists are deleted from whichever context is current at the time.
    if (m_nListBase > 0)
        glDeleteLists(m_nListBase, CharacterCount);

    m_sText.clear();
    m_fColor[0] = 1.0f;
    m_fColor[1] = 0.0f;
    m_fColor[2] = 0.0f;
    m_fColor[3] = 1.0f;
    m_bRebuild = true;
    m_bKeepLists = false;
    m_bFontDialogPrepared = false;
    m_nListBase = 0;
    m_nAlignType = BottomLeft;
    m_fHeight = 0.0f;
    m_fWidth = 0.0f;

    std::memset(&m_LogFont, 0, sizeof(m_LogFont));
    // The default is 12 points, which at 96 pixels per inch is a character height of -16.
    m_LogFont.lfHeight = -MulDiv(12, GetDeviceCaps(wglGetCurrentDC(), LOGPIXELSY), 72);
    m_LogFont.lfWeight = FW_NORMAL;
    m_LogFont.lfCharSet = DEFAULT_CHARSET;
    m_LogFont.lfOutPrecision = OUT_TT_PRECIS;
    m_LogFont.lfClipPrecision = 0;
    m_LogFont.lfQuality = PROOF_QUALITY;
    m_LogFont.lfPitchAndFamily = 0;
    CopyFace(m_LogFont, "Arial");

    std::memset(&m_ChooseFont, 0, sizeof(m_ChooseFont));
    m_ChooseFont.Flags = g_dwFontDialogFlags;
}

void CQorGLTextBase::SetColor(float r, float g, float b, float a)
{
    if (r != m_fColor[0] || g != m_fColor[1] || b != m_fColor[2] || a != m_fColor[3]) {
        m_fColor[0] = r;
        m_fColor[1] = g;
        m_fColor[2] = b;
        m_fColor[3] = a;
        m_bRebuild = true;
    }
}

void CQorGLTextBase::SetFontFace(std::string face)
{
    if (face != FaceOf(m_LogFont)) {
        CopyFace(m_LogFont, face);
        m_bRebuild = true;
    }
}

void CQorGLTextBase::SetFontType(EFontType type)
{
    // Values outside the known faces fall back to Arial.
    int index = (type >= Arial && type <= Symbol) ? type : Arial;
    SetFontFace(g_FaceNames[index]);
}

CQorGLTextBase::EFontType CQorGLTextBase::GetFontType() const
{
    std::string face = FaceOf(m_LogFont);
    for (int i = Arial; i <= Symbol; ++i) {
        if (face == g_FaceNames[i])
            return static_cast<EFontType>(i);
    }
    // Returned for any face that is not in the table.
    return OtherFont;
}

void CQorGLTextBase::SetFontWeight(EFontWeight weight)
{
    if (weight < Thin || weight > Heavy)
        return;
    // Weight index n becomes 100 x (n + 1) in the description, so 3 gives 400.
    LONG value = 100 * (static_cast<LONG>(weight) + 1);
    if (value != m_LogFont.lfWeight) {
        m_LogFont.lfWeight = value;
        m_bRebuild = true;
    }
}

CQorGLTextBase::EFontWeight CQorGLTextBase::GetFontWeight() const
{
    LONG weight = m_LogFont.lfWeight;
    // Weights that are not a multiple of 100 in the range 100..800 read back as Heavy.
    if (weight >= 100 && weight <= 800 && weight % 100 == 0)
        return static_cast<EFontWeight>(weight / 100 - 1);
    return Heavy;
}

void CQorGLTextBase::SetItalics(bool italic)
{
    if (italic != (m_LogFont.lfItalic != 0)) {
        m_LogFont.lfItalic = italic ? 1 : 0;
        m_bRebuild = true;
    }
}

void CQorGLTextBase::SetUnderline(bool underline)
{
    if (underline != (m_LogFont.lfUnderline != 0)) {
        m_LogFont.lfUnderline = underline ? 1 : 0;
        m_bRebuild = true;
    }
}

void CQorGLTextBase::SetOrientation(float degrees)
{
    double tenths = static_cast<double>(degrees) * 10.0;
    // Out-of-range angles would not fit the description's integers.
    if (!(tenths > -2147483648.0 && tenths < 2147483647.0))
        return;
    // Angles are stored in tenths of a degree, so 45.5 gives 455. Only lfOrientation is compared,
    // and escapement is set to the same value.
    LONG value = static_cast<LONG>(tenths);
    if (value == m_LogFont.lfOrientation)
        return;
    m_LogFont.lfEscapement = value;
    m_LogFont.lfOrientation = value;
    m_bRebuild = true;
}

void CQorGLTextBase::PopupFontSelector(HWND owner)
{
    if (!m_bFontDialogPrepared) {
        // The first dialog starts from a height of half the DC's vertical pixels per inch and the
        // Arial face, replacing the current size and face.
        m_LogFont.lfHeight = -(GetDeviceCaps(wglGetCurrentDC(), LOGPIXELSY) / 2);
        CopyFace(m_LogFont, "Arial");
        m_ChooseFont.lpLogFont = &m_LogFont;
        m_ChooseFont.lStructSize = sizeof(CHOOSEFONTA);
        m_ChooseFont.hwndOwner = owner;
        m_bFontDialogPrepared = true;
    }
    // The current colour seeds the dialog.
    m_ChooseFont.rgbColors = RGB(ToByte(m_fColor[0]), ToByte(m_fColor[1]), ToByte(m_fColor[2]));
    if (ChooseFontA(&m_ChooseFont))
        QorRedrawFontOwner(owner);
    // The rebuild is marked and the colour read back even when the dialog was cancelled; alpha is
    // left unchanged.
    m_bRebuild = true;
    m_fColor[0] = GetRValue(m_ChooseFont.rgbColors) / 255.0f;
    m_fColor[1] = GetGValue(m_ChooseFont.rgbColors) / 255.0f;
    m_fColor[2] = GetBValue(m_ChooseFont.rgbColors) / 255.0f;
}
