// Reader of FDW billboard files, shared by the billboards and the
// underbrush: records of 16 bytes, no header, read until the file ends:
// x, y, z as little-endian float32 and a type index as little-endian int32.
#ifndef QOR_FDW_READER_H
#define QOR_FDW_READER_H

#include <cstdint>
#include <string>
#include <vector>

struct SFdwRecord {
    int m_nNumber; // 1-based position of the record in the file
    float m_fX, m_fY, m_fZ;
    int32_t m_nType;
};

class CFdwReader {
public:
    enum EResult { Loaded, OpenFailed, ReadError };

    // Reads the file (through the path resolver) up to the size it has when
    // opened; a file without one (a device) holds no record. A record with a
    // coordinate that is no finite number is counted but not kept.
    // OpenFailed prints "Failed to open: " and the name as given; ReadError
    // prints the error text ("ERROR: Failed to read coords\n" or "... index\n").
    EResult Read(const std::string& file);

    const std::vector<SFdwRecord>& GetRecords() const { return m_vRecords; }
    // Records counted, including those not kept and a failing last one.
    int GetRecordCount() const { return m_nCount; }
    // The error text with its line end; empty after a good read.
    const std::string& GetErrorText() const { return m_sError; }
    // "FDW Load Error: (%d) %s" with the failing record's number.
    std::string GetMessageBoxText() const;

private:
    std::vector<SFdwRecord> m_vRecords;
    int m_nCount = 0;
    std::string m_sError;
};

#endif
