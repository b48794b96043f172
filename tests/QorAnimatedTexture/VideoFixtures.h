// Helpers of the video tests: AVI fixtures written into a temporary folder,
// the damaged and foreign files of the bad-input tables, and reading the
// frame number back from a packed DIB.
#ifndef QOR_VIDEO_FIXTURES_H
#define QOR_VIDEO_FIXTURES_H

#include "AviPattern.h"
#include "AviWriter.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

inline SQorAviLayout AviLayout(EQorAviCodec codec, int width = 64, int height = 48, int frames = 10)
{
    SQorAviLayout layout;
    layout.m_eCodec = codec;
    layout.m_nWidth = width;
    layout.m_nHeight = height;
    layout.m_nFrames = frames;
    return layout;
}

// Writes the file or fails the test; returns its path.
inline std::string WriteAviFixture(const CTestTempDir& dir, const std::string& name, const SQorAviLayout& layout)
{
    const std::string path = dir / name;
    std::string error;
    EXPECT_TRUE(QorWriteAvi(path, layout, &error)) << name << ": " << error;
    return path;
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces every occurrence of `from` with `to` (same length) in the bytes.
inline std::string ReplaceAll(std::string bytes, const std::string& from, const std::string& to)
{
    for (size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
        bytes.replace(at, from.size(), to);
    return bytes;
}

// Frame number of a packed 24-bit DIB as AVIStreamGetFrame gives it.
inline int DibFrameNumber(const void* dib)
{
    if (!dib)
        return -100;
    int32_t width = 0, height = 0;
    std::memcpy(&width, static_cast<const uint8_t*>(dib) + 4, 4);
    std::memcpy(&height, static_cast<const uint8_t*>(dib) + 8, 4);
    SQorPatternView view;
    view.m_pPixels = static_cast<const uint8_t*>(dib) + 40;
    view.m_nWidth = width;
    view.m_nHeight = height;
    view.m_uStride = (size_t(width) * 3 + 3) & ~size_t(3);
    view.m_bBottomFirst = true;
    view.m_bBgr = true;
    return QorReadAviPattern(view);
}

// The codecs of the fixtures, with a size each accepts.
struct SCodecCase {
    EQorAviCodec m_eCodec;
    int m_nWidth;
    int m_nHeight;
};

inline std::vector<SCodecCase> AllCodecCases()
{
    return {
        {EQorAviCodec::Raw8, 64, 48},     {EQorAviCodec::Raw24, 64, 48},     {EQorAviCodec::Raw32, 64, 48},
        {EQorAviCodec::Mjpeg, 64, 48},    {EQorAviCodec::Mpeg4, 64, 48},     {EQorAviCodec::Msmpeg4v3, 64, 48},
        {EQorAviCodec::Cinepak, 64, 48},  {EQorAviCodec::Msvideo1, 64, 48},  {EQorAviCodec::Huffyuv, 64, 48},
        {EQorAviCodec::H264, 64, 48},
    };
}

// A file name that says what it holds, for messages.
inline std::string CaseName(const SCodecCase& c)
{
    return std::string(QorAviCodecName(c.m_eCodec)) + "_" + std::to_string(c.m_nWidth) + "x" +
           std::to_string(c.m_nHeight) + ".avi";
}

#endif
