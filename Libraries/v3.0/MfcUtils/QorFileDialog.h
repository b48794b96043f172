// CQorFileDialog: an open or save dialog over the common file dialog,
// centred over the main window, with the parts of the chosen path, the walk
// over a multiple selection, and a folder chooser. Copies have buffers of
// their own.
#ifndef QOR_FILE_DIALOG_H
#define QOR_FILE_DIALOG_H

#include "QorFileDialogs.h"
#include "QorMfc.h"

#include <string>

class CQorFileDialog {
public:
    static const int kBufferSize = 260;

    // The filter in its bar-separated form ("Targa (*.tga)|*.tga|All|*.*||").
    CQorFileDialog(BOOL open, LPCSTR defaultExtension, LPCSTR fileName, DWORD flags, LPCSTR filter,
                   CWnd* parent);
    CQorFileDialog();
    CQorFileDialog(const CQorFileDialog& other);
    CQorFileDialog& operator=(const CQorFileDialog& other);
    virtual ~CQorFileDialog();

    // IDOK when a file was chosen; IDCANCEL when cancelled, without a
    // display, or when the choice does not fit the name buffer (the buffer
    // then keeps what it held).
    virtual int DoModal();

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileTitle() const;
    CString GetFileExt() const;
    CString GetFileDir() const;
    CString GetFileDrive() const;
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;

    // IDOK with the chosen folder's path in the folder buffer; IDCANCEL
    // when cancelled or when the path does not fit (buffer unchanged).
    int SelectFolder(LPCSTR title, LPCSTR initialFolder, UINT flags, CWnd* parent);
    CString GetSelectedFolder() const;

    OPENFILENAMEA m_ofn;

private:
    void PointAtOwnBuffers();

    BOOL m_bOpenFileDialog = TRUE;
    char m_szFileName[kBufferSize];
    char m_szFileTitle[kBufferSize];
    char m_szFolder[kBufferSize];
    std::string m_sFilter;
};

// Preselects the folder of lpData (a path) when the folder browser starts.
int CALLBACK QorBrowsePreselect(HWND browser, UINT message, LPARAM lParam, LPARAM data);

#endif
