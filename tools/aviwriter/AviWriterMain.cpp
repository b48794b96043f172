// aviwriter: writes an AVI file of numbered pictures.
// Usage: aviwriter codec width height frames out.avi [damaged frame ...]
#include "AviWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    SQorAviLayout layout;
    if (argc < 6 || !QorAviCodecFromName(argv[1], layout.m_eCodec)) {
        std::fprintf(stderr,
                     "usage: aviwriter raw8|raw24|raw32|mjpeg|mpeg4|msmpeg4v3|cinepak|msvideo1|huffyuv|h264 "
                     "width height frames out.avi [damaged frame ...]\n");
        return 2;
    }
    layout.m_nWidth = std::atoi(argv[2]);
    layout.m_nHeight = std::atoi(argv[3]);
    layout.m_nFrames = std::atoi(argv[4]);
    for (int i = 6; i < argc; ++i)
        layout.m_vDamaged.push_back(std::atoi(argv[i]));
    std::string error;
    if (!QorWriteAvi(argv[5], layout, &error)) {
        std::fprintf(stderr, "aviwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
