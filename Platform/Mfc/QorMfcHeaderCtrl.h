// CHeaderCtrl over SysHeader32.
#ifndef QOR_MFC_HEADER_CTRL_H
#define QOR_MFC_HEADER_CTRL_H

#include "QorCommonControls.h"
#include "QorMfcImageList.h"
#include "QorMfcWnd.h"

// Wraps a header control window. Each inline member sends one HDM_ message to m_hWnd and casts the
// reply, so results and failures are the control's own. Create and the image-list members live in
// the source file.
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    CHeaderCtrl() = default;
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetItemCount() const { return static_cast<int>(::SendMessageA(m_hWnd, HDM_GETITEMCOUNT, 0, 0)); }
    // Returns the new item's index, or -1 on failure; a position past the end appends.
    int InsertItem(int position, HDITEMA* item) { return static_cast<int>(::SendMessageA(m_hWnd, HDM_INSERTITEMA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(item))); }
    BOOL DeleteItem(int position) { return static_cast<BOOL>(::SendMessageA(m_hWnd, HDM_DELETEITEM, static_cast<WPARAM>(position), 0)); }
    BOOL GetItem(int position, HDITEMA* item) const { return static_cast<BOOL>(::SendMessageA(m_hWnd, HDM_GETITEMA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(item))); }
    BOOL SetItem(int position, HDITEMA* item) { return static_cast<BOOL>(::SendMessageA(m_hWnd, HDM_SETITEMA, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(item))); }
    BOOL GetItemRect(int position, LPRECT rect) const { return static_cast<BOOL>(::SendMessageA(m_hWnd, HDM_GETITEMRECT, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(rect))); }
    BOOL Layout(HDLAYOUT* layout) { return static_cast<BOOL>(::SendMessageA(m_hWnd, HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(layout))); }
    int HitTest(HDHITTESTINFO* test) { return static_cast<int>(::SendMessageA(m_hWnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(test))); }
    // Maps a left-to-right display position to the item's index.
    int OrderToIndex(int order) const { return static_cast<int>(::SendMessageA(m_hWnd, HDM_ORDERTOINDEX, static_cast<WPARAM>(order), 0)); }
    // count should match GetItemCount; order receives item indexes in display order, left to
    // right.
    BOOL GetOrderArray(int* order, int count) { return static_cast<BOOL>(::SendMessageA(m_hWnd, HDM_GETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order))); }
    // order lists item indexes in the wanted left-to-right display order, count entries long.
    BOOL SetOrderArray(int count, int* order) { return static_cast<BOOL>(::SendMessageA(m_hWnd, HDM_SETORDERARRAY, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(order))); }
    CImageList* SetImageList(CImageList* list);
    CImageList* GetImageList() const;
};

#endif
