// FDW records read in order up to the file's size; a short last record is a
// read error.
#include "FdwReader.h"

#include "OpenFileSize.h"
#include "QorWin32.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

struct SFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

float LittleFloat(const unsigned char* b)
{
    const uint32_t bits = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

} // namespace

CFdwReader::EResult CFdwReader::Read(const std::string& file)
{
    m_vRecords.clear();
    m_nCount = 0;
    m_sError.clear();
    std::unique_ptr<std::FILE, SFileCloser> in(std::fopen(QorResolvePath(file).c_str(), "rb"));
    if (!in) {
        std::printf("Failed to open: %s\n", file.c_str());
        return OpenFailed;
    }
    // Records are read up to the size the file has now: an endless input (a
    // device, which has no size) holds none.
    const size_t size = DemoOpenFileSize(in.get());
    for (size_t at = 0; at < size;) {
        unsigned char record[16];
        const size_t got = std::fread(record, 1, std::min(sizeof(record), size - at), in.get());
        at += sizeof(record);
        ++m_nCount;
        if (got < sizeof(record)) {
            m_sError = got < 12 ? "ERROR: Failed to read coords\n" : "ERROR: Failed to read index\n";
            std::printf("%s", m_sError.c_str());
            return ReadError;
        }
        SFdwRecord r;
        r.m_nNumber = m_nCount;
        r.m_fX = LittleFloat(record);
        r.m_fY = LittleFloat(record + 4);
        r.m_fZ = LittleFloat(record + 8);
        r.m_nType = static_cast<int32_t>(uint32_t(record[12]) | uint32_t(record[13]) << 8 | uint32_t(record[14]) << 16 |
                                         uint32_t(record[15]) << 24);
        if (std::isfinite(r.m_fX) && std::isfinite(r.m_fY) && std::isfinite(r.m_fZ))
            m_vRecords.push_back(r);
    }
    return Loaded;
}

std::string CFdwReader::GetMessageBoxText() const
{
    return "FDW Load Error: (" + std::to_string(m_nCount) + ") " + m_sError;
}
