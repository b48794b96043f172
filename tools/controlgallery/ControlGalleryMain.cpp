// controlgallery MODE [ARGUMENTS]: runs one gallery mode; every mode is a
// function in a file of its own, listed in the table below.
#include <cstdio>
#include <cstring>

namespace {

struct SGalleryMode {
    const char* m_pszName;
    int (*m_pRun)(int argc, char** argv); // argv[0] is the mode's name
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
    {"curve", &GalleryCurve},
    {"material", &GalleryMaterial},
    {"swatch", &GallerySwatch},
    {"files", &GalleryFiles},
    {"texture", &GalleryTexture},
    {"texture-control", &GalleryTextureControl},
    {"thumbwheel", &GalleryThumbWheel},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 2)
        for (const SGalleryMode& mode : g_Modes)
            if (std::strcmp(argv[1], mode.m_pszName) == 0)
                return mode.m_pRun(argc - 1, argv + 1);
    std::fprintf(stderr, "usage: controlgallery MODE [ARGUMENTS]\nmodes:");
    for (const SGalleryMode& mode : g_Modes)
        std::fprintf(stderr, " %s", mode.m_pszName);
    std::fprintf(stderr, "\n");
    return 2;
}
