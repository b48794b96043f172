// Whether the library was loaded on a desktop of 16 bits per pixel or less;
// every texture then takes reduced internal formats.
#ifndef QOR_LOW_COLOR_DISPLAY_H
#define QOR_LOW_COLOR_DISPLAY_H

// Set once when the library is loaded. Tests may assign it to force either case.
extern bool QorLowColorDisplay;

// True when an X display can be opened and its default depth is 16 bits or less.
bool QorProbeLowColorDisplay();

#endif
