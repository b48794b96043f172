// Single-line text drawn with bitmap glyphs of a Windows font: measured from
// the glyph cells, placed by the align type, drawn correctly even when its
// start lies outside the viewport, rebuilt when the OpenGL context changes.
#ifndef QOR_BITMAP_TEXT_H
#define QOR_BITMAP_TEXT_H

#include "QorGLTextBase.h"

#include <cstdint>
#include <map>
#include <memory>

struct SQorBitmapDrawRecord {
    float m_fZ = 0.0f;
    HGLRC m_hContext = nullptr; // context the lists were built in
};

class CQorBitmapText : public CQorGLTextBase {
public:
    CQorBitmapText();
    CQorBitmapText(const CQorBitmapText& other);
    CQorBitmapText& operator=(const CQorBitmapText& other);
    virtual ~CQorBitmapText();

    // Anchored at (x, y, z) in the units of the current projection.
    virtual void Draw(std::string text, float x, float y, float z);
    void Draw(std::string text, int x, int y);
    // Anchored at the window position of a 3-D point, aligned in pixels.
    void DrawIn3D(std::string text, double x, double y, double z);
    virtual const CRegion& GetExtents(std::string text);
    virtual const CRegion& GetExtents() { return m_Extents; }
    virtual void Init();
    virtual void Reset();

    // Font size in points, clamped to 3 .. 600.
    void SetSize(int points);

private:
    // Measures the text anchored at (x, y); with place, also sets the raster
    // position where drawing starts. False when the start cannot be placed.
    bool Align(float x, float y, bool place);
    // The raster position at an object-space point, even outside the view.
    bool PlaceRaster(double x, double y, double z);
    // Builds when the description or the context changed, or the lists are gone.
    void RebuildIfNeeded();
    // After a change of context: this object's lists there, or none yet.
    void UseListsOfCurrentContext();
    void CallGlyphLists() const;
    void MeasurePixels(int& width, int& height) const;
    void CopyFrom(const CQorBitmapText& other);

    std::unique_ptr<SQorBitmapDrawRecord> m_pDraw;
    // This object's lists in each context it was built in: list names are a
    // context's own, so those of one context may be another owner's in the next.
    std::map<HGLRC, GLuint> m_ListBases;
    HDC m_hDC;
    int32_t m_nGlyphSizes[CharacterCount][2];
};

#endif
