// aviwriter: writes an AVI file of numbered pictures.
// Usage: aviwriter codec width height frames out.avi [damaged frame ...]
#include "AviWriter.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A whole number and nothing after it.
bool ReadNumber(const char* text, int& value)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || number < INT_MIN || number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    SQorAviLayout layout;
    if (argc < 6 || !QorAviCodecFromName(argv[1], layout.m_eCodec)) {
        std::fprintf(stderr,
                     "usage: aviwriter raw8|raw24|raw32|mjpeg|mpeg4|msmpeg4v3|cinepak|msvideo1|huffyuv|h264 "
                     "width height frames out.avi [damaged frame ...]\n");
        return 2;
    }
    const struct {
        const char* m_pszName;
        int* m_pValue;
    } numbers[] = {{"width", &layout.m_nWidth}, {"height", &layout.m_nHeight}, {"frames", &layout.m_nFrames}};
    for (int i = 0; i < 3; ++i)
        if (!ReadNumber(argv[2 + i], *numbers[i].m_pValue)) {
            std::fprintf(stderr, "aviwriter: %s is a whole number, not \"%s\"\n", numbers[i].m_pszName, argv[2 + i]);
            return 2;
        }
    for (int i = 6; i < argc; ++i) {
        int frame = 0;
        if (!ReadNumber(argv[i], frame)) {
            std::fprintf(stderr, "aviwriter: a damaged frame is a whole number, not \"%s\"\n", argv[i]);
            return 2;
        }
        layout.m_vDamaged.push_back(frame);
    }
    std::string error;
    if (!QorWriteAvi(argv[5], layout, &error)) {
        std::fprintf(stderr, "aviwriter: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
