// Reading a fuzz input as a sequence of values: bytes, 32-bit words and
// texts given as a length byte and their bytes. Past the end every value
// is zero or empty, so any input reads whole.
#ifndef QOR_FUZZ_BYTES_H
#define QOR_FUZZ_BYTES_H

#include <cstddef>
#include <cstdint>
#include <string>

struct SFuzzBytes {
    const uint8_t* m_pData;
    size_t m_nLeft;

    bool Empty() const { return m_nLeft == 0; }
    uint8_t Byte()
    {
        if (m_nLeft == 0)
            return 0;
        --m_nLeft;
        return *m_pData++;
    }
    uint32_t Word()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= uint32_t(Byte()) << (8 * i);
        return value;
    }
    std::string Text(size_t length)
    {
        length = length < m_nLeft ? length : m_nLeft;
        std::string text(reinterpret_cast<const char*>(m_pData), length);
        m_pData += length;
        m_nLeft -= length;
        return text;
    }
    std::string Text() { return Text(Byte()); }
};

#endif
