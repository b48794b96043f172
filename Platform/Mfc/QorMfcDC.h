// CDC and its window forms: a device context object over any DC of the
// layers (window, memory, printer), with MFC's drawing members; CPaintDC,
// CClientDC and CWindowDC get and give back their window's DC.
#ifndef QOR_MFC_DC_H
#define QOR_MFC_DC_H

#include "QorMfcGdiObjects.h"
#include "QorGdiPrinter.h"

class CWnd;

// Holds an output DC and an attribute DC. Drawing goes to m_hDC, while GetDeviceCaps,
// GetTextMetrics and GetTextExtent read m_hAttribDC when it is set.
class CDC : public CObject {
    DECLARE_DYNCREATE(CDC)
public:
    // Every drawing member writes to this handle, and operator HDC and GetSafeHdc return it.
    HDC m_hDC = nullptr;
    // Set together with m_hDC by Attach and the window DCs; SetAttribDC changes it alone.
    HDC m_hAttribDC = nullptr;
    // Set by CreateDC from the new DC; IsPrinting reports it.
    BOOL m_bPrinting = FALSE;

    CDC() = default;
    ~CDC() override;
    // Copying is deleted because the destructor may delete an owned handle, which two copies would
    // delete twice.
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Lets a CDC be passed straight to Win32 calls that take an HDC.
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }
    static CDC* PASCAL FromHandle(HDC dc);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HDC dc);
    HDC Detach();
    // Each replaces one handle without touching the other handle or m_bOwned.
    virtual void SetAttribDC(HDC dc) { m_hAttribDC = dc; }
    virtual void SetOutputDC(HDC dc) { m_hDC = dc; }
    BOOL CreateCompatibleDC(CDC* dc);
    BOOL CreateDC(const char* driver, const char* device, const char* output, const void* initData);
    BOOL DeleteDC();
    CWnd* GetWindow() const;
    BOOL IsPrinting() const { return m_bPrinting; }

    CGdiObject* SelectStockObject(int index);
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    // Only the font form is virtual, so a derived DC can override font selection alone.
    virtual CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    int SelectObject(CRgn* region);
    CGdiObject* SelectObject(CGdiObject* object);
    HGDIOBJ SelectObject(HGDIOBJ object);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // Device capabilities come from the attribute DC when it is set, otherwise from the output DC.
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hAttribDC ? m_hAttribDC : m_hDC, index); }
    // Like the other setters, these return the previous value that GDI reports.
    virtual COLORREF SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    virtual COLORREF SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
    int GetROP2() const { return ::GetROP2(m_hDC); }
    UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hDC); }
    int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
    int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
    virtual int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    int GetMapMode() const { return ::GetMapMode(m_hDC); }
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    virtual CPoint OffsetViewportOrg(int dx, int dy);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }
    void LPtoDP(LPPOINT points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
    // The RECT is treated as two POINTs, top-left and bottom-right, and converted in place.
    void LPtoDP(LPRECT rect) const { ::LPtoDP(m_hDC, reinterpret_cast<POINT*>(rect), 2); }
    void DPtoLP(LPPOINT points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
    void DPtoLP(LPRECT rect) const { ::DPtoLP(m_hDC, reinterpret_cast<POINT*>(rect), 2); }
    // RestoreDC takes the level number SaveDC returned; a negative value counts back from the
    // latest save.
    virtual int SaveDC() { return ::SaveDC(m_hDC); }
    virtual BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }

    // Returns the clip region's complexity and writes its bounding box to rect.
    virtual int GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
    int IntersectClipRect(int left, int top, int right, int bottom) { return ::IntersectClipRect(m_hDC, left, top, right, bottom); }
    int IntersectClipRect(LPCRECT rect) { return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    int ExcludeClipRect(int left, int top, int right, int bottom) { return ::ExcludeClipRect(m_hDC, left, top, right, bottom); }
    int ExcludeClipRect(LPCRECT rect) { return ExcludeClipRect(rect->left, rect->top, rect->right, rect->bottom); }
    // Does the same as SelectObject(CRgn*).
    int SelectClipRgn(CRgn* region);
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    // Draws from the position MoveTo set and leaves the pen at the end point.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
    BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
    // counts holds one point count per polygon, and polygons says how many entries it has.
    BOOL PolyPolygon(const POINT* points, const int* counts, int polygons) { return ::PolyPolygon(m_hDC, points, counts, polygons); }
    BOOL Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
    BOOL Rectangle(LPCRECT rect) { return Rectangle(rect->left, rect->top, rect->right, rect->bottom); }
    BOOL RoundRect(int left, int top, int right, int bottom, int width, int height) { return ::RoundRect(m_hDC, left, top, right, bottom, width, height); }
    BOOL RoundRect(LPCRECT rect, POINT corner) { return RoundRect(rect->left, rect->top, rect->right, rect->bottom, corner.x, corner.y); }
    BOOL Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
    BOOL Ellipse(LPCRECT rect) { return Ellipse(rect->left, rect->top, rect->right, rect->bottom); }
    // A null brush is passed on as a null HBRUSH.
    void FillRect(LPCRECT rect, CBrush* brush);
    void FrameRect(LPCRECT rect, CBrush* brush);
    void InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
    BOOL FillRgn(CRgn* region, CBrush* brush);
    // Needs no brush: it sets the background colour and paints with an opaque ExtTextOut.
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int width, int height, COLORREF color);
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int width, int height, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
    // Forwards to the free DrawFrameControl declared at the end of this header.
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);
    COLORREF SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
    COLORREF SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }
    // Unlike SetPixel, it reports only success and not the colour actually set.
    BOOL SetPixelV(int x, int y, COLORREF color) { return ::SetPixelV(m_hDC, x, y, color); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

    BOOL PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int widthSource,
                    int heightSource, DWORD rop);
    // mask is taken by reference, so a mask object must always be given.
    BOOL MaskBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, CBitmap& mask, int xMask,
                 int yMask, DWORD rop4);
    BOOL TransparentBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, int widthSource,
                        int heightSource, UINT transparent);

    // The CString overloads below forward to these virtual char forms, so an override here also
    // catches CString calls.
    virtual BOOL TextOut(int x, int y, const char* text, int length) { return ::TextOutA(m_hDC, x, y, text, length); }
    BOOL TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }
    virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const char* text, UINT length, const int* dx)
    {
        return ::ExtTextOutA(m_hDC, x, y, options, rect, text, length, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const CString& text, const int* dx)
    {
        return ExtTextOut(x, y, options, rect, text, static_cast<UINT>(text.GetLength()), dx);
    }
    virtual int DrawText(const char* text, int length, LPRECT rect, UINT format) { return ::DrawTextA(m_hDC, text, length, rect, format); }
    int DrawText(const CString& text, LPRECT rect, UINT format) { return DrawText(text, text.GetLength(), rect, format); }
    CSize GetTextExtent(const char* text, int length) const;
    CSize GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }
    // Identical to GetTextExtent: both measure on the attribute DC when one is set.
    CSize GetOutputTextExtent(const char* text, int length) const { return GetTextExtent(text, length); }
    CSize GetOutputTextExtent(const CString& text) const { return GetTextExtent(text); }
    BOOL GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetricsA(m_hAttribDC ? m_hAttribDC : m_hDC, metrics); }
    // Writes last - first + 1 widths into widths.
    BOOL GetCharWidth(UINT first, UINT last, int* widths) const { return ::GetCharWidth32A(m_hDC, first, last, widths); }
    int GetTextFace(int count, char* face) const { return ::GetTextFaceA(m_hDC, count, face); }
    BOOL GrayString(CBrush* brush, void* output, LPARAM data, int count, int x, int y, int width, int height);

    BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
    BOOL DrawIcon(POINT point, HICON icon) { return DrawIcon(point.x, point.y, icon); }
    BOOL DrawState(CPoint point, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, HICON icon, UINT flags, HBRUSH brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, HICON icon, UINT flags, CBrush* brush);
    // Text defaults to prefix handling with length 0, which means null-terminated.
    BOOL DrawState(CPoint point, CSize size, const char* text, UINT flags, BOOL prefixText = TRUE, int length = 0,
                   HBRUSH brush = nullptr);
    BOOL DrawState(CPoint point, CSize size, const char* text, UINT flags, BOOL prefixText, int length, CBrush* brush);

    // A print job runs StartDoc, then StartPage and EndPage for each page, then EndDoc, or
    // AbortDoc to cancel.
    int StartDoc(const DOCINFOA* info) { return ::StartDocA(m_hDC, info); }
    int StartDoc(const char* name);
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    int SetAbortProc(ABORTPROC procedure) { return ::SetAbortProc(m_hDC, procedure); }
    int SetDIBitsToDevice(int x, int y, DWORD width, DWORD height, int xSource, int ySource, UINT startScan,
                          UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
    {
        return ::SetDIBitsToDevice(m_hDC, x, y, width, height, xSource, ySource, startScan, lines, bits, info, usage);
    }
    int StretchDIBits(int x, int y, int width, int height, int xSource, int ySource, int widthSource, int heightSource,
                      const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop)
    {
        return ::StretchDIBits(m_hDC, x, y, width, height, xSource, ySource, widthSource, heightSource, bits, info,
                               usage, rop);
    }

private:
    // Set by Attach, and so also by CreateCompatibleDC and CreateDC; Detach and DeleteDC clear it.
    bool m_bOwned = false; // made by CreateCompatibleDC or CreateDC
};

// The constructor calls BeginPaint and the destructor calls EndPaint, so one object spans one
// paint.
class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* window);
    ~CPaintDC() override;
    // Filled by BeginPaint, including rcPaint, and handed back to EndPaint.
    PAINTSTRUCT m_ps{};

protected:
    // The window whose DC this is, kept because EndPaint needs it.
    HWND m_hWnd;
};

// Gets the client-area DC with GetDC and releases it in the destructor.
class CClientDC : public CDC {
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

protected:
    // Kept for ReleaseDC, which needs the window the DC came from.
    HWND m_hWnd;
};

// Like CClientDC, but for the whole window's DC.
class CWindowDC : public CDC {
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

protected:
    HWND m_hWnd;
};

// DrawFrameControl kinds and states.
#define DFC_CAPTION 1
#define DFC_MENU 2
// Scroll and button kinds get glyphs; every other kind gets only an edge.
#define DFC_SCROLL 3
#define DFC_BUTTON 4
// Button kinds are matched under the mask 0x001F; a check box is 0, so a state with no kind bits
// draws a check box.
#define DFCS_BUTTONCHECK 0x0000u
#define DFCS_BUTTONRADIO 0x0004u
#define DFCS_BUTTONPUSH 0x0010u
// Directions sit in the low four bits, and up is 0.
#define DFCS_SCROLLUP 0x0000u
#define DFCS_SCROLLDOWN 0x0001u
#define DFCS_SCROLLLEFT 0x0002u
#define DFCS_SCROLLRIGHT 0x0003u
#define DFCS_SCROLLCOMBOBOX 0x0005u
// Inactive greys the interior or arrow, pushed sinks the edge, and checked fills a mark.
#define DFCS_INACTIVE 0x0100u
#define DFCS_PUSHED 0x0200u
#define DFCS_CHECKED 0x0400u
#define DFCS_FLAT 0x4000u
// Needs a non-null rect and returns FALSE without one.
BOOL DrawFrameControl(HDC dc, RECT* rect, UINT type, UINT state);

#endif
