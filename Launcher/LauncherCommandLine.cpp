// The demonstration's command line; see LauncherCommandLine.h.
#include "LauncherCommandLine.h"

namespace {

// A window-size option together with the desktop size that calls for " -noreschange".
struct SWindowSize {
    const char* m_pszOption;
    int m_nDesktopWidth; // the desktop that already has this size
    int m_nDesktopHeight;
};

// Size 3 opens a 1280 x 960 window, but the desktop it matches is 1280 x 1024.
const SWindowSize kWindowSizes[] = {
    {" -640", 640, 480}, {" -800", 800, 600}, {" -1024", 1024, 768}, {" -1280", 1280, 1024}, {" -1600", 1600, 1200},
};
// kAspects, kEnvironments, kCameras and kShadowSizes are indexed by the enums of SLauncherOptions
// in their declared order. For example, camera DaylightPaths (0) gives " -cam2" and SinglePath (2)
// gives " -cam1".
const char* const kAspects[] = {" -4x3", " -16x9", " -cinemawide1", " -cinemawide2"};
const char* const kEnvironments[] = {" -spring", " -fall", " -winter", " -night", " -loop"};
const char* const kCameras[] = {" -cam2", " -cam3", " -cam1"};
// Each entry begins with a blank because it follows " -mech" or " -church" as that option's value.
const char* const kShadowSizes[] = {" full", " half", " quarter", " none"};

// A value outside its list picks nothing rather than reading past the table.
template <size_t N> void AppendChoice(std::vector<std::string>& pieces, const char* const (&table)[N], int index)
{
    if (index >= 0 && static_cast<size_t>(index) < N)
        pieces.push_back(table[index]);
}

} // namespace

std::vector<std::string> LauncherCommandPieces(const SLauncherOptions& options, const SLauncherDesktop& desktop,
                                               const SLauncherKeys& keys)
{
    std::vector<std::string> pieces;
    // The program name is the only piece with no leading blank, so it comes first.
    pieces.push_back("FrondelRTDemo.exe");
    if (keys.m_bShift)
        pieces.push_back(" -noreschange");
    if (keys.m_bControl)
        pieces.push_back(" -benchmark");
    if (options.m_bVertexArrays)
        pieces.push_back(" -var");
    // A window size outside 0..4 adds neither a size piece nor " -noreschange". Example: Size1024
    // at 16-bit colour on a 1024 x 768 desktop at 32 bits per pixel gives only " -1024", because
    // the depths differ.
    if (options.m_nWindowSize >= 0 && options.m_nWindowSize < 5) {
        const SWindowSize& size = kWindowSizes[options.m_nWindowSize];
        pieces.push_back(size.m_pszOption);
        const int depth = options.m_b16BitColor ? 16 : 32;
        if (desktop.m_nWidth == size.m_nDesktopWidth && desktop.m_nHeight == size.m_nDesktopHeight &&
            desktop.m_nBitsPerPixel == depth)
            pieces.push_back(" -noreschange");
    }
    pieces.push_back(options.m_b16BitColor ? " -16bit" : " -32bit");
    if (options.m_bFog)
        pieces.push_back(" -fog");
    if (options.m_bLowWind)
        pieces.push_back(" -lowind");
    if (options.m_bLevelOfDetail)
        pieces.push_back(" -lod");
    if (!options.m_bSound)
        pieces.push_back(" -nosnd");
    AppendChoice(pieces, kAspects, options.m_nAspect);
    AppendChoice(pieces, kEnvironments, options.m_nEnvironment);
    AppendChoice(pieces, kCameras, options.m_nCamera);
    if (options.m_bInvertMouse)
        pieces.push_back(" -invert");
    if (options.m_bWindyBranches)
        pieces.push_back(" -windybranches");
    pieces.push_back(" -mech");
    AppendChoice(pieces, kShadowSizes, options.m_nShadowBuffer1);
    pieces.push_back(" -church");
    AppendChoice(pieces, kShadowSizes, options.m_nShadowBuffer2);
    pieces.push_back(options.m_bAnimated ? " animated" : " static");
    // Two disabled buffers leave nothing to shadow; the check box keeps its value.
    bool shadows = options.m_bDynamicShadows != 0;
    if (options.m_nShadowBuffer1 == SLauncherOptions::Disabled && options.m_nShadowBuffer2 == SLauncherOptions::Disabled)
        shadows = false;
    if (!shadows)
        pieces.push_back(" -noshadows");
    return pieces;
}

// Joins the pieces without separators. With the start values, no keys held and a 1024 x 768 x 32
// desktop, the result is "FrondelRTDemo.exe -var -1024 -noreschange -32bit -fog -lowind -lod
// -cinemawide2 -spring -cam2 -windybranches -mech full -church full animated".
std::string LauncherCommandLine(const SLauncherOptions& options, const SLauncherDesktop& desktop,
                                const SLauncherKeys& keys)
{
    std::string line;
    for (const std::string& piece : LauncherCommandPieces(options, desktop, keys))
        line += piece;
    return line;
}
