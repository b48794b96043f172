// controlgallery texture [FILE]: the "Texture Selector" on a description of
// the file with option flags 0; prints the description's one-line text
// after OK, or "cancel".
#include "QorTextureInfo.h"
#include "TextureSelDlg.h"

#include <iostream>

int GalleryTexture(int argc, char** argv)
{
    CQorTextureInfo info;
    if (argc >= 2)
        info.SetFilename(argv[1]);
    info.SetOptFlags(0);
    if (!QorChooseTexture(info)) {
        std::cout << "cancel" << std::endl;
        return 0;
    }
    std::cout << info.Save() << std::endl;
    return 0;
}
