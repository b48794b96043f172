// The pens, brushes, rectangle regions and icons behind their handles, each
// checked against the live set before use; stock objects are never freed.
// Internal to the GDI calls; hold the GDI lock while using a found object.
#ifndef QOR_GDI_OBJECTS_H
#define QOR_GDI_OBJECTS_H

#include "QorGdi.h"

#include <cstdint>
#include <vector>

struct SQorPen {
    int m_nStyle = PS_SOLID;
    int m_nWidth = 1;
    COLORREF m_crColor = 0;
    bool m_bStock = false;
    bool m_bDCPen = false; // draws in the DC's pen colour
};

struct SQorBrush {
    int m_nStyle = BS_SOLID;
    COLORREF m_crColor = 0;
    int m_nHatch = 0;
    uint32_t m_Pattern[64] = {}; // BS_PATTERN: 8 x 8 pixels, rows top first
    bool m_bStock = false;
    bool m_bDCBrush = false; // fills in the DC's brush colour
};

struct SQorRegion {
    RECT m_Box{0, 0, 0, 0}; // empty when right <= left or bottom <= top
};

struct SQorIcon {
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint32_t> m_Color; // 0x00RRGGBB, rows top first
    std::vector<uint8_t> m_Mask;   // 1 keeps the destination
    int m_nHotX = 0;
    int m_nHotY = 0;
    bool m_bIcon = true;
};

class CQorGdiObjects {
public:
    static SQorPen* FindPen(const void* handle);
    static SQorBrush* FindBrush(const void* handle);
    static SQorRegion* FindRegion(const void* handle);
    static SQorIcon* FindIcon(const void* handle);

    static HPEN AddPen(SQorPen* pen);
    static HBRUSH AddBrush(SQorBrush* brush);
    static HRGN AddRegion(SQorRegion* region);
    static HICON AddIcon(SQorIcon* icon);
    // Frees a pen, brush or region; false when the handle is none of them.
    // Stock objects report success and stay.
    static bool Delete(const void* handle);
    static void DeleteIcon(SQorIcon* icon);

    static SQorPen* StockPen(int index);
    static SQorBrush* StockBrush(int index);
};

#endif
