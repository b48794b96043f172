// Read-only file mapping on mmap. A mapping holds its own descriptor and the
// size it covers; each view is remembered so that it can be unmapped.
#include "QorWin32.h"
#include "QorHandleTable.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a view of zero bytes points at: non-null, never to be read.
const unsigned char s_EmptyView = 0;

// The high word fills the upper 32 bits and the low word the rest, e.g. high 1, low 0x10 gives
// 0x100000010 (4 GiB + 16 bytes).
uint64_t Combine(DWORD high, DWORD low)
{
    return (static_cast<uint64_t>(high) << 32) | low;
}

} // namespace

// Only an unnamed read-only mapping is accepted; the mapping's size is fixed here, and every view
// later taken from it is checked against that size.
HANDLE CreateFileMappingA(HANDLE file, void* /*security*/, DWORD protect, DWORD maxHigh,
                          DWORD maxLow, const char* name)
{
    if (protect != PAGE_READONLY || name != nullptr) {
        errno = EINVAL;
        return nullptr;
    }
    CQorHandleTable& table = CQorHandleTable::Instance();
    std::lock_guard<std::mutex> lock(table.Mutex());
    // A handle that is not an open file fails here with EBADF set by the table.
    SQorHandleEntry* source = table.Get(file, SQorHandleEntry::File);
    if (source == nullptr)
        return nullptr;
    struct stat st;
    if (fstat(source->m_iFd, &st) != 0)
        return nullptr;
    uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    // A maximum of zero takes the file's size at this moment; growth of the file after this call
    // is not covered by any view.
    uint64_t size = Combine(maxHigh, maxLow);
    if (size == 0)
        size = fileSize;
    // A read-only mapping cannot grow the file.
    if (size > fileSize) {
        errno = EINVAL;
        return nullptr;
    }
    // Where size_t is 32 bits, a mapping past 4 GiB could not be given as a view length, so it is
    // refused up front.
    if (size > std::numeric_limits<size_t>::max()) {
        errno = EFBIG;
        return nullptr;
    }
    // The mapping keeps its own close-on-exec descriptor, so closing the file handle afterwards
    // leaves the mapping usable and each handle closes only its own descriptor.
    int fd = fcntl(source->m_iFd, F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;

    SQorHandleEntry entry;
    entry.m_eKind = SQorHandleEntry::Mapping;
    entry.m_iFd = fd;
    entry.m_uSize = size;
    return table.Add(std::move(entry));
}

// The offset must be a multiple of the page size and no greater than the mapping's size; bytes 0
// means the rest of the mapping. Example: size 10000, page 4096, offset 8192 gives available 1808,
// so bytes 0 becomes 1808, bytes 2000 fails, and offset 12288 fails.
void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offHigh, DWORD offLow, size_t bytes)
{
    if (access != FILE_MAP_READ) {
        errno = EINVAL;
        return nullptr;
    }
    CQorHandleTable& table = CQorHandleTable::Instance();
    std::lock_guard<std::mutex> lock(table.Mutex());
    SQorHandleEntry* entry = table.Get(mapping, SQorHandleEntry::Mapping);
    if (entry == nullptr)
        return nullptr;
    uint64_t offset = Combine(offHigh, offLow);
    uint64_t pageSize = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    if (offset % pageSize != 0 || offset > entry->m_uSize) {
        errno = EINVAL;
        return nullptr;
    }
    uint64_t available = entry->m_uSize - offset;
    if (bytes == 0)
        bytes = static_cast<size_t>(available);
    else if (bytes > available) {
        errno = EINVAL;
        return nullptr;
    }
    // Zero bytes arise for an empty file or an offset equal to the size; mmap refuses a length of
    // 0, so the shared sentinel is returned and never recorded.
    if (bytes == 0)
        return const_cast<unsigned char*>(&s_EmptyView);

    void* view = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, entry->m_iFd,
                      static_cast<off_t>(offset));
    if (view == MAP_FAILED)
        return nullptr;
    // The length is recorded because munmap needs it and the caller only passes the address back.
    table.AddView(view, bytes);
    return view;
}

// Only the exact address MapViewOfFile returned is found; an address inside a view fails with
// EINVAL. munmap runs after the lock is released.
BOOL UnmapViewOfFile(const void* view)
{
    if (view == &s_EmptyView)
        return TRUE;
    size_t bytes = 0;
    {
        CQorHandleTable& table = CQorHandleTable::Instance();
        std::lock_guard<std::mutex> lock(table.Mutex());
        if (!table.RemoveView(view, bytes)) {
            errno = EINVAL;
            return FALSE;
        }
    }
    return munmap(const_cast<void*>(view), bytes) == 0 ? TRUE : FALSE;
}
