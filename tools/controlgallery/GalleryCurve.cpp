// controlgallery curve: a frame whose client area is one curve preview; a
// press opens its "Curve Editor". Prints "notify N" for each notification
// and, after code 2, the sampled curve's text.
#include "BezierSplineControl.h"
#include "GalleryFrame.h"
#include "SplineEval.h"

#include <iostream>
#include <memory>

int GalleryCurve(int, char**)
{
    CGalleryFrame frame;
    if (!frame.Make("controlgallery curve", 240, 120)) {
        std::cerr << "controlgallery: no display" << std::endl;
        return 1;
    }
    CBezierSplineControl preview;
    RECT area{0, 0, 240, 120};
    if (!preview.Create("OpenGL", "curve", WS_CHILD | WS_VISIBLE, area, &frame, 1)) {
        std::cerr << "controlgallery: the curve preview could not be made" << std::endl;
        frame.DestroyWindow();
        return 1;
    }
    // As an application does: the dialog's boxes then show the range and
    // segments in their own format.
    preview.SetParameters(0.0f, 1.0f, 0.0f);
    preview.SetSegments(10);
    frame.SetChild(&preview);
    frame.m_OnNotify = [&preview](const NMHDR& header) {
        std::cout << "notify " << header.code << std::endl;
        if (header.code == 2) {
            std::unique_ptr<CSplineEval> eval(preview.GetSplineEval());
            std::cout << eval->Save() << std::flush;
        }
    };
    return QorGalleryMessageLoop();
}
