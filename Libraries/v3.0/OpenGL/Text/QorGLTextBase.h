// Base of the OpenGL text renderers: a Windows font description, colour,
// alignment, the last text and its box, and 95 display lists (characters
// 32 to 126) that a derived class builds from the font.
#ifndef QOR_GL_TEXT_BASE_H
#define QOR_GL_TEXT_BASE_H

#include "QorVector.h"
#include "QorWin32Gdi.h"

#include <GL/gl.h>

#include <string>

class CQorGLTextBase {
public:
    // Column = value % 3 (left, centre, right at the position); row = value / 3
    // (top, middle, baseline, bottom at the position).
    enum EAlignType : int {
        TopLeft = 0, TopCenter, TopRight,
        MiddleLeft, MiddleCenter, MiddleRight,
        BaselineLeft, BaselineCenter, BaselineRight,
        BottomLeft, BottomCenter, BottomRight
    };
    enum EFontType : int { Arial = 0, CourierNew, TimesNewRoman, Georgia, Symbol, OtherFont };
    // Weight = 100 x (value + 1).
    enum EFontWeight : int { Thin = 0, ExtraLight, Light, Normal, Medium, SemiBold, Bold, ExtraBold, Heavy };

    // The first and number of the printable characters that have lists.
    static const int FirstCharacter = 32;
    static const int CharacterCount = 95;

    CQorGLTextBase();
    // Copies never take the font object or the display lists over.
    CQorGLTextBase(const CQorGLTextBase& other);
    CQorGLTextBase& operator=(const CQorGLTextBase& other);
    virtual ~CQorGLTextBase();

    virtual void Draw(std::string text, float x, float y, float z) = 0;
    virtual const CRegion& GetExtents() = 0;
    virtual const CRegion& GetExtents(std::string text) = 0;
    virtual void Init() = 0;
    virtual void Reset() = 0;

    void SetAlignType(EAlignType align) { m_nAlignType = align; }
    const EAlignType& GetAlignType() const { return m_nAlignType; }
    void SetColor(float r, float g, float b, float a);
    void SetFontFace(std::string face);
    void SetFontType(EFontType type);
    EFontType GetFontType() const;
    void SetFontWeight(EFontWeight weight);
    EFontWeight GetFontWeight() const;
    void SetItalics(bool italic);
    bool IsItalics() const { return m_LogFont.lfItalic != 0; }
    void SetUnderline(bool underline);
    void SetOrientation(float degrees);
    void SetDontDeleteListsOnClose() { m_bKeepLists = true; }
    void PopupFontSelector(HWND owner);

    // Read access for callers and tests.
    bool NeedsRebuild() const { return m_bRebuild; }
    GLuint GetListBase() const { return m_nListBase; }
    const float* GetColor() const { return m_fColor; }
    const LOGFONTA& GetLogFont() const { return m_LogFont; }
    const std::string& GetText() const { return m_sText; }

protected:
    bool m_bRebuild;
    bool m_bKeepLists;
    bool m_bFontDialogPrepared;
    CRegion m_Extents;
    GLuint m_nListBase;
    EAlignType m_nAlignType;
    float m_fColor[4];
    float m_fHeight;
    float m_fWidth;
    HFONT m_hFont;
    CHOOSEFONTA m_ChooseFont;
    LOGFONTA m_LogFont;
    std::string m_sText;

    // Deletes the font object when there is one.
    void DeleteFont();
    // The start of a build: takes 95 lists when there are none, makes a new
    // font object from the description and selects it into the current
    // device context, which it returns.
    HDC SelectNewFont();

private:
    void CopyFrom(const CQorGLTextBase& other);
};


#endif
