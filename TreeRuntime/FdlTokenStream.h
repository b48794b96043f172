// Cursor over the bytes of a tree-definition file: packed little-endian
// values, every read checked against the bytes left. A read that would run
// past the end throws QorFileError with the message of the part being read.
#ifndef FRONDEL_FDL_TOKEN_STREAM_H
#define FRONDEL_FDL_TOKEN_STREAM_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "QorVector.h"

class CSplineEval;

class CFdlTokenStream {
public:
    CFdlTokenStream() = default;
    // Copies the bytes and starts at the first one.
    CFdlTokenStream(const uint8_t* bytes, size_t count);

    void Assign(const uint8_t* bytes, size_t count);
    // Drops the copy of the bytes.
    void Release();

    // The message thrown when a value runs past the end or a string length is bad.
    void SetContext(const char* message) { m_pContext = message; }
    const char* GetContext() const { return m_pContext; }

    bool ReadBool();
    int32_t ReadInt();
    float ReadFloat();
    // A length, then that many bytes; the text ends at the first zero byte.
    // storedLength, when given, receives the length field itself.
    std::string ReadString(size_t* storedLength = nullptr);
    CVec3 ReadVec3();
    // A string holding a curve's text form, as a new curve owned by the caller.
    CSplineEval* ReadCurve();

    size_t GetPosition() const { return m_nPosition; }
    size_t GetSize() const { return m_vBytes.size(); }
    size_t GetRemaining() const { return m_vBytes.size() - m_nPosition; }

private:
    const uint8_t* Take(size_t count);
    [[noreturn]] void Fail() const;

    std::vector<uint8_t> m_vBytes;
    size_t m_nPosition = 0;
    const char* m_pContext = "malformed Frondel v1.0 file";
};

#endif
