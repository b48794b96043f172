// Text as 3-D geometry from glyph outlines: flat or extruded, filled or as
// lines, optionally two-sided with a backing plate; scaled to a width, a line
// height or a size and placed by the align type in world units. Also the
// printf-style glPrintf that draws through any text object.
#ifndef QOR_POLYGON_TEXT_H
#define QOR_POLYGON_TEXT_H

#include "QorGLTextBase.h"

class CQorPolygonText : public CQorGLTextBase {
public:
    // Any other value scales by the size, as type 2 does.
    enum EConstraintType : int { ConstrainWidth = 0, ConstrainLineHeight = 1, ConstrainSize = 2 };

    CQorPolygonText();
    CQorPolygonText(const CQorPolygonText& other) = default;
    CQorPolygonText& operator=(const CQorPolygonText& other) = default;
    virtual ~CQorPolygonText();

    virtual void Draw(std::string text, float x, float y, float z);
    virtual const CRegion& GetExtents(std::string text);
    virtual const CRegion& GetExtents() { return m_Extents; }
    virtual void Init();
    virtual void Reset();

    void SetConstraintType(EConstraintType type, float value);
    const EConstraintType& GetConstraintType() const { return m_nConstraintType; }
    const float& GetConstraintValue() const { return m_fConstraintValue; }
    void SetSize(float size) { m_fSize = size; }
    const float& GetSize() const { return m_fSize; }
    void SetFontDepth(float depth);
    const float& GetFontDepth() const { return m_fFontDepth; }
    void SetHighRes();
    void SetLowRes();
    const bool& IsHighRes() const { return m_bHighRes; }
    void SetOutlineMode(bool outline);
    const bool& IsOutlineMode() const { return m_bOutlineMode; }
    void SetTwoSided(bool twoSided);
    const bool& IsTwoSided() const { return m_bTwoSided; }
    void SetDrawingPolygon(bool plate);
    const bool& IsDrawingPolygon() const { return m_bDrawingPolygon; }
    void SetDrawBoundingBox(bool box) { m_bDrawBoundingBox = box; }
    void SetPolygonMaterial(const GLuint& list) { m_nPolygonMaterial = list; }
    void SetTextMaterial(const GLuint& list) { m_nTextMaterial = list; }

    // Unscaled size of the last measured text, in em units of the font.
    float GetMeasuredWidth() const { return m_fWidth; }
    float GetMeasuredHeight() const { return m_fHeight; }
    const GLYPHMETRICSFLOAT& GetGlyphMetrics(int character) const;

private:
    void SetDefaults();
    void RebuildIfNeeded();
    void ReadExtents();
    // The scale of the text; with apply, also scales and aligns the matrix.
    float AdjustForConstraints(bool apply);
    void Align(float w, float h, float d, bool apply);
    void DrawPolygon();
    void DrawBoundingBox(float x, float y, float z);

    bool m_bDrawBoundingBox;
    bool m_bHighRes;
    bool m_bOutlineMode;
    bool m_bDrawingPolygon;
    bool m_bTwoSided;
    GLuint m_nPolygonMaterial;
    GLuint m_nTextMaterial;
    EConstraintType m_nConstraintType;
    float m_fConstraintValue;
    float m_fFontDepth;
    float m_fSize;
    GLYPHMETRICSFLOAT m_GlyphMetrics[CharacterCount];
};

// Formats printf-style (at most 511 characters are kept) and draws the
// result through the object's Draw.
void glPrintf(CQorGLTextBase& text, float x, float y, float z, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 5, 6)))
#endif
    ;
void glPrintf(CQorGLTextBase& text, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;
void glPrintf(CQorGLTextBase& text, int x, int y, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;

#endif
