// Storage for the records a tree pass makes by the ten thousand (branch
// handles and leaf stems): carved from a few large chunks that the tree
// keeps, and given back all at once when the tree drops its generated parts.
// Records made while no arena is current come from the heap; each block says
// where it came from, so deleting any record is always right.
#ifndef FRONDEL_TREE_RECORD_ARENA_H
#define FRONDEL_TREE_RECORD_ARENA_H

#include <cstddef>
#include <vector>

class CTreeRecordArena {
public:
    CTreeRecordArena() = default;
    ~CTreeRecordArena();
    CTreeRecordArena(const CTreeRecordArena&) = delete;
    CTreeRecordArena& operator=(const CTreeRecordArena&) = delete;

    // Takes every block back; the records made in them must be gone.
    void Reset();
    // Bytes of blocks handed out since the last Reset.
    size_t Used() const { return m_nTotal; }

    // Makes arena the current one of this thread while the scope lasts.
    class CScope {
    public:
        explicit CScope(CTreeRecordArena* arena);
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;

    private:
        CTreeRecordArena* m_pSaved;
    };

    // For the records' own operator new and delete: a block of size bytes,
    // aligned to 8, from the current arena or the heap.
    static void* New(size_t size);
    static void Delete(void* block, size_t size);

private:
    void* Allocate(size_t bytes);

    std::vector<char*> m_vChunks;
    size_t m_nChunk = 0; // chunk being carved
    size_t m_nUsed = 0;  // bytes used in it
    size_t m_nTotal = 0;
};

#endif
