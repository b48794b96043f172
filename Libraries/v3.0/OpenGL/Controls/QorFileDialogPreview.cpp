// The exported wrapper of the file dialog with preview.
#include "QorFileDialogPreview.h"

#include "PreviewFileDialog.h"
#include "QorImage.h"
#include "QorUtilityFunctions.h"
#include "QorWin32.h"
#include "TexturePreviewWnd.h"

#include <string>

// Held through a shared_ptr, so copies of the wrapper share one dialog and one built-in pane,
// freed with the last copy.
struct SQorFileDialogPreviewData {
    // The built-in pane outlives the dialog that may use it.
    CTexturePreviewWnd m_BuiltInPane;
    // The filter text lives here beside the dialog that was given its c_str().
    std::string m_sFilter;
    std::string m_sFolder;
    // The folder as handed to the dialog: separators and case resolved.
    std::string m_sResolvedFolder;
    std::unique_ptr<CPreviewFileDialog> m_pDialog;
};

CQorFileDialogPreview::CQorFileDialogPreview(CQorOpenGLPreviewWnd* preview, bool open, char* defaultExtension,
                                             char* fileName, unsigned long flags, char*, CWnd* parent)
    : m_pData(std::make_shared<SQorFileDialogPreviewData>())
{
    m_pData->m_sFilter = CQorImage::GetOpenFileFormatString();
    // A null pane means the data's own texture pane is used.
    CQorOpenGLPreviewWnd* pane = preview ? preview : &m_pData->m_BuiltInPane;
    m_pData->m_pDialog.reset(new CPreviewFileDialog(pane, open ? TRUE : FALSE, defaultExtension, fileName,
                                                    static_cast<DWORD>(flags), m_pData->m_sFilter.c_str(), parent));
}

CQorFileDialogPreview::CQorFileDialogPreview(const CQorFileDialogPreview& other) = default;
CQorFileDialogPreview& CQorFileDialogPreview::operator=(const CQorFileDialogPreview& other) = default;
CQorFileDialogPreview::~CQorFileDialogPreview() = default;

int CQorFileDialogPreview::DoModal()
{
    CPreviewFileDialog& dialog = *m_pData->m_pDialog;
    // Every path the system opens goes through the resolver.
    m_pData->m_sResolvedFolder = m_pData->m_sFolder.empty() ? std::string() : QorResolvePath(m_pData->m_sFolder);
    dialog.m_ofn.lpstrInitialDir = m_pData->m_sResolvedFolder.empty() ? nullptr : m_pData->m_sResolvedFolder.c_str();
    // Any result other than IDOK is reported as IDCANCEL.
    return dialog.DoModal() == IDOK ? IDOK : IDCANCEL;
}

CString CQorFileDialogPreview::GetPathName()
{
    return m_pData->m_pDialog->GetPathName();
}

void CQorFileDialogPreview::SetPathName(CString path)
{
    const std::string text = static_cast<const char*>(path);
    // An empty path leaves the earlier folder unchanged.
    if (text.empty())
        return;
    // Only the folder part is kept: "C:\img\a.png" gives "C:\img\".
    m_pData->m_sFolder = QorUGetFolderPart(text);
}

CPreviewFileDialog* CQorFileDialogPreview::GetDialog() const { return m_pData->m_pDialog.get(); }
std::string CQorFileDialogPreview::GetInitialFolder() const { return m_pData->m_sFolder; }
