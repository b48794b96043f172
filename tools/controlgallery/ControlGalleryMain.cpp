// controlgallery MODE [ARGUMENTS]: runs one gallery mode; every mode is a
// function in a file of its own, listed in the table below.
#include <cstdio>
#include <cstring>
#include <string>

#include "QorToolFiles.h"

namespace {

struct SGalleryMode {
    const char* m_pszName;
    int (*m_pRun)(int argc, char** argv); // argv[0] is the mode's name
    const char* m_pszArguments;           // for the usage line
    int m_nMaxArguments;
};

} // namespace

int GalleryCurve(int argc, char** argv);
int GalleryMaterial(int argc, char** argv);
int GallerySwatch(int argc, char** argv);
int GalleryFiles(int argc, char** argv);
int GalleryTexture(int argc, char** argv);
int GalleryTextureControl(int argc, char** argv);
int GalleryThumbWheel(int argc, char** argv);

namespace {

const SGalleryMode g_Modes[] = {
    {"curve", &GalleryCurve, "", 0},
    {"material", &GalleryMaterial, "", 0},
    {"swatch", &GallerySwatch, "", 0},
    {"files", &GalleryFiles, " [FOLDER]", 1},
    {"texture", &GalleryTexture, " [FILE]", 1},
    {"texture-control", &GalleryTextureControl, " [FILE] [--origin]", 2},
    {"thumbwheel", &GalleryThumbWheel, " [--vertical] [--reset V] [--nolimits]", 4},
};

// Runs the mode, then makes sure what it printed really went out: the tests
// read its answers there.
int Run(const SGalleryMode& mode, int argc, char** argv)
{
    if (argc - 1 > mode.m_nMaxArguments) {
        std::fprintf(stderr, "usage: controlgallery %s%s\n", mode.m_pszName, mode.m_pszArguments);
        return 2;
    }
    const int status = mode.m_pRun(argc, argv);
    std::string error;
    if (!QorFlushStandardOutput(&error)) {
        std::fprintf(stderr, "controlgallery: %s\n", error.c_str());
        return status != 0 ? status : 1;
    }
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2)
        for (const SGalleryMode& mode : g_Modes)
            if (std::strcmp(argv[1], mode.m_pszName) == 0)
                return Run(mode, argc - 1, argv + 1);
    std::fprintf(stderr, "usage: controlgallery MODE [ARGUMENTS]\nmodes:");
    for (const SGalleryMode& mode : g_Modes)
        std::fprintf(stderr, " %s", mode.m_pszName);
    std::fprintf(stderr, "\n");
    return 2;
}
