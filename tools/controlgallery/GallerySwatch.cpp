// controlgallery swatch: a frame whose client area is one material swatch;
// prints "notify N" and the swatch's mat block for each notification.
#include "GalleryFrame.h"
#include "MaterialControl.h"

#include <cstdio>
#include <iostream>

int GallerySwatch(int, char**)
{
    CGalleryFrame frame;
    if (!frame.Make("controlgallery swatch", 160, 120)) {
        std::cerr << "controlgallery: no display" << std::endl;
        return 1;
    }
    CMaterialControl swatch;
    RECT area{0, 0, 160, 120};
    if (!swatch.Create("OpenGL", "swatch", WS_CHILD | WS_VISIBLE, area, &frame, 1)) {
        std::cerr << "controlgallery: the swatch could not be made" << std::endl;
        frame.DestroyWindow();
        return 1;
    }
    frame.SetChild(&swatch);
    frame.m_OnNotify = [&swatch](const NMHDR& header) {
        std::cout << "notify " << header.code << std::endl;
        swatch.GetMaterial().SaveFile(std::cout);
    };
    return QorGalleryMessageLoop();
}
