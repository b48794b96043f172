// Lookups over the generated resource table.
#include "QorDemoResources.h"

#include <cstring>

#include "QorDemoResourceTable.h"

namespace {

// Linear search; with a repeated id the first entry wins. Returns null when no entry has the id.
const SQorDemoImageEntry* FindImage(unsigned id)
{
    for (size_t i = 0; i < QorDemoImageEntryCount; ++i)
        if (QorDemoImageEntries[i].m_nId == id)
            return &QorDemoImageEntries[i];
    return nullptr;
}

} // namespace

const unsigned char* QorDemoResource(const char* type, unsigned id, size_t* size)
{
    // Size is cleared first, so every failure path leaves it 0.
    if (size)
        *size = 0;
    // Only the exact, case-sensitive type "IMAGES" is served; a null type is refused before strcmp
    // sees it.
    if (type == nullptr || std::strcmp(type, "IMAGES") != 0)
        return nullptr;
    const SQorDemoImageEntry* entry = FindImage(id);
    if (entry == nullptr)
        return nullptr;
    if (size)
        *size = static_cast<size_t>(entry->m_pEnd - entry->m_pBegin);
    return entry->m_pBegin;
}

const float* QorDemoTable(const char* name, size_t* count)
{
    if (count)
        *count = 0;
    if (name == nullptr)
        return nullptr;
    // Exact-name linear search; the first matching entry wins.
    for (size_t i = 0; i < QorDemoTableEntryCount; ++i) {
        const SQorDemoTableEntry& entry = QorDemoTableEntries[i];
        if (std::strcmp(entry.m_szName, name) != 0)
            continue;
        // Integer division drops any trailing bytes that don't make up a whole float.
        if (count)
            *count = static_cast<size_t>(entry.m_pEnd - entry.m_pBegin) / sizeof(float);
        // The assembler aligns every table to 16 bytes.
        return reinterpret_cast<const float*>(entry.m_pBegin);
    }
    return nullptr;
}

const char* QorDemoResourceKind(unsigned id)
{
    // Shares FindImage with QorDemoResource, so both agree on which entry an id names.
    const SQorDemoImageEntry* entry = FindImage(id);
    return entry ? entry->m_szKind : nullptr;
}
