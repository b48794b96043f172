// CQorFileDialogPreview: the exported open-file dialog with an OpenGL
// preview of the selected picture (or of what a caller's pane shows).
// Copies share one dialog, freed with the last of them.
#ifndef QOR_FILE_DIALOG_PREVIEW_H
#define QOR_FILE_DIALOG_PREVIEW_H

#include "QorMfc.h"
#include "QorFileDialogs.h"

#include <memory>

class CPreviewFileDialog;
class CQorOpenGLPreviewWnd;
struct SQorFileDialogPreviewData;

class CQorFileDialogPreview {
public:
    // preview null: the built-in picture pane. The filter is always the
    // image library's list of readable formats; the filter argument is unused.
    CQorFileDialogPreview(CQorOpenGLPreviewWnd* preview = nullptr, bool open = true,
                          char* defaultExtension = nullptr, char* fileName = nullptr,
                          unsigned long flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, char* filter = nullptr,
                          CWnd* parent = nullptr);
    CQorFileDialogPreview(const CQorFileDialogPreview& other);
    CQorFileDialogPreview& operator=(const CQorFileDialogPreview& other);
    virtual ~CQorFileDialogPreview();

    // IDOK or IDCANCEL.
    int DoModal();
    // The full path chosen.
    CString GetPathName();
    // The dialog opens in the path's folder part (up to and including its
    // last '/' or '\'; none without a separator); the name part is unused.
    void SetPathName(CString path);

    // The dialog behind the wrapper, for tests and callers that tune it.
    CPreviewFileDialog* GetDialog() const;
    // The folder the dialog opens in, as given (empty: none set).
    std::string GetInitialFolder() const;

private:
    std::shared_ptr<SQorFileDialogPreviewData> m_pData;
};

#endif
