// controlgallery thumbwheel [--vertical] [--reset V] [--nolimits]: a frame
// whose client area is one thumb wheel with its initial range and value;
// prints "value V" with the wheel's value after each notification.
#include "GalleryFrame.h"
#include "ThumbWheel.h"

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale>
#include <sstream>

// Flags come in any order and may repeat, so the last --reset value wins; an unknown argument or a
// bad value returns 2 before any window is made.
int GalleryThumbWheel(int argc, char** argv)
{
    bool vertical = false, noLimits = false, reset = false;
    float resetValue = 0.0f;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--vertical") == 0) {
            vertical = true;
        } else if (std::strcmp(argv[i], "--nolimits") == 0) {
            noLimits = true;
        } else if (std::strcmp(argv[i], "--reset") == 0) {
            // The ++i takes the value so the loop does not read it as a flag; when --reset is the
            // last argument the text is empty, the read fails and the option is refused.
            std::istringstream text(i + 1 < argc ? argv[++i] : "");
            text.imbue(std::locale::classic());
            // The peek rejects trailing text: "1.5x" reads 1.5 but leaves "x", so it fails. The
            // classic locale keeps the dot as the decimal point whatever the environment says.
            if (!(text >> resetValue) || text.peek() != std::istringstream::traits_type::eof()) {
                std::cerr << "controlgallery: --reset needs a number" << std::endl;
                return 2;
            }
            reset = true;
        } else {
            std::cerr << "usage: controlgallery thumbwheel [--vertical] [--reset V] [--nolimits]" << std::endl;
            return 2;
        }
    }
    // The client area is 200 by 40, or 40 by 200 when vertical; the same numbers size the wheel
    // below.
    const int width = vertical ? 40 : 200, height = vertical ? 200 : 40;
    CGalleryFrame frame;
    if (!frame.Make("controlgallery thumbwheel", width, height)) {
        std::cerr << "controlgallery: no display" << std::endl;
        return 1;
    }
    CQorThumbWheel wheel;
    // Without --reset, SetDrawReset gets false and the reset value stays 0.
    wheel.SetVertical(vertical);
    wheel.SetNoLimits(noLimits);
    wheel.SetDrawReset(reset);
    wheel.SetResetValue(resetValue);
    RECT area{0, 0, width, height};
    if (!wheel.Create("OpenGL", "wheel", WS_CHILD | WS_VISIBLE, area, &frame, 1)) {
        std::cerr << "controlgallery: the wheel could not be made" << std::endl;
        frame.DestroyWindow();
        return 1;
    }
    frame.SetChild(&wheel);
    // The notification code is ignored: every notification prints the current value, through a
    // classic-locale stream so the decimal point is always a dot.
    frame.m_OnNotify = [&wheel](const NMHDR&) {
        std::ostringstream line;
        line.imbue(std::locale::classic());
        line << "value " << wheel.GetValue();
        std::cout << line.str() << std::endl;
    };
    return QorGalleryMessageLoop();
}
