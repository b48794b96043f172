// The video-stream calls without OpenGL: every codec's frames in display
// order by playing and by jumping, palettes, safe opening of foreign and
// damaged files, and handle checks.
#include "QorVfw.h"
#include "VideoFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

// Each test opens the AVI library in SetUp and closes it in TearDown, and writes its fixtures into
// m_Dir.
class VideoStreamTest : public ::testing::Test {
protected:
    void SetUp() override { AVIFileInit(); }
    void TearDown() override { AVIFileExit(); }

    // Opens the file's first video stream; AVIERR_OK or the error.
    HRESULT Open(const std::string& path, PAVISTREAM& stream)
    {
        // Stream index 0 picks the first stream of the video type; a failed open leaves stream
        // null, as BadFilesAreRefusedOrGiveTheFramesPresent checks.
        return AVIStreamOpenFromFileA(&stream, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr);
    }

    CTestTempDir m_Dir;
};

// Closes whatever was opened when it leaves scope, so an ASSERT that ends a test early leaves no
// reader or stream open; the reader is closed first.
struct SOpened {
    PAVISTREAM m_pStream = nullptr;
    PGETFRAME m_pReader = nullptr;
    ~SOpened()
    {
        if (m_pReader)
            AVIStreamGetFrameClose(m_pReader);
        if (m_pStream)
            AVIStreamRelease(m_pStream);
    }
};

TEST_F(VideoStreamTest, EveryCodecGivesEveryFrameInOrder)
{
    for (const SCodecCase& c : AllCodecCases()) {
        SCOPED_TRACE(CaseName(c));
        const std::string path = WriteAviFixture(m_Dir, CaseName(c), AviLayout(c.m_eCodec, c.m_nWidth, c.m_nHeight));
        SOpened opened;
        ASSERT_EQ(Open(path, opened.m_pStream), AVIERR_OK);
        AVISTREAMINFOA info{};
        ASSERT_EQ(AVIStreamInfoA(opened.m_pStream, &info, sizeof(info)), AVIERR_OK);
        EXPECT_EQ(info.fccType, streamtypeVIDEO);
        EXPECT_EQ(info.rcFrame.right - info.rcFrame.left, c.m_nWidth);
        EXPECT_EQ(info.rcFrame.bottom - info.rcFrame.top, c.m_nHeight);
        EXPECT_EQ(info.dwLength, 10u);
        // Rate over scale must come out as exactly 25 frames a second.
        EXPECT_EQ(double(info.dwRate) / info.dwScale, 25.0);
        ASSERT_EQ(AVIStreamLength(opened.m_pStream), 10);

        opened.m_pReader = AVIStreamGetFrameOpen(opened.m_pStream, nullptr);
        ASSERT_NE(opened.m_pReader, nullptr);
        for (int frame = 0; frame < 10; ++frame) {
            // Every codec, Raw8 included, must decode to the same 40-byte-header, 24-bit,
            // uncompressed, paletteless DIB checked below.
            const void* dib = AVIStreamGetFrame(opened.m_pReader, frame);
            ASSERT_NE(dib, nullptr) << frame;
            BITMAPINFOHEADER header;
            std::memcpy(&header, dib, sizeof(header));
            EXPECT_EQ(header.biSize, 40u);
            EXPECT_EQ(header.biWidth, c.m_nWidth);
            EXPECT_EQ(header.biHeight, c.m_nHeight);
            EXPECT_EQ(header.biBitCount, 24);
            EXPECT_EQ(header.biCompression, BI_RGB);
            EXPECT_EQ(header.biClrUsed, 0u);
            // The number is read back from the drawn pattern, so a frame decoded out of display
            // order shows as a wrong number rather than a null.
            EXPECT_EQ(DibFrameNumber(dib), frame);
        }
        // Frame 10 equals the length, one past the last, and -1 is before the first; both give
        // null.
        EXPECT_EQ(AVIStreamGetFrame(opened.m_pReader, 10), nullptr);
        EXPECT_EQ(AVIStreamGetFrame(opened.m_pReader, -1), nullptr);
    }
}

TEST_F(VideoStreamTest, UncompressedRowsArePaddedAndExact)
{
    // 66 pixels make 198 bytes a row, padded to 200.
    for (EQorAviCodec codec : {EQorAviCodec::Raw8, EQorAviCodec::Raw24, EQorAviCodec::Raw32}) {
        SCOPED_TRACE(QorAviCodecName(codec));
        const std::string path = WriteAviFixture(m_Dir, "odd.avi", AviLayout(codec, 66, 50, 3));
        SOpened opened;
        ASSERT_EQ(Open(path, opened.m_pStream), AVIERR_OK);
        opened.m_pReader = AVIStreamGetFrameOpen(opened.m_pStream, nullptr);
        ASSERT_NE(opened.m_pReader, nullptr);
        const uint8_t* dib = static_cast<const uint8_t*>(AVIStreamGetFrame(opened.m_pReader, 2));
        ASSERT_NE(dib, nullptr);
        // The expected picture is top-down RGB with no padding, three bytes per pixel.
        const std::vector<uint8_t> rgb = QorDrawAviPattern(2, 66, 50);
        for (int y = 0; y < 50; ++y) {
            // The DIB is bottom-up with 200-byte rows, so picture row y is stored row 49 - y.
            const uint8_t* row = dib + 40 + size_t(49 - y) * 200;
            for (int x = 0; x < 66; ++x) {
                const uint8_t* want = &rgb[(size_t(y) * 66 + x) * 3];
                // The DIB holds blue, green, red, hence want[2] against byte 0; uncompressed
                // codecs must match exactly.
                ASSERT_EQ(row[x * 3 + 0], want[2]) << x << "," << y;
                ASSERT_EQ(row[x * 3 + 1], want[1]) << x << "," << y;
                ASSERT_EQ(row[x * 3 + 2], want[0]) << x << "," << y;
            }
        }
    }
}

TEST_F(VideoStreamTest, ConvertedRowsStayInsideTheirRowAtOddWidths)
{
    // Converting codecs at widths whose rows are no multiple of the
    // scaler's vectors: every row's first and last pixels keep the cell's
    // colour, so nothing written past one row lands on the next.
    const SCodecCase cases[] = {
        {EQorAviCodec::Mjpeg, 46, 36}, {EQorAviCodec::Mpeg4, 46, 36},  {EQorAviCodec::Msmpeg4v3, 46, 36},
        {EQorAviCodec::H264, 46, 36},  {EQorAviCodec::Huffyuv, 46, 36}, {EQorAviCodec::Cinepak, 44, 36},
    };
    for (const SCodecCase& c : cases) {
        SCOPED_TRACE(CaseName(c));
        const std::string path = WriteAviFixture(m_Dir, CaseName(c), AviLayout(c.m_eCodec, c.m_nWidth, c.m_nHeight, 3));
        SOpened opened;
        ASSERT_EQ(Open(path, opened.m_pStream), AVIERR_OK);
        opened.m_pReader = AVIStreamGetFrameOpen(opened.m_pStream, nullptr);
        ASSERT_NE(opened.m_pReader, nullptr);
        // Width 46 gives 138 bytes, padded to 140; width 44 gives 132, already a multiple of 4.
        const size_t stride = (size_t(c.m_nWidth) * 3 + 3) & ~size_t(3);
        for (int frame = 0; frame < 3; ++frame) {
            const uint8_t* dib = static_cast<const uint8_t*>(AVIStreamGetFrame(opened.m_pReader, frame));
            ASSERT_NE(dib, nullptr) << frame;
            for (int y = 0; y < c.m_nHeight; ++y) {
                // Rows near a cell's edge blur under lossy codecs.
                const int cellRow = y * 4 / c.m_nHeight;
                if (y - 2 < cellRow * c.m_nHeight / 4 || y + 2 >= (cellRow + 1) * c.m_nHeight / 4)
                    continue;
                const uint8_t* row = dib + 40 + size_t(c.m_nHeight - 1 - y) * stride;
                // The first two and last two columns are where writes spilling past a row's end
                // would show.
                for (int x : {0, 1, c.m_nWidth - 2, c.m_nWidth - 1}) {
                    uint8_t want[3];
                    QorAviPatternColour(QorAviPatternColourAt(frame, c.m_nWidth, c.m_nHeight, x, y), want);
                    for (int channel = 0; channel < 3; ++channel)
                        ASSERT_NEAR(row[x * 3 + channel], want[2 - channel], 64)
                            << "frame " << frame << " pixel " << x << "," << y << " channel " << channel;
                }
            }
        }
    }
}

TEST_F(VideoStreamTest, JumpsLandOnTheAskedFrameAcrossGroupsOfPictures)
{
    // Four groups of twelve; B-frame streams reorder, the others do not.
    for (EQorAviCodec codec : {EQorAviCodec::Mpeg4, EQorAviCodec::H264, EQorAviCodec::Msmpeg4v3,
                               EQorAviCodec::Mjpeg, EQorAviCodec::Cinepak}) {
        SCOPED_TRACE(QorAviCodecName(codec));
        const std::string path = WriteAviFixture(m_Dir, "long.avi", AviLayout(codec, 64, 48, 48));
        SOpened opened;
        ASSERT_EQ(Open(path, opened.m_pStream), AVIERR_OK);
        ASSERT_EQ(AVIStreamLength(opened.m_pStream), 48);
        opened.m_pReader = AVIStreamGetFrameOpen(opened.m_pStream, nullptr);
        ASSERT_NE(opened.m_pReader, nullptr);
        // Backwards, forwards over key frames, onto key frames and their
        // neighbours, the last frame, and playing on after a jump.
        const int jumps[] = {47, 0, 35, 12, 11, 13, 24, 23, 46, 1, 30, 31, 32, 5, 36, 47, 2, 25, 26, 27};
        for (int frame : jumps)
            EXPECT_EQ(DibFrameNumber(AVIStreamGetFrame(opened.m_pReader, frame)), frame) << "jump to " << frame;
        // A fixed linear congruential generator seeded with 7 gives the same 40 jumps every run;
        // taking bits from 8 up avoids its short-period low bits, and % 48 keeps frames in 0 to
        // 47.
        uint32_t state = 7;
        for (int i = 0; i < 40; ++i) {
            state = state * 1664525u + 1013904223u;
            const int frame = int((state >> 8) % 48);
            EXPECT_EQ(DibFrameNumber(AVIStreamGetFrame(opened.m_pReader, frame)), frame) << "jump to " << frame;
        }
    }
}

TEST_F(VideoStreamTest, PalettesSurviveCountingAndJumps)
{
    // From frame 5 on the palette swaps red and blue and the indices follow,
    // so every frame shows the same colours.
    SQorAviLayout layout = AviLayout(EQorAviCodec::Raw8, 64, 48, 10);
    layout.m_nPaletteChangeAt = 5;
    const std::string path = WriteAviFixture(m_Dir, "palette.avi", layout);
    SOpened opened;
    ASSERT_EQ(Open(path, opened.m_pStream), AVIERR_OK);
    opened.m_pReader = AVIStreamGetFrameOpen(opened.m_pStream, nullptr);
    ASSERT_NE(opened.m_pReader, nullptr);
    // The order crosses frame 5 both ways, so each frame must be drawn with the palette in force
    // at that frame, not the last one read.
    for (int frame : {7, 2, 0, 9, 5, 4, 6})
        EXPECT_EQ(DibFrameNumber(AVIStreamGetFrame(opened.m_pReader, frame)), frame) << frame;
}

TEST_F(VideoStreamTest, DamagedFramesAreMissingAndTheRestPlay)
{
    struct SCase {
        EQorAviCodec m_eCodec;
        std::vector<int> m_vDamaged;
    } cases[] = {
        {EQorAviCodec::Raw24, {0, 4}},
        {EQorAviCodec::Raw32, {9}},
        {EQorAviCodec::Mjpeg, {3}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(QorAviCodecName(c.m_eCodec));
        SQorAviLayout layout = AviLayout(c.m_eCodec);
        // The damaged frames include 0 and the last frame 9, so both ends are tested.
        layout.m_vDamaged = c.m_vDamaged;
        const std::string path = WriteAviFixture(m_Dir, "damaged.avi", layout);
        SOpened opened;
        ASSERT_EQ(Open(path, opened.m_pStream), AVIERR_OK);
        // Damaged frames still count towards the length.
        EXPECT_EQ(AVIStreamLength(opened.m_pStream), 10);
        opened.m_pReader = AVIStreamGetFrameOpen(opened.m_pStream, nullptr);
        ASSERT_NE(opened.m_pReader, nullptr);
        // The second pass goes back to frame 0 after reaching the end, so a failed frame must not
        // stop later reads or jumps back.
        for (int pass = 0; pass < 2; ++pass) {
            for (int frame = 0; frame < 10; ++frame) {
                const bool damaged =
                    std::find(c.m_vDamaged.begin(), c.m_vDamaged.end(), frame) != c.m_vDamaged.end();
                const void* dib = AVIStreamGetFrame(opened.m_pReader, frame);
                if (damaged) {
                    // A damaged frame must give null, not some earlier picture.
                    EXPECT_EQ(dib, nullptr) << frame;
                }
                else
                    EXPECT_EQ(DibFrameNumber(dib), frame) << frame;
            }
        }
    }
}

TEST_F(VideoStreamTest, CodecStreamsWithDamagedPacketsStayInBounds)
{
    for (EQorAviCodec codec : {EQorAviCodec::Mpeg4, EQorAviCodec::H264, EQorAviCodec::Cinepak,
                               EQorAviCodec::Msvideo1, EQorAviCodec::Huffyuv}) {
        SCOPED_TRACE(QorAviCodecName(codec));
        SQorAviLayout layout = AviLayout(codec, 64, 48, 24);
        layout.m_vDamaged = {0, 5, 13};
        const std::string path = WriteAviFixture(m_Dir, "damaged.avi", layout);
        SOpened opened;
        ASSERT_EQ(Open(path, opened.m_pStream), AVIERR_OK);
        EXPECT_EQ(AVIStreamLength(opened.m_pStream), 24);
        opened.m_pReader = AVIStreamGetFrameOpen(opened.m_pStream, nullptr);
        ASSERT_NE(opened.m_pReader, nullptr);
        // Pictures that do come out are whole DIBs of the stream's size.
        for (int frame : {0, 1, 2, 3, 4, 5, 6, 20, 13, 23, 7}) {
            const void* dib = AVIStreamGetFrame(opened.m_pReader, frame);
            if (!dib)
                continue;
            BITMAPINFOHEADER header;
            std::memcpy(&header, dib, sizeof(header));
            EXPECT_EQ(header.biWidth, 64);
            EXPECT_EQ(header.biHeight, 48);
        }
    }
}

// A bad file and what opening it gives.
struct SBadFile {
    const char* m_pName;
    std::function<std::string(const CTestTempDir&)> m_Make; // returns the path
    bool m_bOpens;     // the stream opens
    LONG m_nFrames;    // then: frames counted
    bool m_bReader;    // then: a frame reader opens
};

// Writes a good fixture, reads its bytes, lets change edit them, and writes them back under the
// same name; the returned path is that of the edited file.
std::string Corrupted(const CTestTempDir& dir, const std::string& name, const SQorAviLayout& layout,
                      const std::function<void(std::string&)>& change)
{
    std::string bytes = ReadBytes(WriteAviFixture(dir, name, layout));
    change(bytes);
    return dir.Write(name, bytes);
}

std::vector<SBadFile> BadFiles()
{
    // Raw 24-bit, 64 x 48, 10 frames: the base of most cases, each changing one thing.
    const SQorAviLayout raw = AviLayout(EQorAviCodec::Raw24);
    return {
        {"missing", [](const CTestTempDir& d) { return d / "none.avi"; }, false, 0, false},
        {"folder", [](const CTestTempDir& d) { d.MakeDir("dir.avi"); return d / "dir.avi"; }, false, 0, false},
        {"empty", [](const CTestTempDir& d) { return d.Write("empty.avi", ""); }, false, 0, false},
        {"wrong magic",
         [=](const CTestTempDir& d) {
             // Byte 3 is the last letter of the RIFF magic at the start of the file.
             return Corrupted(d, "magic.avi", raw, [](std::string& b) { b[3] = 'X'; });
         },
         false, 0, false},
        {"wrong form type",
         [=](const CTestTempDir& d) {
             // Bytes 8 to 11 hold the RIFF form type, here set to one other than AVI.
             return Corrupted(d, "form.avi", raw, [](std::string& b) { b.replace(8, 4, "WAVE"); });
         },
         false, 0, false},
        {"PNG renamed",
         [](const CTestTempDir& d) {
             static const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0";
             // sizeof counts the literal's closing null, dropped here; the embedded nulls stay
             // because the length is given.
             return d.Write("picture.avi", std::string(png, sizeof(png) - 1));
         },
         false, 0, false},
        {"concat script naming a good file",
         [=](const CTestTempDir& d) {
             WriteAviFixture(d, "good.avi", raw);
             // A text file naming a real AVI must be refused, not followed to that file.
             return d.Write("concat.avi", "ffconcat version 1.0\nfile '" + (d / "good.avi") + "'\n");
         },
         false, 0, false},
        {"playlist naming a good file",
         [=](const CTestTempDir& d) {
             WriteAviFixture(d, "good.avi", raw);
             return d.Write("list.avi", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile:" + (d / "good.avi") +
                                            "\n#EXT-X-ENDLIST\n");
         },
         false, 0, false},
        {"audio only",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             // With no video stream, opening with streamtypeVIDEO fails.
             layout.m_bAudioOnly = true;
             return WriteAviFixture(d, "audio.avi", layout);
         },
         false, 0, false},
        {"truncated in the header",
         [=](const CTestTempDir& d) {
             // 100 bytes end inside the headers, before any frame.
             return Corrupted(d, "short.avi", raw, [](std::string& b) { b.resize(100); });
         },
         false, 0, false},
        {"zero width",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_nHeaderWidth = 0;
             return WriteAviFixture(d, "zero.avi", layout);
         },
         false, 0, false},
        {"negative width",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_nHeaderWidth = -64;
             return WriteAviFixture(d, "negative.avi", layout);
         },
         false, 0, false},
        {"side over the largest",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_nHeaderWidth = 16385;
             return WriteAviFixture(d, "wide.avi", layout);
         },
         false, 0, false},
        {"huge sides",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_nHeaderWidth = 0x7FFFFFFF;
             layout.m_nHeaderHeight = 0x7FFFFFFF;
             return WriteAviFixture(d, "huge.avi", layout);
         },
         false, 0, false},
        {"absurd frame count",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             // Only the header's count is absurd; the 10 frames in the file are what get counted.
             layout.m_nHeaderFrames = 0x7FFFFFFF;
             return WriteAviFixture(d, "count.avi", layout);
         },
         true, 10, true},
        {"no index",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             // Without an index the 10 frames must still be found and counted.
             layout.m_bIndex = false;
             return WriteAviFixture(d, "noindex.avi", layout);
         },
         true, 10, true},
        {"index offsets past the end",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_bIndexOffsetsPastEnd = true;
             return WriteAviFixture(d, "index.avi", layout);
         },
         true, 10, true},
        {"huge last chunk",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             // The last frame's chunk is not counted, leaving 9.
             layout.m_bHugeLastChunk = true;
             return WriteAviFixture(d, "chunk.avi", layout);
         },
         true, 9, true},
        {"truncated inside frame 6",
         [=](const CTestTempDir& d) {
             // Header, then frames of 8 + 9216 bytes each.
             SQorAviLayout layout = raw;
             layout.m_bIndex = false;
             return Corrupted(d, "cut.avi", layout, [](std::string& b) {
                 // Worked: a 64 x 48 24-bit frame is 9216 bytes, so the cut falls after "movi",
                 // six whole chunks, frame 6's 8-byte chunk header and 100 of its bytes; 7 frames
                 // are counted, and frame 6 may read as null.
                 b.resize(b.find("movi") + 4 + 6 * (8 + 9216) + 8 + 100);
             });
         },
         true, 7, true},
        {"no decoder",
         [](const CTestTempDir& d) {
             return Corrupted(d, "nodecoder.avi", AviLayout(EQorAviCodec::Mjpeg),
                              [](std::string& b) { b = ReplaceAll(b, "MJPG", "QQQQ"); });
         },
         true, 10, false},
        {"decoder not offered",
         [](const CTestTempDir& d) {
             return Corrupted(d, "wmv3.avi", AviLayout(EQorAviCodec::Mjpeg),
                              [](std::string& b) { b = ReplaceAll(b, "MJPG", "WMV3"); });
         },
         true, 10, false},
        {"zero frames",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_nFrames = 0;
             // A stream with no frames still opens, as does its reader; the frame loop then reads
             // nothing.
             return WriteAviFixture(d, "none.avi", layout);
         },
         true, 0, true},
    };
}

TEST_F(VideoStreamTest, BadFilesAreRefusedOrGiveTheFramesPresent)
{
    for (const SBadFile& bad : BadFiles()) {
        SCOPED_TRACE(bad.m_pName);
        const std::string path = bad.m_Make(m_Dir);
        SOpened opened;
        const HRESULT result = Open(path, opened.m_pStream);
        // Comparing the success flag catches both a wrongly refused and a wrongly accepted file;
        // the result prints in hex, as HRESULTs usually are.
        ASSERT_EQ(result == AVIERR_OK, bad.m_bOpens) << std::hex << result;
        if (!bad.m_bOpens) {
            EXPECT_EQ(opened.m_pStream, nullptr);
            continue;
        }
        EXPECT_EQ(AVIStreamLength(opened.m_pStream), bad.m_nFrames);
        opened.m_pReader = AVIStreamGetFrameOpen(opened.m_pStream, nullptr);
        ASSERT_EQ(opened.m_pReader != nullptr, bad.m_bReader);
        // The loop stops at once when no reader opened; a null frame is allowed, since truncated
        // and damaged files may lack frames, but any picture must be the frame asked for.
        for (LONG frame = 0; opened.m_pReader && frame < bad.m_nFrames; ++frame) {
            const void* dib = AVIStreamGetFrame(opened.m_pReader, frame);
            if (dib) {
                EXPECT_EQ(DibFrameNumber(dib), frame);
            }
        }
    }
}

TEST_F(VideoStreamTest, NamesGoThroughThePathResolver)
{
    m_Dir.MakeDir("Clips");
    WriteAviFixture(m_Dir, "Clips/Loop.avi", AviLayout(EQorAviCodec::Raw24, 64, 48, 3));
    // Backslashes and a different letter case must still find the file written as Clips/Loop.avi.
    const std::string windowsName = m_Dir.Path() + "\\clips\\LOOP.AVI";
    SOpened opened;
    ASSERT_EQ(Open(windowsName, opened.m_pStream), AVIERR_OK);
    EXPECT_EQ(AVIStreamLength(opened.m_pStream), 3);
}

TEST_F(VideoStreamTest, HandlesAndArgumentsAreChecked)
{
    const std::string path = WriteAviFixture(m_Dir, "clip.avi", AviLayout(EQorAviCodec::Raw24, 64, 48, 3));
    PAVISTREAM stream = nullptr;
    EXPECT_EQ(AVIStreamOpenFromFileA(nullptr, path.c_str(), streamtypeVIDEO, 0, OF_READ, nullptr), AVIERR_BADPARAM);
    EXPECT_EQ(AVIStreamOpenFromFileA(&stream, nullptr, streamtypeVIDEO, 0, OF_READ, nullptr), AVIERR_BADPARAM);
    // The file has no audio stream, so asking for one fails.
    EXPECT_NE(AVIStreamOpenFromFileA(&stream, path.c_str(), mmioFOURCC('a', 'u', 'd', 's'), 0, OF_READ, nullptr),
              AVIERR_OK);
    // Stream 1 would be a second video stream; the file has one.
    EXPECT_NE(AVIStreamOpenFromFileA(&stream, path.c_str(), streamtypeVIDEO, 1, OF_READ, nullptr), AVIERR_OK);
    // None of the failed opens wrote a stream.
    EXPECT_EQ(stream, nullptr);

    ASSERT_EQ(Open(path, stream), AVIERR_OK);
    // A null stream gives length -1 rather than an error code.
    EXPECT_EQ(AVIStreamLength(nullptr), -1);
    AVISTREAMINFOA info{};
    EXPECT_EQ(AVIStreamInfoA(nullptr, &info, sizeof(info)), AVIERR_BADPARAM);
    EXPECT_EQ(AVIStreamInfoA(stream, nullptr, sizeof(info)), AVIERR_BADPARAM);
    // A short record gets what fits.
    AVISTREAMINFOA partial{};
    partial.dwScale = 77;
    // A size of 8 covers only fccType and fccHandler; dwScale, further on, keeps the 77 put there.
    EXPECT_EQ(AVIStreamInfoA(stream, &partial, 8), AVIERR_OK);
    EXPECT_EQ(partial.fccType, streamtypeVIDEO);
    EXPECT_EQ(partial.dwScale, 77u);

    BITMAPINFOHEADER wanted{};
    wanted.biSize = 40;
    wanted.biBitCount = 32;
    wanted.biPlanes = 1;
    // The reader refuses a 32-bit output format but takes a 24-bit one with zero width and height.
    EXPECT_EQ(AVIStreamGetFrameOpen(stream, &wanted), nullptr);
    wanted.biBitCount = 24;
    PGETFRAME reader = AVIStreamGetFrameOpen(stream, &wanted);
    ASSERT_NE(reader, nullptr);

    // The reader keeps its stream's data while it lives.
    EXPECT_EQ(AVIStreamAddRef(stream), 2u);
    EXPECT_EQ(AVIStreamRelease(stream), 1u);
    EXPECT_EQ(AVIStreamRelease(stream), 0u);
    EXPECT_EQ(AVIStreamLength(stream), -1);
    EXPECT_EQ(DibFrameNumber(AVIStreamGetFrame(reader, 2)), 2);
    EXPECT_EQ(AVIStreamGetFrameClose(reader), AVIERR_OK);
    // A second close of the reader is refused, and the closed reader gives no frames.
    EXPECT_EQ(AVIStreamGetFrameClose(reader), AVIERR_BADPARAM);
    EXPECT_EQ(AVIStreamGetFrame(reader, 0), nullptr);
    // The released stream can no longer open a reader.
    EXPECT_EQ(AVIStreamGetFrameOpen(stream, nullptr), nullptr);
}

} // namespace
