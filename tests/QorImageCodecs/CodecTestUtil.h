// Small helpers shared by the codec tests: little-endian byte builders,
// file reading and an error-stream capture.
#ifndef QOR_CODEC_TEST_UTIL_H
#define QOR_CODEC_TEST_UTIL_H

#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

typedef std::vector<uint8_t> Bytes;

inline void PutU16(Bytes& b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

inline void PutU32(Bytes& b, uint32_t v)
{
    PutU16(b, v & 0xFFFF);
    PutU16(b, v >> 16);
}

inline void SetU32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

inline uint32_t GetU32(const Bytes& b, size_t at)
{
    return uint32_t(b[at]) | (uint32_t(b[at + 1]) << 8) | (uint32_t(b[at + 2]) << 16) | (uint32_t(b[at + 3]) << 24);
}

inline Bytes ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string AsString(const Bytes& b) { return std::string(b.begin(), b.end()); }

// Redirects std::cerr into a string for the life of the object.
class CCaptureErrors {
public:
    CCaptureErrors() : m_pOld(std::cerr.rdbuf(m_stream.rdbuf())) {}
    ~CCaptureErrors() { std::cerr.rdbuf(m_pOld); }
    std::string Text() const { return m_stream.str(); }

private:
    std::ostringstream m_stream;
    std::streambuf* m_pOld;
};

#endif
