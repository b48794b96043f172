// The process-wide table behind HANDLE values: open files, file mappings,
// folder listings and started programs. Internal to the Win32 layer.
#ifndef QOR_HANDLE_TABLE_H
#define QOR_HANDLE_TABLE_H

#include "QorWin32.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct SQorFindEntry {
    std::string m_sName;
    DWORD m_dwAttributes;
    uint64_t m_uSize;
};

// A started program's end, written by the thread that reaps it.
struct SQorProcessEnd {
    std::mutex m_Mutex;
    bool m_bEnded = false;
    DWORD m_dwStatus = 0;
    int m_iPid = 0; // set when no thread reaps it: GetExitCodeProcess does
};

struct SQorHandleEntry {
    enum EKind { File, Mapping, Find, Process };
    EKind m_eKind = File;
    int m_iFd = -1;                       // File, Mapping (the mapping's own descriptor)
    uint64_t m_uSize = 0;                 // Mapping: bytes the mapping covers
    std::vector<SQorFindEntry> m_Listing; // Find
    size_t m_uNext = 0;                   // Find: next entry to deliver
    std::shared_ptr<SQorProcessEnd> m_pEnd; // Process
};

class CQorHandleTable {
public:
    static CQorHandleTable& Instance();

    // Hold the lock while using an entry from Get.
    std::mutex& Mutex() { return m_Mutex; }
    HANDLE Add(SQorHandleEntry entry);
    // Null, with errno EBADF, when the handle is not open or is another kind.
    SQorHandleEntry* Get(HANDLE h, SQorHandleEntry::EKind kind);
    // Removes and returns the entry; false, with errno EBADF, when the handle
    // is not open.
    bool Remove(HANDLE h, SQorHandleEntry& removed);

    // Views of mappings, for UnmapViewOfFile.
    void AddView(void* view, size_t bytes);
    bool RemoveView(const void* view, size_t& bytes);

private:
    std::mutex m_Mutex;
    // Values are never reused, so a stale handle fails instead of reaching a
    // newer object.
    uintptr_t m_uNextValue = 0x1000;
    std::unordered_map<uintptr_t, SQorHandleEntry> m_Entries;
    std::unordered_map<const void*, size_t> m_Views;
};

#endif
