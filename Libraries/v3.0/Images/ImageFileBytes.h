// Bounded byte access for the image codecs: whole-file reading through the
// path resolver and little/big-endian field readers that never read past
// the bytes they were given.
#ifndef QOR_IMAGE_FILE_BYTES_H
#define QOR_IMAGE_FILE_BYTES_H

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Files larger than this are refused before any allocation.
const size_t QorMaxImageFileBytes = size_t(1) << 30;
// Decoded images larger than the limit are refused before any allocation
// (1 GiB unless changed; fuzz targets lower it).
size_t QorGetImageByteLimit();
void QorSetImageByteLimit(size_t bytes);

// Leaves new elements uninitialised: a file buffer is filled by the read
// that follows, so zeroing it first would only cost a pass over memory.
template <class T>
struct SQorNoInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        typedef SQorNoInitAllocator<U> other;
    };
    SQorNoInitAllocator() = default;
    template <class U>
    SQorNoInitAllocator(const SQorNoInitAllocator<U>&) {}
    template <class U>
    void construct(U* p) { ::new (static_cast<void*>(p)) U; }
    template <class U, class... A>
    void construct(U* p, A&&... args) { ::new (static_cast<void*>(p)) U(std::forward<A>(args)...); }
};
typedef std::vector<uint8_t, SQorNoInitAllocator<uint8_t>> QorFileBytes;

// Reads a whole file (name resolved through QorResolvePath). False when it
// cannot be opened or read, or is larger than QorMaxImageFileBytes.
bool QorReadFileBytes(const std::string& name, QorFileBytes& out);

// width x height x depth in size_t, false when it exceeds the limit.
bool QorImageByteCount(size_t width, size_t height, size_t depth, size_t& bytes);

// Allocates a pixel buffer the codec base will own and free.
unsigned char* QorAllocPixels(size_t bytes);

// Byte reader over a span; every Get fails (returns false) past the end.
class CQorByteReader {
public:
    CQorByteReader(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}

    size_t Pos() const { return m_nPos; }
    size_t Remaining() const { return m_nSize - m_nPos; }
    const uint8_t* Here() const { return m_pData + m_nPos; }
    bool Seek(size_t pos)
    {
        if (pos > m_nSize)
            return false;
        m_nPos = pos;
        return true;
    }
    bool Skip(size_t n) { return n <= Remaining() ? (m_nPos += n, true) : false; }
    bool U16LE(uint16_t& v)
    {
        if (Remaining() < 2)
            return false;
        v = uint16_t(m_pData[m_nPos] | (m_pData[m_nPos + 1] << 8));
        m_nPos += 2;
        return true;
    }
    bool U32LE(uint32_t& v)
    {
        if (Remaining() < 4)
            return false;
        v = uint32_t(m_pData[m_nPos]) | (uint32_t(m_pData[m_nPos + 1]) << 8) |
            (uint32_t(m_pData[m_nPos + 2]) << 16) | (uint32_t(m_pData[m_nPos + 3]) << 24);
        m_nPos += 4;
        return true;
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
};

inline uint16_t QorGetU16LE(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t QorGetU32LE(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void QorPutU16LE(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void QorPutU32LE(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

// A decoded picture before it is handed to a codec: rows bottom first.
struct SQorDecodedImage {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t depth = 0;
    std::vector<uint8_t> pixels;
};

#endif
