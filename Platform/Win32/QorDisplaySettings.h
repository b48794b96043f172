// Display modes and the gamma ramp of the primary display in Win32 shape, on
// the X server's RandR extension. The modes are those the primary output
// offers, all at the one colour depth of the server (bits per pixel of the
// default depth's pixmap format: depth 24 gives 32); a mode's refresh rate
// is its dot clock / (horizontal total x vertical total), rounded (0 when
// the server gives no timings). Without a display there are no modes, every
// change fails and the gamma calls return FALSE.
#ifndef QOR_DISPLAY_SETTINGS_H
#define QOR_DISPLAY_SETTINGS_H

#include "QorMfcValues.h"

#define CCHDEVICENAME 32

// Fields marked in DEVMODEA::dmFields.
#define DM_BITSPERPEL 0x00040000u
#define DM_PELSWIDTH 0x00080000u
#define DM_PELSHEIGHT 0x00100000u
#define DM_DISPLAYFLAGS 0x00200000u
#define DM_DISPLAYFREQUENCY 0x00400000u

// Mode numbers of EnumDisplaySettingsA beside 0, 1, 2, ...
#define ENUM_CURRENT_SETTINGS ((DWORD)-1)
#define ENUM_REGISTRY_SETTINGS ((DWORD)-2)

// ChangeDisplaySettingsA flags and results.
#define CDS_UPDATEREGISTRY 0x00000001u
#define CDS_TEST 0x00000002u
#define CDS_FULLSCREEN 0x00000004u
#define DISP_CHANGE_SUCCESSFUL 0
#define DISP_CHANGE_RESTART 1
#define DISP_CHANGE_FAILED (-1)
#define DISP_CHANGE_BADMODE (-2)
#define DISP_CHANGE_NOTUPDATED (-3)
#define DISP_CHANGE_BADFLAGS (-4)
#define DISP_CHANGE_BADPARAM (-5)

// The fields of the system's mode record that display modes use.
struct DEVMODEA {
    char dmDeviceName[CCHDEVICENAME];
    WORD dmSize;
    DWORD dmFields;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
};

// deviceName: null (or any name) for the primary display. modeNumber 0, 1,
// ... walks the offered modes in the server's order; ENUM_CURRENT_SETTINGS
// gives the mode shown now; ENUM_REGISTRY_SETTINGS the mode before this
// process's first change (the mode now when there was none). FALSE past the
// last mode. The record's five mode fields are filled and marked.
BOOL EnumDisplaySettingsA(const char* deviceName, DWORD modeNumber, DEVMODEA* mode);

// Switches the primary output to an offered mode that has the marked
// fields (unmarked ones keep the current mode's values; a refresh rate that
// is not marked prefers the current rate, else the first offered), setting
// the output's CRTC mode and the screen size. A null mode puts back the mode
// before this process's first change. DISP_CHANGE_BADMODE when no offered
// mode fits, DISP_CHANGE_FAILED when the server refuses or there is no
// display. CDS_TEST only checks. No change is written anywhere.
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

// Three rows (red, green, blue) of 256 16-bit entries. The device context
// is not looked at: every context of this layer shows on the one screen.
// A CRTC whose ramp has another size is read and written by interpolation.
BOOL GetDeviceGammaRamp(HDC dc, void* ramp);
BOOL SetDeviceGammaRamp(HDC dc, void* ramp);

// Bits per pixel of the default depth's pixmap format (what display modes
// and a screen context's BITSPIXEL report); 0 without a display.
int QorScreenBitsPerPixel();

#endif
