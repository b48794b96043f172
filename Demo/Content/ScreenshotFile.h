// A file the screenshot writers fill: opened with "wb", every write checked,
// closed once; the messages of the writers.
#ifndef QOR_SCREENSHOT_FILE_H
#define QOR_SCREENSHOT_FILE_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

class CScreenshotFile {
public:
    // Prints "Unable to open %s for writing" when the file cannot be made.
    explicit CScreenshotFile(const char* path);
    ~CScreenshotFile();
    CScreenshotFile(const CScreenshotFile&) = delete;
    CScreenshotFile& operator=(const CScreenshotFile&) = delete;

    bool IsOpen() const { return m_pFile != nullptr; }
    void Write(const void* bytes, size_t count);
    void WriteU16(uint16_t value);
    void WriteU32(uint32_t value);
    // 0 when every write and the close succeeded; else prints
    // "Unable to write %s" and gives -1 (also when it never opened).
    int Close();

private:
    std::FILE* m_pFile = nullptr;
    const char* m_pPath;
    bool m_bFailed = false;
};

#endif
