// FrondelDemo's resources: the options form (dialog 101), the about box
// (dialog 100), the title strings and the drawn pictures.
#ifndef LAUNCHER_RESOURCES_H
#define LAUNCHER_RESOURCES_H

#include "QorMfcResources.h"

// The application's title, also the frame's.
extern const char* const kLauncherTitle;

// Registers the resources once (later calls return the same module).
HINSTANCE LauncherRegisterResources();

#endif
