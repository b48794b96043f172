// The capability check's throw-away context: a hidden window "Checking
// System" with the closest pixel format to the check's request, its context
// current while the tests run, then both released.
#ifndef LAUNCHER_SYSTEM_CHECK_H
#define LAUNCHER_SYSTEM_CHECK_H

#include <string>

// The messages of the failed tests ("" when every feature is present).
// Without a window or context every test runs on no context and fails.
std::string LauncherRunCheck();

#endif
