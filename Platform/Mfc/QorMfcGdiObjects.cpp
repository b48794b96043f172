// GDI object wrappers: owning handles, temporary wrappers, and the makers.
#include "QorMfcGdiObjects.h"

#include "QorMfcDC.h"
#include "QorMfcTemporaries.h"

#include <cstdio>
#include <cstring>

// Wraps GDI handles in owning objects. Most makers call the matching GDI creation function and
// hand the result to Attach, which stores only a non-null handle, so those makers return FALSE
// when GDI fails. The destructor runs DeleteObject, which detaches the handle before deleting it,
// so the object always ends empty. FromHandle does not wrap handles itself; it asks
// QorTemporaryGdiObject for a wrapper. Each typed class reaches its handle through the shared
// m_hObject field.
IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

CGdiObject::~CGdiObject()
{
    // Frees the held handle, if any; an empty or detached object skips deletion because
    // DeleteObject returns early on null.
    DeleteObject();
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ object)
{
    return QorTemporaryGdiObject(object);
}

// A null handle is refused and the current handle kept; otherwise the handle is stored as given,
// and this object deletes it on destruction.
BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    m_hObject = object;
    return TRUE;
}

// Gives up ownership: the caller gets the handle, and this object's destructor no longer deletes
// it.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

// Detach runs first, so m_hObject is null even if ::DeleteObject fails; an empty object gives
// FALSE.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    return ::DeleteObject(Detach());
}

// Fills out with the object's description, up to bytes; GetLogPen, GetLogBrush, GetLogFont and
// GetBitmap pass their own structure's size.
int CGdiObject::GetObject(int bytes, void* out) const
{
    return ::GetObjectA(m_hObject, bytes, out);
}

UINT CGdiObject::GetObjectType() const
{
    return static_cast<UINT>(::GetObjectType(m_hObject));
}

// The stock handle then belongs to this object like any other, so the destructor passes it to
// ::DeleteObject.
BOOL CGdiObject::CreateStockObject(int index)
{
    return Attach(::GetStockObject(index));
}

// The constructor drops the creation result; check m_hObject afterwards to learn whether the pen
// exists.
CPen::CPen(int style, int width, COLORREF color)
{
    CreatePen(style, width, color);
}

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    return Attach(::CreatePen(style, width, color));
}

BOOL CPen::CreatePenIndirect(LOGPEN* pen)
{
    return Attach(::CreatePenIndirect(pen));
}

CBrush::CBrush(COLORREF color)
{
    CreateSolidBrush(color);
}

CBrush::CBrush(int hatch, COLORREF color)
{
    CreateHatchBrush(hatch, color);
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    return Attach(::CreateSolidBrush(color));
}

BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    return Attach(::CreateHatchBrush(hatch, color));
}

// A null bitmap gives FALSE with nothing attached.
BOOL CBrush::CreatePatternBrush(CBitmap* bitmap)
{
    return bitmap ? Attach(::CreatePatternBrush(static_cast<HBITMAP>(bitmap->m_hObject))) : FALSE;
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* brush)
{
    return Attach(::CreateBrushIndirect(brush));
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    // A brush of its own, so deleting it leaves the system's shared one alone.
    return Attach(::CreateSolidBrush(::GetSysColor(index)));
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* description)
{
    return Attach(::CreateFontIndirectA(description));
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                       BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                       BYTE pitchAndFamily, const char* face)
{
    return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, face));
}

// Builds a description holding only the character set, the size in tenths of a point and the face,
// then converts it. snprintf keeps the face within LF_FACESIZE and NUL-terminated, and a null face
// leaves the name unset.
BOOL CFont::CreatePointFont(int pointSize, const char* face, CDC* dc)
{
    LOGFONTA description{};
    description.lfCharSet = DEFAULT_CHARSET;
    description.lfHeight = pointSize;
    if (face)
        std::snprintf(description.lfFaceName, LF_FACESIZE, "%s", face);
    return CreatePointFontIndirect(&description, dc);
}

// The device context is ignored, and the conversion assumes 96 dots per inch. For 120 tenths (12
// points), MulDiv(120, 96, 720) is 16, so lfHeight becomes -16, the negative form GDI reads as
// character height in pixels.
BOOL CFont::CreatePointFontIndirect(const LOGFONTA* description, CDC*)
{
    if (!description)
        return FALSE;
    LOGFONTA pixels = *description;
    // lfHeight holds tenths of a point here.
    pixels.lfHeight = -MulDiv(description->lfHeight, 96, 720);
    return CreateFontIndirect(&pixels);
}

BOOL CBitmap::LoadBitmap(UINT id)
{
    return Attach(::LoadBitmapA(nullptr, MAKEINTRESOURCEA(id)));
}

BOOL CBitmap::LoadBitmap(const char* name)
{
    return Attach(::LoadBitmapA(nullptr, name));
}

// Reports failure for every id without touching the held handle.
BOOL CBitmap::LoadOEMBitmap(UINT)
{
    return FALSE;
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitCount, bits));
}

BOOL CBitmap::CreateBitmapIndirect(BITMAP* bitmap)
{
    return Attach(::CreateBitmapIndirect(bitmap));
}

// A null device context gives FALSE.
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    return dc ? Attach(::CreateCompatibleBitmap(dc->m_hDC, width, height)) : FALSE;
}

// Returns 0 by 0 for every bitmap, whatever it holds.
CSize CBitmap::GetBitmapDimension() const
{
    return CSize(0, 0);
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    return Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    return Attach(::CreateRectRgnIndirect(rect));
}

// Writes the combination of a and b into this region, whose handle must already exist. A null
// operand is passed as a null handle, which CopyRgn relies on for its unused second operand.
int CRgn::CombineRgn(CRgn* a, CRgn* b, int mode)
{
    return ::CombineRgn(static_cast<HRGN>(m_hObject), a ? static_cast<HRGN>(a->m_hObject) : nullptr,
                        b ? static_cast<HRGN>(b->m_hObject) : nullptr, mode);
}

// Reshapes the existing region in place; nothing is created here.
void CRgn::SetRectRgn(int left, int top, int right, int bottom)
{
    ::SetRectRgn(static_cast<HRGN>(m_hObject), left, top, right, bottom);
}

int CRgn::OffsetRgn(int dx, int dy)
{
    return ::OffsetRgn(static_cast<HRGN>(m_hObject), dx, dy);
}

int CRgn::GetRgnBox(LPRECT rect) const
{
    return ::GetRgnBox(static_cast<HRGN>(m_hObject), rect);
}

BOOL CRgn::PtInRegion(int x, int y) const
{
    return ::PtInRegion(static_cast<HRGN>(m_hObject), x, y);
}
