// A path with a few questions about it (folder or not, last change, size) and
// a folder listing that hands out one entry name at a time.
#ifndef QOR_FILE_H
#define QOR_FILE_H

#include "QorCTime.h"
#include "QorGlobals_v3.0.h"
#include "QorWin32.h"

#include <string>
#include <vector>

class CQorFile {
public:
    CQorFile(char* path);
    CQorFile(const char* path);
    CQorFile(std::string path);
    // Copies take the path and the last entry record, never the open listing.
    CQorFile(const CQorFile& other);
    CQorFile& operator=(const CQorFile& other);
    ~CQorFile();

    // Lists the folder named by the path; returns the first entry ('.').
    CQorFilename OpenDirectory();
    // The next entry, or the empty name once the listing is used up.
    CQorFilename GetDirectoryEntry();
    void CloseDirectory();

    // Bare names of the entries matching the pattern (a path with wildcards);
    // the object's path plays no part.
    std::vector<CQorFilename> Find(std::string pattern);

    bool IsDirectory();
    CTime GetModifiedTime();
    // Bytes, or -1 when the status cannot be read or the size does not fit.
    int Size();

private:
    void ReleaseListing();

    std::string m_sPath;
    HANDLE m_hSearch;
    WIN32_FIND_DATAA m_FindData;
};

#endif
