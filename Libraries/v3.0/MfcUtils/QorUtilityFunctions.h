// Small services for GUI programs: printf-style message boxes, the text of
// the thread's last error, the monitor's colour response through the
// display's gamma ramp, and the folder part of a path.
#ifndef QOR_UTILITY_FUNCTIONS_H
#define QOR_UTILITY_FUNCTIONS_H

#include "QorMfcValues.h"

#include <string>

// Formats into 512 bytes (longer text is cut) and shows a box owned by the
// main window (none without one) captioned "Debug Box" with the warning
// icon; returns the box's result.
int QorUMsgBox(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same with a caption and a box type; type 0 means the warning icon.
int QorUMsgBox(const char* caption, unsigned type, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The message text of the thread's last error code, or "Error %i occurred
// (no further info)" for a code without one.
std::string GetCurrentError();

// Sets the display's gamma ramp from gamma (0.5..4.9), brightness and
// contrast (0..1; values outside are clamped); 1, 0.5, 0.5 is neutral.
// With preview, waits 3 seconds and sets the neutral ramp (the result stays
// that of the first setting). False when the display refuses.
bool QorUSetMonitorColorSettings(float gamma, float brightness, float contrast, bool preview);
// Sets the neutral ramp.
bool QorURestoreMonitorSettings();

// The 256 entries of one ramp row from the exponent, brightness and
// contrast parameters (127, 127, 127 neutral), and the parameters the user's
// values give.
void QorUBuildGammaRamp(double exponent, double brightness, double contrast, WORD ramp[256]);
void QorUMonitorParameters(float gamma, float brightness, float contrast, double& exponent, double& brightnessParam,
                           double& contrastParam);

// The characters up to and including the last '/' or '\'; "" when there is none.
std::string QorUGetFolderPart(const std::string& path);

#endif
