// The demonstration's command line built from the form's values, the
// desktop and the keys held: every piece in its order, each option piece
// beginning with one blank, so the pieces joined are the command line.
#ifndef LAUNCHER_COMMAND_LINE_H
#define LAUNCHER_COMMAND_LINE_H

#include "LauncherOptions.h"

#include <string>
#include <vector>

struct SLauncherDesktop {
    int m_nWidth;
    int m_nHeight;
    int m_nBitsPerPixel;
};

struct SLauncherKeys {
    bool m_bShift;
    bool m_bControl;
};

std::vector<std::string> LauncherCommandPieces(const SLauncherOptions& options, const SLauncherDesktop& desktop,
                                               const SLauncherKeys& keys);
std::string LauncherCommandLine(const SLauncherOptions& options, const SLauncherDesktop& desktop,
                                const SLauncherKeys& keys);

#endif
