// QorLoadImageFile: asks the user for an image file with the utility
// library's file dialog and returns the image read from it.
#include "QorImage.h"

#include "QorFileDialog.h"
#include "QorGlobals_v3.0.h"
#include "QorWgl.h"
#include "QorWin32.h"

#include <iostream>
#include <memory>
#include <string>
#include <sys/stat.h>

namespace {

// The contexts current when the dialog opened are current again whichever
// way the call ends: the dialog's own windows may have changed them.
class CRestoreContexts {
public:
    CRestoreContexts() : m_hDC(wglGetCurrentDC()), m_hContext(wglGetCurrentContext()) {}
    ~CRestoreContexts() { wglMakeCurrent(m_hDC, m_hContext); }
    CRestoreContexts(const CRestoreContexts&) = delete;
    CRestoreContexts& operator=(const CRestoreContexts&) = delete;

private:
    HDC m_hDC;
    HGLRC m_hContext;
};

// Folders, FIFOs and devices are refused before a codec opens them: a FIFO
// without a writer would block the read for ever.
bool IsPlainFile(const std::string& name)
{
    struct stat info;
    std::string path = QorResolvePath(name);
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace

CQorImage* QorLoadImageFile()
{
    CRestoreContexts restore;
    const DWORD flags = 0x00080206; // explorer, multiple selection, read-only box hidden, overwrite prompt
    std::string filter = CQorImage::GetOpenFileFormatString();
    CQorFileDialog dialog(TRUE, "*.*", nullptr, flags, filter.c_str(), nullptr);
    if (dialog.DoModal() != IDOK)
        return nullptr;
    // With several files chosen the path name is their folder: the first file is read.
    std::string name = std::string(dialog.GetPathName());
    struct stat info;
    if (::stat(QorResolvePath(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        POSITION position = dialog.GetStartPosition();
        if (position != nullptr)
            name = std::string(dialog.GetNextPathName(position));
    }
    std::unique_ptr<CQorImage> image;
    try {
        if (!IsPlainFile(name))
            throw QorFileError("File could not be opened");
        image.reset(new CQorImage(name));
    } catch (const QorFileError& error) {
        std::cerr << error.what() << std::endl;
        return nullptr;
    }
    try {
        // A name the format table cannot look at reads nothing.
        image->GetWidth();
    } catch (const QorSystemError&) {
        std::cerr << QorFileError("File could not be opened").what() << std::endl;
        return nullptr;
    }
    return image.release();
}
