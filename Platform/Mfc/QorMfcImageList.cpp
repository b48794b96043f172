// CImageList.
#include "QorMfcImageList.h"

#include "QorMfcApp.h"
#include "QorMfcDC.h"
#include "QorMfcTemporaries.h"

// Owns one image list handle and destroys it with the object unless the list is detached. The
// makers go through Attach, which refuses a null list and also refuses a second list while one is
// held.
IMPLEMENT_DYNCREATE(CImageList, CObject)

CImageList::~CImageList()
{
    DeleteImageList();
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST list)
{
    return QorTemporaryImageList(list);
}

BOOL CImageList::Attach(HIMAGELIST list)
{
    // A held list is never overwritten, so Create fails on an object that already has a list.
    if (m_hImageList || !list)
        return FALSE;
    m_hImageList = list;
    return TRUE;
}

HIMAGELIST CImageList::Detach()
{
    HIMAGELIST list = m_hImageList;
    m_hImageList = nullptr;
    return list;
}

BOOL CImageList::Create(int width, int height, UINT flags, int initial, int grow)
{
    return Attach(ImageList_Create(width, height, flags, initial, grow));
}

BOOL CImageList::Create(UINT bitmapId, int width, int grow, COLORREF mask)
{
    return Create(MAKEINTRESOURCEA(bitmapId), width, grow, mask);
}

BOOL CImageList::Create(const char* bitmapName, int width, int grow, COLORREF mask)
{
    if (m_hImageList)
        return FALSE;
    // Looks in the application's resource module first. If that fails and such a module is set, it
    // tries again with a null instance.
    HIMAGELIST list = ImageList_LoadImageA(AfxGetResourceHandle(), bitmapName, width, grow, mask, IMAGE_BITMAP, 0);
    if (!list && AfxGetResourceHandle())
        list = ImageList_LoadImageA(nullptr, bitmapName, width, grow, mask, IMAGE_BITMAP, 0);
    return Attach(list);
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    // The handle is cleared even if destruction fails.
    BOOL done = ImageList_Destroy(m_hImageList);
    m_hImageList = nullptr;
    return done;
}

int CImageList::Add(CBitmap* image, CBitmap* mask)
{
    return ImageList_Add(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr,
                         mask ? static_cast<HBITMAP>(*mask) : nullptr);
}

int CImageList::Add(CBitmap* image, COLORREF mask)
{
    return ImageList_AddMasked(m_hImageList, image ? static_cast<HBITMAP>(*image) : nullptr, mask);
}

BOOL CImageList::Draw(CDC* dc, int index, POINT at, UINT style)
{
    return dc ? ImageList_Draw(m_hImageList, index, dc->GetSafeHdc(), at.x, at.y, style) : FALSE;
}

// The origin and raster-operation arguments are ignored; the size, colours and style go to
// ImageList_DrawEx.
BOOL CImageList::DrawIndirect(CDC* dc, int index, POINT at, SIZE size, POINT, UINT style, DWORD, COLORREF background,
                              COLORREF foreground)
{
    return dc ? ImageList_DrawEx(m_hImageList, index, dc->GetSafeHdc(), at.x, at.y, size.cx, size.cy, background,
                                 foreground, style)
              : FALSE;
}
