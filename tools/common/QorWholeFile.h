// A file written whole or not at all: the bytes go to a new file beside the
// target, which takes the target's place only once everything is written, so
// a failed write leaves no half-written file and an older file unharmed.
#ifndef QOR_WHOLE_FILE_H
#define QOR_WHOLE_FILE_H

#include <string>

class CQorWholeFile {
public:
    explicit CQorWholeFile(std::string path);
    ~CQorWholeFile();  // removes a new file that was never committed
    CQorWholeFile(const CQorWholeFile&) = delete;
    CQorWholeFile& operator=(const CQorWholeFile&) = delete;

    // Makes the new file; false with "cannot write PATH: reason" in *error
    // (a folder, a missing folder on the way, no permission).
    bool Begin(std::string* error);
    // Where the writer writes after Begin: the new file, or the target itself
    // when it is a device or a pipe, which cannot be replaced.
    const std::string& WritePath() const { return m_strWork; }
    // Puts the new file in the target's place.
    bool Commit(std::string* error);
    // The error text of a write to WritePath that failed with errno `code`.
    std::string WriteError(int code) const;

private:
    std::string m_strPath;    // as the caller named it, for messages
    std::string m_strTarget;  // the file that is replaced (a link's own file)
    std::string m_strWork;
    bool m_bDirect = false;
    bool m_bCommitted = false;
};

// Writes size bytes to path whole or not at all; false with
// "cannot write PATH: reason" in *error.
bool QorWriteWholeFile(const std::string& path, const void* bytes, size_t size, std::string* error);
bool QorWriteWholeFile(const std::string& path, const std::string& bytes, std::string* error);

#endif
