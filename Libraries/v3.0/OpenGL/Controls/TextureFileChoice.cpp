// The texture selector's image file choice through the file dialog with
// preview, refusing names the description's text form cannot hold.
#include "TextureFileChoice.h"

#include "QorFileDialogPreview.h"

#include <vector>

namespace {

// Hide read-only, overwrite prompt, explorer style.
const unsigned long kFlags = 0x80006ul;

} // namespace

bool QorIsStorableTextureName(const std::string& path)
{
    return path.find_first_of("\"\r\n") == std::string::npos;
}

bool QorAskTextureFile(const std::string& initialName, const std::string& folderOf, std::string& path)
{
    std::vector<char> name(initialName.begin(), initialName.end());
    name.push_back('\0');
    char extension[] = ".tga";
    CQorFileDialogPreview dialog(nullptr, true, extension, initialName.empty() ? nullptr : name.data(), kFlags,
                                 nullptr, nullptr);
    if (!folderOf.empty())
        dialog.SetPathName(CString(folderOf.c_str()));
    if (dialog.DoModal() != IDOK)
        return false;
    const std::string chosen = static_cast<const char*>(dialog.GetPathName());
    if (chosen.size() <= 3)
        return false;
    if (!QorIsStorableTextureName(chosen)) {
        const std::string text = "The file name \"" + chosen +
                                 "\" holds a double quote or a line break, which a texture description cannot keep.";
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    path = chosen;
    return true;
}
