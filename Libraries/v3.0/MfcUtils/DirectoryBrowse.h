// CDirectoryBrowse: a minimal folder chooser with a title ("Select
// Directory" at first) and an initial folder that the browser preselects.
// Objects are not copied.
#ifndef QOR_DIRECTORY_BROWSE_H
#define QOR_DIRECTORY_BROWSE_H

#include "QorMfc.h"

class CDirectoryBrowse {
public:
    CDirectoryBrowse();
    virtual ~CDirectoryBrowse();
    CDirectoryBrowse(const CDirectoryBrowse&) = delete;
    CDirectoryBrowse& operator=(const CDirectoryBrowse&) = delete;

    void SetTitle(const char* title);
    void SetInitialPath(CString& path);
    void GetDirectory(CString& path);
    // True when a folder was chosen (its path becomes the stored path);
    // false when cancelled, without a display, or when the path is too long.
    bool DoModal();

private:
    struct SRecord;
    SRecord* m_pRecord;
};

#endif
