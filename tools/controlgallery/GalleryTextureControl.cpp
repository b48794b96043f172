// controlgallery texture-control [FILE] [--origin]: a frame whose client
// area is one texture selector control (with its origin enabled on
// request); prints "notify N", the description's one-line text and the
// origin after each notification.
#include "GalleryFrame.h"
#include "TextureSelectorControl.h"

#include <cstring>
#include <iostream>
#include <locale>
#include <sstream>

int GalleryTextureControl(int argc, char** argv)
{
    std::string file;
    bool origin = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--origin") == 0) {
            origin = true;
        } else if (argv[i][0] == '-' || !file.empty()) {
            std::cerr << "usage: controlgallery texture-control [FILE] [--origin]" << std::endl;
            return 2;
        } else {
            file = argv[i];
        }
    }
    CGalleryFrame frame;
    if (!frame.Make("controlgallery texture-control", 160, 120)) {
        std::cerr << "controlgallery: no display" << std::endl;
        return 1;
    }
    CTextureSelectorControl control;
    control.EnableOriginPos(origin);
    RECT area{0, 0, 160, 120};
    if (!control.Create("OpenGL", "texture", WS_CHILD | WS_VISIBLE, area, &frame, 1)) {
        std::cerr << "controlgallery: the texture control could not be made" << std::endl;
        frame.DestroyWindow();
        return 1;
    }
    control.SetImageFilename(file);
    frame.SetChild(&control);
    frame.m_OnNotify = [&control](const NMHDR& header) {
        std::ostringstream line;
        line.imbue(std::locale::classic());
        CVec at = control.GetOrigin();
        line << "notify " << header.code << "\n" << control.GetImage().Save() << "\norigin " << at.x << " " << at.y;
        std::cout << line.str() << std::endl;
    };
    return QorGalleryMessageLoop();
}
