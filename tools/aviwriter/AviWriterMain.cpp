// aviwriter: writes an AVI file of numbered pictures.
// Usage: aviwriter codec width height frames out.avi [damaged frame ...]
#include "AviWriter.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    SQorAviSpec spec;
    if (argc < 6 || !QorAviCodecFromName(argv[1], spec.m_eCodec)) {
        std::fprintf(stderr,
                     "usage: aviwriter raw8|raw24|raw32|mjpeg|mpeg4|msmpeg4v3|cinepak|msvideo1|huffyuv|h264 "
                     "width height frames out.avi [damaged frame ...]\n");
        return 2;
    }
    spec.m_nWidth = std::atoi(argv[2]);
    spec.m_nHeight = std::atoi(argv[3]);
    spec.m_nFrames = std::atoi(argv[4]);
    for (int i = 6; i < argc; ++i)
        spec.m_vDamaged.push_back(std::atoi(argv[i]));
    std::string error;
    if (!QorWriteAvi(argv[5], spec, &error)) {
        std::fprintf(stderr, "aviwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
