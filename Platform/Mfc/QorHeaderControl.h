// The header control's items as the list view reads them when it lays out
// and paints its columns. Internal to the window layer.
#ifndef QOR_HEADER_CONTROL_H
#define QOR_HEADER_CONTROL_H

#include "QorCommonControls.h"

#include <string>
#include <vector>

struct SQorHeaderItem {
    int m_nWidth = 0;
    std::string m_sText;
    int m_nFormat = HDF_LEFT | HDF_STRING;
    LPARAM m_Param = 0;
    int m_nImage = -1;
    HBITMAP m_hBitmap = nullptr;
};

struct SQorHeaderItems {
    std::vector<SQorHeaderItem> m_Items; // by index
    std::vector<int> m_Order;            // display position -> index
};

// The items of a header window, or null.
const SQorHeaderItems* QorHeaderItemsOf(HWND header);
// The header's height for its font.
int QorHeaderHeight(HWND header);
// Scrolls the header's picture with the list below it.
void QorSetHeaderOffset(HWND header, int offset);

#endif
