// Bounds-checked reading of the packed little-endian values of a tree file.
#include "FdlTokenStream.h"

#include <cstring>
#include <memory>

#include "QorGlobals_v3.0.h"
#include "SplineEval.h"

CFdlTokenStream::CFdlTokenStream(const uint8_t* bytes, size_t count)
{
    Assign(bytes, count);
}

void CFdlTokenStream::Assign(const uint8_t* bytes, size_t count)
{
    // A null pointer or a zero count gives an empty stream, whose first read fails.
    if (count > 0 && bytes)
        m_vBytes.assign(bytes, bytes + count);
    else
        m_vBytes.clear();
    m_nPosition = 0;
}

void CFdlTokenStream::Release()
{
    // Swapping with an empty vector frees the storage, which clear alone would keep.
    std::vector<uint8_t>().swap(m_vBytes);
    m_nPosition = 0;
}

void CFdlTokenStream::Fail() const
{
    throw QorFileError(m_pContext);
}

const uint8_t* CFdlTokenStream::Take(size_t count)
{
    // Checked against the bytes left rather than by adding to the position, so no sum can
    // overflow.
    if (count > GetRemaining())
        Fail();
    const uint8_t* start = m_vBytes.data() + m_nPosition;
    m_nPosition += count;
    return start;
}

bool CFdlTokenStream::ReadBool()
{
    return *Take(1) != 0;
}

int32_t CFdlTokenStream::ReadInt()
{
    const uint8_t* b = Take(4);
    // Assembled byte by byte, so the value is little-endian whatever the host order: bytes E8 03
    // 00 00 give 1000, which is BeginFile.
    const uint32_t value = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                           static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    int32_t result;
    std::memcpy(&result, &value, sizeof(result));
    return result;
}

float CFdlTokenStream::ReadFloat()
{
    const int32_t bits = ReadInt();
    float result;
    std::memcpy(&result, &bits, sizeof(result));
    return result;
}

std::string CFdlTokenStream::ReadString(size_t* storedLength)
{
    const int32_t length = ReadInt();
    // Negative lengths are refused; a length past the bytes left fails inside Take.
    if (length < 0)
        Fail();
    const size_t count = static_cast<size_t>(length);
    if (storedLength)
        *storedLength = count;
    const char* text = reinterpret_cast<const char*>(Take(count));
    const void* zero = std::memchr(text, 0, count);
    // The text stops at the first zero byte, but the cursor still moves past all count bytes: a
    // length of 5 holding a, b, zero, c, d gives "ab" and a stored length of 5.
    const size_t used = zero ? static_cast<size_t>(static_cast<const char*>(zero) - text) : count;
    return std::string(text, used);
}

CVec3 CFdlTokenStream::ReadVec3()
{
    const float x = ReadFloat();
    const float y = ReadFloat();
    const float z = ReadFloat();
    return CVec3(x, y, z);
}

CSplineEval* CFdlTokenStream::ReadCurve()
{
    const std::string text = ReadString();
    return new CSplineEval(text);
}
