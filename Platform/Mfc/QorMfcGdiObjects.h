// The MFC wrappers of GDI objects: CGdiObject owns its handle and deletes it
// with itself; CPen, CBrush, CFont, CBitmap and CRgn add their makers.
#ifndef QOR_MFC_GDI_OBJECTS_H
#define QOR_MFC_GDI_OBJECTS_H

#include "QorMfcObject.h"

// CGdiObject holds one GDI handle in m_hObject and deletes it in its destructor, and copying is
// deleted so that no two wrappers delete the same handle. CPen, CBrush, CFont, CBitmap and CRgn
// add makers that fill that handle. They also add conversions to their typed handle, and
// FromHandle forms that cast the shared temporary wrapper to their own type. CPalette adds only
// its conversion.
class CGdiObject : public CObject {
    DECLARE_DYNCREATE(CGdiObject)
public:
    // The owned handle, or null when empty; every subclass reads and writes this one field.
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    ~CGdiObject() override;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Lets the object go wherever an HGDIOBJ is expected, without handing over ownership.
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    // A temporary wrapper for a handle this object does not own.
    static CGdiObject* PASCAL FromHandle(HGDIOBJ object);
    BOOL Attach(HGDIOBJ object);
    HGDIOBJ Detach();
    BOOL DeleteObject();
    int GetObject(int bytes, void* out) const;
    UINT GetObjectType() const;
    BOOL CreateStockObject(int index);
    // Checks only that a handle is held; no GDI call is made.
    BOOL UnrealizeObject() { return m_hObject != nullptr; }
};

class CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color);
    // Reuses CGdiObject::FromHandle and casts its result; the same pattern serves each class's
    // FromHandle below.
    static CPen* PASCAL FromHandle(HPEN pen) { return static_cast<CPen*>(CGdiObject::FromHandle(pen)); }
    BOOL CreatePen(int style, int width, COLORREF color);
    BOOL CreatePenIndirect(LOGPEN* pen);
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    // Returns the byte count GetObject reports, where 0 means failure.
    int GetLogPen(LOGPEN* pen) { return GetObject(sizeof(LOGPEN), pen); }
};

class CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF color);
    CBrush(int hatch, COLORREF color);
    static CBrush* PASCAL FromHandle(HBRUSH brush) { return static_cast<CBrush*>(CGdiObject::FromHandle(brush)); }
    BOOL CreateSolidBrush(COLORREF color);
    BOOL CreateHatchBrush(int hatch, COLORREF color);
    BOOL CreatePatternBrush(class CBitmap* bitmap);
    BOOL CreateBrushIndirect(const LOGBRUSH* brush);
    BOOL CreateSysColorBrush(int index);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    int GetLogBrush(LOGBRUSH* brush) { return GetObject(sizeof(LOGBRUSH), brush); }
};

class CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    static CFont* PASCAL FromHandle(HFONT font) { return static_cast<CFont*>(CGdiObject::FromHandle(font)); }
    BOOL CreateFontIndirect(const LOGFONTA* description);
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, const char* face);
    // Tenths of a point at 96 dots per inch.
    BOOL CreatePointFont(int pointSize, const char* face, class CDC* dc = nullptr);
    // Reads the given description's lfHeight as tenths of a point and converts it before creation;
    // the device context argument is ignored.
    BOOL CreatePointFontIndirect(const LOGFONTA* description, class CDC* dc = nullptr);
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    int GetLogFont(LOGFONTA* description) { return GetObject(sizeof(LOGFONTA), description); }
};

class CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    static CBitmap* PASCAL FromHandle(HBITMAP bitmap) { return static_cast<CBitmap*>(CGdiObject::FromHandle(bitmap)); }
    // From the resource chain; FALSE for an unknown id.
    BOOL LoadBitmap(UINT id);
    BOOL LoadBitmap(const char* name);
    BOOL LoadOEMBitmap(UINT id);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
    BOOL CreateBitmapIndirect(BITMAP* bitmap);
    BOOL CreateCompatibleBitmap(class CDC* dc, int width, int height);
    int GetBitmap(BITMAP* bitmap) { return GetObject(sizeof(BITMAP), bitmap); }
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    CSize GetBitmapDimension() const;
};

class CRgn : public CGdiObject {
    DECLARE_DYNAMIC(CRgn)
public:
    static CRgn* PASCAL FromHandle(HRGN region) { return static_cast<CRgn*>(CGdiObject::FromHandle(region)); }
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    int CombineRgn(CRgn* a, CRgn* b, int mode);
    // RGN_COPY uses only the first operand, so the second is passed as null; this region must
    // already exist.
    int CopyRgn(CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
    void SetRectRgn(int left, int top, int right, int bottom);
    // rect must not be null, since it is read without a check.
    void SetRectRgn(LPCRECT rect) { SetRectRgn(rect->left, rect->top, rect->right, rect->bottom); }
    int OffsetRgn(int dx, int dy);
    int GetRgnBox(LPRECT rect) const;
    BOOL PtInRegion(int x, int y) const;
    BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};

// Has no makers: a palette handle gets in only through Attach.
class CPalette : public CGdiObject {
    DECLARE_DYNAMIC(CPalette)
public:
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};

#endif
