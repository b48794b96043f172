// Resources over the registered provider: a found resource is kept in a small
// process-wide table, so its handle stays valid for the life of the process.
#include "QorResources.h"

#include <deque>
#include <limits>
#include <mutex>
#include <string>

// Serves Windows-shaped resource lookups from the registered provider. FindResourceA asks the
// provider once per (type, id) and records the answer in a mutex-guarded deque; the HRSRC is the
// record's address, LoadResource hands it back as HGLOBAL, and LockResource yields its bytes.
// Installing a provider clears the table, so handles found before that must not be used
// afterwards.
struct QorResourceHandle {
    std::string m_sType;
    unsigned m_nId;
    const unsigned char* m_pBytes;
    size_t m_nSize;
};

namespace {

std::mutex g_Mutex;
QorResourceProvider g_pProvider = nullptr;
// A deque keeps element addresses when it grows.
std::deque<QorResourceHandle>& Handles()
{
    static std::deque<QorResourceHandle> s_Handles;
    return s_Handles;
}

} // namespace

QorResourceProvider QorSetResourceProvider(QorResourceProvider provider)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    QorResourceProvider previous = g_pProvider;
    g_pProvider = provider;
    // Dropping the old records makes later lookups ask the new provider.
    Handles().clear();
    return previous;
}

HRSRC FindResourceA(HMODULE, const char* name, const char* type)
{
    if (name == nullptr || type == nullptr || !IS_INTRESOURCE(name))
        return nullptr;
    // IS_INTRESOURCE above guarantees the id fits in 16 bits.
    const unsigned id = static_cast<unsigned>(reinterpret_cast<uintptr_t>(name));
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_pProvider == nullptr)
        return nullptr;
    // A repeated lookup returns the same record; the type is compared with case.
    for (QorResourceHandle& handle : Handles())
        if (handle.m_nId == id && handle.m_sType == type)
            return &handle;
    size_t size = 0;
    const unsigned char* bytes = g_pProvider(type, id, &size);
    // Larger blobs are refused because SizeofResource reports a DWORD.
    if (bytes == nullptr || size > std::numeric_limits<DWORD>::max())
        return nullptr;
    // Appending to a deque keeps the addresses of earlier records, which callers already hold as
    // handles.
    Handles().push_back(QorResourceHandle{type, id, bytes, size});
    return &Handles().back();
}

DWORD SizeofResource(HMODULE, HRSRC resource)
{
    return resource != nullptr ? static_cast<DWORD>(resource->m_nSize) : 0;
}

HGLOBAL LoadResource(HMODULE, HRSRC resource)
{
    return resource;
}

void* LockResource(HGLOBAL data)
{
    if (data == nullptr)
        return nullptr;
    return const_cast<unsigned char*>(static_cast<QorResourceHandle*>(data)->m_pBytes);
}
