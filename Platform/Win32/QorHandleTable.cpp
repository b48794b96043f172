// The process-wide table behind HANDLE values.
#include "QorHandleTable.h"

#include <cerrno>

// A function-local static built on first use; none of the methods here locks, so each caller holds
// Mutex() around every call.
CQorHandleTable& CQorHandleTable::Instance()
{
    static CQorHandleTable table;
    return table;
}

// Handle values go up by 4 and the counter never goes back, so a closed handle's value is not
// handed out again.
HANDLE CQorHandleTable::Add(SQorHandleEntry entry)
{
    uintptr_t value = m_uNextValue;
    m_uNextValue += 4;
    m_Entries.emplace(value, std::move(entry));
    return reinterpret_cast<HANDLE>(value);
}

// A handle of another kind is treated like an unknown one: EBADF and null.
SQorHandleEntry* CQorHandleTable::Get(HANDLE h, SQorHandleEntry::EKind kind)
{
    auto it = m_Entries.find(reinterpret_cast<uintptr_t>(h));
    if (it == m_Entries.end() || it->second.m_eKind != kind) {
        errno = EBADF;
        return nullptr;
    }
    return &it->second;
}

// Unlike Get, this takes a handle of any kind.
bool CQorHandleTable::Remove(HANDLE h, SQorHandleEntry& removed)
{
    auto it = m_Entries.find(reinterpret_cast<uintptr_t>(h));
    if (it == m_Entries.end()) {
        errno = EBADF;
        return false;
    }
    removed = std::move(it->second);
    m_Entries.erase(it);
    return true;
}

// Views are keyed by address; mapping again at a recorded address replaces the length stored for
// it.
void CQorHandleTable::AddView(void* view, size_t bytes)
{
    m_Views[view] = bytes;
}

// Leaves errno alone; the caller sets it when no view is found.
bool CQorHandleTable::RemoveView(const void* view, size_t& bytes)
{
    auto it = m_Views.find(view);
    if (it == m_Views.end())
        return false;
    bytes = it->second;
    m_Views.erase(it);
    return true;
}
