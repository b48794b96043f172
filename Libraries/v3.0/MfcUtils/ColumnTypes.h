// The typed columns and cells of the column list control: a column's
// heading, cell type, alignment and printf format; a cell of 128 bytes
// (text of up to 127 characters, float, int or image index); a stored row.
#ifndef QOR_COLUMN_TYPES_H
#define QOR_COLUMN_TYPES_H

#include <cstdint>
#include <string>
#include <vector>

union UItem {
    char m_szText[128];
    float m_fValue;
    int32_t m_iValue;
    int32_t m_iImage;
};

struct SQorColumnInfo {
    enum EType { TEXT = 0, FLOAT = 1, INT = 2, IMAGE = 3 };
    enum EAlign { RIGHT = 1, CENTER = 2 }; // anything else: left

    std::string m_sHeading;
    int32_t m_iType = TEXT;
    int32_t m_iAlign = 0;
    char m_szFormat[128] = "%s";
};

struct SQorRowData {
    std::vector<UItem>* m_pItems = nullptr; // the control's own copy of the cells
    bool m_bSelected = false;
    void* m_pData = nullptr;                // the owner's, never freed here
};

#endif
