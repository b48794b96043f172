// The two-dimensional pictures: loading and closing screens at the window
// sizes, the logos, the help screen and the statistics bar.
#ifndef QOR_DEMO_SCREENS_H
#define QOR_DEMO_SCREENS_H

#include "DemoFont.h"
#include "DemoImage.h"

// The progress bar's rectangle in window fractions (from the bottom left).
namespace DemoBar {
const double kX0 = 0.23625, kY0 = 0.13083333, kX1 = 0.23625 + 0.655, kY1 = 0.1675;
}

CDemoImage DemoLoadingScreen(CDemoFont& font, int width, int height);
CDemoImage DemoClosingScreen(CDemoFont& font, int width, int height);
CDemoImage DemoLogo(CDemoFont& font, int height);
CDemoImage DemoHelpScreen(CDemoFont& font);
CDemoImage DemoStatsBar(CDemoFont& font);

// Statistics bar regions (window fractions) left clear for what is drawn under the bar.
namespace DemoStats {
const double kBarY0 = 0.8825;
const double kPieX = 0.05, kPieY = 0.9433333, kPieRx = 0.039375, kPieRy = 0.0525;
const double kGaugeX0 = 0.211875, kGaugeX1 = 0.233125, kGaugeY0 = 0.8908333, kGaugeY1 = 0.8908333 + 0.105;
const double kGraphX0 = 0.2475, kGraphY0 = 0.89166665, kGraphX1 = 0.62, kGraphY1 = 0.99666667;
}

#endif
