// aviwriter: writes an AVI file of numbered pictures.
// Usage: aviwriter codec width height frames out.avi [damaged frame ...]
// Sizes and frame counts are those the project's AVI reader takes.
#include "AviWriter.h"
#include "QorAviLimits.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {

// A whole number from lo to hi and nothing after it.
bool ReadNumber(const char* text, long lo, long hi, int& value)
{
    char* end = nullptr;
    errno = 0;
    // Base 10. strtol skips leading spaces and takes a sign, so " +5" passes, while "5x" and ""
    // fail at the end check.
    const long number = std::strtol(text, &end, 10);
    // errno is cleared first so that ERANGE from an overflowing number is seen.
    if (end == text || *end != '\0' || errno != 0 || number < lo || number > hi)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    SQorAviLayout layout;
    // The codec, width, height, frame count and output path are all required.
    if (argc < 6 || !QorAviCodecFromName(argv[1], layout.m_eCodec)) {
        std::fprintf(stderr,
                     "usage: aviwriter raw8|raw24|raw32|mjpeg|mpeg4|msmpeg4v3|cinepak|msvideo1|huffyuv|h264 "
                     "width height frames out.avi [damaged frame ...]\n");
        return 2;
    }
    const struct {
        const char* m_pszName;
        int* m_pValue;
        long m_nLeast, m_nMost;
    } numbers[] = {{"width", &layout.m_nWidth, g_nQorAviWriterMinSide, g_nQorAviMaxSide},
                   {"height", &layout.m_nHeight, g_nQorAviWriterMinSide, g_nQorAviMaxSide},
                   {"frames", &layout.m_nFrames, 0, g_nQorAviMaxFrames}};
    // argv[2] to argv[4] fill width, height and frames in the table's order, each within its own
    // bounds.
    for (int i = 0; i < 3; ++i)
        if (!ReadNumber(argv[2 + i], numbers[i].m_nLeast, numbers[i].m_nMost, *numbers[i].m_pValue)) {
            std::fprintf(stderr, "aviwriter: %s is a whole number from %ld to %ld, not \"%s\"\n",
                         numbers[i].m_pszName, numbers[i].m_nLeast, numbers[i].m_nMost, argv[2 + i]);
            return 2;
        }
    for (int i = 6; i < argc; ++i) {
        // Checked only when damaged frames are given, since a frame count of 0 leaves no valid
        // index.
        if (layout.m_nFrames == 0) {
            std::fprintf(stderr, "aviwriter: a file of no frames has no frame to damage\n");
            return 2;
        }
        int frame = 0;
        // Each damaged frame must lie in 0 .. frames - 1. Repeated numbers are accepted and damage
        // the same frame once.
        if (!ReadNumber(argv[i], 0, layout.m_nFrames - 1, frame)) {
            std::fprintf(stderr, "aviwriter: a damaged frame is a whole number from 0 to %d, not \"%s\"\n",
                         layout.m_nFrames - 1, argv[i]);
            return 2;
        }
        layout.m_vDamaged.push_back(frame);
    }
    std::string error;
    try {
        if (!QorWriteAvi(argv[5], layout, &error)) {
            std::fprintf(stderr, "aviwriter: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::bad_alloc&) {
        // A picture of the largest size takes 1 GiB.
        std::fprintf(stderr, "aviwriter: not enough memory to make %s\n", argv[5]);
        return 1;
    }
    // Exit 2 for bad arguments, 1 when the file could not be made, 0 on success.
    return 0;
}
