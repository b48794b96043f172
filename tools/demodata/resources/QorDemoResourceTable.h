// Entries of the generated resource table (see QorDemoResources.h).
#ifndef QOR_DEMO_RESOURCE_TABLE_H
#define QOR_DEMO_RESOURCE_TABLE_H

#include <cstddef>

// One embedded image: its id, its kind string and its bytes from m_pBegin up to but not including
// m_pEnd.
struct SQorDemoImageEntry {
    unsigned m_nId;
    const char* m_szKind;
    const unsigned char* m_pBegin;
    const unsigned char* m_pEnd;
};

// One named float table, with its bytes running from m_pBegin up to but not including m_pEnd.
struct SQorDemoTableEntry {
    const char* m_szName;
    const unsigned char* m_pBegin;
    const unsigned char* m_pEnd;
};

// Each count gives the number of entries in the array declared just before it.
extern const SQorDemoImageEntry QorDemoImageEntries[];
extern const size_t QorDemoImageEntryCount;
extern const SQorDemoTableEntry QorDemoTableEntries[];
extern const size_t QorDemoTableEntryCount;

#endif
