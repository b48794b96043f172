// The display-mode source interface and its Win32 form; see QorModeSource.h.
#include "QorModeSource.h"

CQorModeSource::~CQorModeSource() {}

bool CQorDisplayModeSource::EnumMode(DWORD index, DEVMODEA& mode)
{
    // EnumDisplaySettingsA requires dmSize to be set to the structure's size before the call.
    mode.dmSize = static_cast<WORD>(sizeof(DEVMODEA));
    return EnumDisplaySettingsA(nullptr, index, &mode) != FALSE;
}

LONG CQorDisplayModeSource::ChangeMode(DEVMODEA* mode, DWORD flags) { return ChangeDisplaySettingsA(mode, flags); }

CQorDisplayModeSource& CQorDisplayModeSource::Instance()
{
    // A function-local static: built on the first call and shared by every later caller of the
    // process.
    static CQorDisplayModeSource s_Source;
    return s_Source;
}
