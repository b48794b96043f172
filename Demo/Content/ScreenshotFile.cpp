// Checked writes of little-endian fields and pixel rows.
#include "ScreenshotFile.h"

// A null path is stored as "" so the messages have a string to print. Opening is tried only for a
// real path.
CScreenshotFile::CScreenshotFile(const char* path) : m_pPath(path != nullptr ? path : "")
{
    m_pFile = path != nullptr ? std::fopen(path, "wb") : nullptr;
    if (m_pFile == nullptr)
        std::fprintf(stderr, "Unable to open %s for writing\n", m_pPath);
}

CScreenshotFile::~CScreenshotFile()
{
    if (m_pFile != nullptr)
        std::fclose(m_pFile);
}

void CScreenshotFile::Write(const void* bytes, size_t count)
{
    // After the first failed write the later ones are skipped, and the flag carries that failure
    // to Close. A count of 0 writes nothing.
    if (m_pFile != nullptr && !m_bFailed && count > 0 && std::fwrite(bytes, 1, count, m_pFile) != count)
        m_bFailed = true;
}

void CScreenshotFile::WriteU16(uint16_t value)
{
    // Low byte first, whatever the host order: 0x1234 writes 0x34 then 0x12.
    const unsigned char bytes[2] = {static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>(value >> 8)};
    Write(bytes, sizeof(bytes));
}

void CScreenshotFile::WriteU32(uint32_t value)
{
    // The same least-significant-first order over four bytes.
    const unsigned char bytes[4] = {static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
                                    static_cast<unsigned char>((value >> 16) & 0xFF), static_cast<unsigned char>(value >> 24)};
    Write(bytes, sizeof(bytes));
}

int CScreenshotFile::Close()
{
    if (m_pFile == nullptr)
        return -1;
    bool failed = m_bFailed;
    // fclose also flushes buffered data, so its failure counts as a write failure.
    if (std::fclose(m_pFile) != 0)
        failed = true;
    // Cleared so the destructor does not close the file a second time.
    m_pFile = nullptr;
    if (failed) {
        std::fprintf(stderr, "Unable to write %s\n", m_pPath);
        return -1;
    }
    return 0;
}
