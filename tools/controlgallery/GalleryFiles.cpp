// controlgallery files [FOLDER]: the open-file dialog with the picture
// preview, opening in FOLDER when given; prints the chosen path or "cancel".
#include "QorFileDialogPreview.h"

#include <iostream>
#include <string>

int GalleryFiles(int argc, char** argv)
{
    CQorFileDialogPreview dialog;
    if (argc >= 2) {
        std::string folder = argv[1];
        // The folder part of a path ends at its last separator.
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
            folder += '/';
        dialog.SetPathName(folder.c_str());
    }
    if (dialog.DoModal() != IDOK) {
        std::cout << "cancel" << std::endl;
        return 0;
    }
    std::cout << static_cast<const char*>(dialog.GetPathName()) << std::endl;
    return 0;
}
