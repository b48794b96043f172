// Record arena: chunks carved in order, a tag word before every block.
#include "TreeRecordArena.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Under AddressSanitizer, bytes not currently handed out are poisoned so that any access to them
// is reported; otherwise these macros only evaluate their arguments.
#define QOR_ARENA_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define QOR_ARENA_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define QOR_ARENA_POISON(block, size) ((void)(block), (void)(size))
#define QOR_ARENA_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace {

// New sends any request whose tagged, rounded size exceeds one chunk to the heap, so every arena
// block fits inside a single chunk.
const size_t kChunkBytes = 256 * 1024;
const size_t kTagBytes = 8;
const uint64_t kFromHeap = 0x48454150u;  // "HEAP"
const uint64_t kFromArena = 0x4152454Eu; // "AREN"

// Per thread, so a CScope on one thread leaves other threads' records going to the heap or to
// their own arena.
thread_local CTreeRecordArena* t_pCurrent = nullptr;

size_t Rounded(size_t bytes)
{
    // Rounds up to a multiple of 8: 13 becomes 16, and 16 stays 16; with the 8-byte tag in front,
    // this keeps each record 8-aligned.
    return (bytes + 7) & ~size_t(7);
}

} // namespace

CTreeRecordArena::~CTreeRecordArena()
{
    for (char* chunk : m_vChunks) {
        QOR_ARENA_UNPOISON(chunk, kChunkBytes);
        ::operator delete(chunk);
    }
}

// The chunks are kept and carving restarts at the first one, so the next pass reuses them without
// new heap allocations.
void CTreeRecordArena::Reset()
{
    for (char* chunk : m_vChunks)
        QOR_ARENA_POISON(chunk, kChunkBytes);
    m_nChunk = 0;
    m_nUsed = 0;
    m_nTotal = 0;
}

void* CTreeRecordArena::Allocate(size_t bytes)
{
    // Moves on to the next kept chunk when the block does not fit; the rest of the old chunk stays
    // unused until Reset.
    if (m_nChunk < m_vChunks.size() && m_nUsed + bytes > kChunkBytes) {
        ++m_nChunk;
        m_nUsed = 0;
    }
    // A new chunk is allocated only once every kept chunk has been carved.
    if (m_nChunk == m_vChunks.size()) {
        char* chunk = static_cast<char*>(::operator new(kChunkBytes));
        QOR_ARENA_POISON(chunk, kChunkBytes);
        m_vChunks.push_back(chunk);
        m_nUsed = 0;
    }
    char* block = m_vChunks[m_nChunk] + m_nUsed;
    m_nUsed += bytes;
    m_nTotal += bytes;
    QOR_ARENA_UNPOISON(block, bytes);
    return block;
}

CTreeRecordArena::CScope::CScope(CTreeRecordArena* arena) : m_pSaved(t_pCurrent)
{
    t_pCurrent = arena;
}

CTreeRecordArena::CScope::~CScope()
{
    t_pCurrent = m_pSaved;
}

void* CTreeRecordArena::New(size_t size)
{
    // A request of 20 bytes becomes 8 + 24 = 32 bytes, and the record starts 8 bytes into the
    // block.
    const size_t bytes = kTagBytes + Rounded(size);
    char* block;
    uint64_t tag;
    if (t_pCurrent && bytes <= kChunkBytes) {
        block = static_cast<char*>(t_pCurrent->Allocate(bytes));
        tag = kFromArena;
    } else {
        block = static_cast<char*>(::operator new(bytes));
        tag = kFromHeap;
    }
    *reinterpret_cast<uint64_t*>(block) = tag;
    return block + kTagBytes;
}

void CTreeRecordArena::Delete(void* record, size_t size)
{
    if (!record)
        return;
    // size must be the one given to New, so that the poisoned range matches the block that was
    // handed out.
    char* block = static_cast<char*>(record) - kTagBytes;
    if (*reinterpret_cast<const uint64_t*>(block) == kFromHeap) {
        ::operator delete(block);
        return;
    }
    // An arena block waits for the arena's Reset; until then nothing may touch it.
    QOR_ARENA_POISON(block, kTagBytes + Rounded(size));
}
