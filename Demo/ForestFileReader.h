// Reader of forest files (FDK): one tree a line, seven blank-separated fields
// "name seed size variance x y z". A short line keeps the earlier values of
// the fields it lacks; x, y and z start at 0 for every record.
#ifndef QOR_FOREST_FILE_READER_H
#define QOR_FOREST_FILE_READER_H

#include <cstdio>
#include <string>

struct SForestRecord {
    std::string m_sName;
    int m_nSeed = 0;
    float m_fSize = -1.0f;     // -1: the tree file's own size
    float m_fVariance = -1.0f; // -1: the tree file's own variance
    float m_fX = 0.0f;
    float m_fY = 0.0f;
    float m_fZ = 0.0f;
};

class CForestFileReader {
public:
    enum EResult { ReadError = -1, EndOfFile = 0, Record = 1 };
    static const size_t kMaxNameLength = 255;
    // Longer lines are refused rather than held whole in memory.
    static const size_t kMaxLineLength = 4096;

    CForestFileReader() = default;
    ~CForestFileReader();
    CForestFileReader(const CForestFileReader&) = delete;
    CForestFileReader& operator=(const CForestFileReader&) = delete;

    // False when the file cannot be opened (the path goes through the
    // Windows path resolver). Reading stops at the size the file has now; a
    // file without one (a device) reads as empty.
    bool Open(const std::string& path);
    void Close();

    // Reads the next non-blank line into the record, which keeps the values
    // of fields the line does not supply. A read error is a name longer than
    // 255 characters, a field that is not a number of its type (an int in
    // range for the seed, a finite float otherwise), more than seven fields,
    // an over-long line or an input error.
    EResult ReadRecord(SForestRecord& record);

    // 1-based number of the line last read.
    int GetLine() const { return m_nLine; }
    const std::string& GetErrorText() const { return m_sError; }

    // Parses one line's text onto the record; for tests and for ReadRecord.
    static bool ParseLine(const std::string& line, SForestRecord& record, std::string& error);

private:
    FILE* m_pFile = nullptr;
    size_t m_nSize = 0;
    size_t m_nRead = 0;
    int m_nLine = 0;
    std::string m_sError;
};

// The name without its extension: scanning from the end, a '/' keeps the
// name whole, the first '.' cuts it. Only '/' counts as a folder separator.
std::string StripExtension(const std::string& name);

#endif
