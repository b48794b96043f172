// Global memory blocks on the heap, known by a table so that stale handles
// are refused.
#include "QorGlobalMemory.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace {

struct SBlock {
    void* m_pData = nullptr;
    size_t m_nBytes = 0;
    int m_nLocks = 0;
};

std::mutex g_Mutex;

std::map<void*, SBlock>& Blocks()
{
    static auto* blocks = new std::map<void*, SBlock>();
    return *blocks;
}

// The table is keyed by the handle; a fixed block's handle is its pointer.
SBlock* Find(HGLOBAL handle)
{
    auto found = Blocks().find(handle);
    return found == Blocks().end() ? nullptr : &found->second;
}

} // namespace

HGLOBAL GlobalAlloc(UINT flags, size_t bytes)
{
    void* data = (flags & GMEM_ZEROINIT) ? std::calloc(bytes ? bytes : 1, 1) : std::malloc(bytes ? bytes : 1);
    if (!data)
        return nullptr;
    std::lock_guard<std::mutex> lock(g_Mutex);
    HGLOBAL handle = data;
    if (flags & GMEM_MOVEABLE) {
        // A movable block's handle is a cell of its own, never the data.
        handle = new char;
    }
    Blocks()[handle] = SBlock{data, bytes, 0};
    return handle;
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, size_t bytes, UINT flags)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SBlock* block = Find(handle);
    if (!block)
        return nullptr;
    void* data = std::realloc(block->m_pData, bytes ? bytes : 1);
    if (!data)
        return nullptr;
    if ((flags & GMEM_ZEROINIT) && bytes > block->m_nBytes)
        std::memset(static_cast<char*>(data) + block->m_nBytes, 0, bytes - block->m_nBytes);
    if (handle == block->m_pData) {
        // A fixed block moves with its data.
        Blocks().erase(handle);
        Blocks()[data] = SBlock{data, bytes, 0};
        return data;
    }
    block->m_pData = data;
    block->m_nBytes = bytes;
    return handle;
}

void* GlobalLock(HGLOBAL handle)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SBlock* block = Find(handle);
    if (!block)
        return nullptr;
    ++block->m_nLocks;
    return block->m_pData;
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SBlock* block = Find(handle);
    if (!block || block->m_nLocks == 0)
        return FALSE;
    --block->m_nLocks;
    return block->m_nLocks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SBlock* block = Find(handle);
    if (!block)
        return handle;
    std::free(block->m_pData);
    if (handle != block->m_pData)
        delete static_cast<char*>(handle);
    Blocks().erase(handle);
    return nullptr;
}

size_t GlobalSize(HGLOBAL handle)
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    SBlock* block = Find(handle);
    return block ? block->m_nBytes : 0;
}
