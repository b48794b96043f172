// The MP3 start check: ID3v2 tags skipped, two agreeing Layer III headers
// needed, everything else refused with a reason.
#include "QorMp3Probe.h"

#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One frame: header bytes b1 b2 (after 0xFF) and b3, zero-filled to length.
std::string Frame(unsigned char b1, unsigned char b2, std::size_t length)
{
    // Every byte past the three set ones stays zero, so the header's fourth byte is 0 and a
    // frame's body is all zero bytes.
    std::string frame(length, '\0');
    // The 0xFF here, together with the top bits of b1, makes the sync pattern the probe looks for
    // at a frame start.
    frame[0] = '\xFF';
    frame[1] = static_cast<char>(b1);
    frame[2] = static_cast<char>(b2);
    return frame;
}

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz: 417 bytes, 418 with padding.
const std::string kFrame = Frame(0xFB, 0x90, 417);
// Differs from kFrame only in the 0x02 bit of b2, which the comment above makes the padding bit;
// that bit lengthens the frame by one byte to 418.
const std::string kPadded = Frame(0xFB, 0x92, 418);
// MPEG-2 Layer III, 64 kbit/s, 22.05 kHz: 72 * 64000 / 22050 = 208 bytes.
const std::string kMpeg2 = Frame(0xF3, 0x80, 208);

// Builds an ID3v2.4 tag: "ID3", version 4, revision 0, a flags byte whose 0x10 asks for a footer,
// then the size as four 7-bit bytes. For example, size 300 gives 0, 0, 2, 44 (300 >> 7 = 2, 300 &
// 0x7F = 44). The body is size bytes, plus 10 more when a footer is flagged.
std::string Id3(std::size_t size, bool footer)
{
    std::string tag = "ID3";
    tag += '\x04';
    tag += '\x00';
    tag += static_cast<char>(footer ? 0x10 : 0x00);
    tag += static_cast<char>((size >> 21) & 0x7F);
    tag += static_cast<char>((size >> 14) & 0x7F);
    tag += static_cast<char>((size >> 7) & 0x7F);
    tag += static_cast<char>(size & 0x7F);
    tag += std::string(size + (footer ? 10 : 0), 'x');
    return tag;
}

// A single frame is accepted when it ends exactly at the end of the file, and bytes after the
// second frame are not looked at.
TEST(Mp3ProbeTest, AcceptsStreamsThatStartWithAgreeingFrames)
{
    CTestTempDir dir;
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"two frames", kFrame + kFrame},
        {"padded frame first", kPadded + kFrame},
        {"a single frame", kFrame},
        {"MPEG-2 frames", kMpeg2 + kMpeg2 + kMpeg2},
        {"ID3 tag first", Id3(300, false) + kFrame + kFrame},
        {"ID3 tag with footer", Id3(129, true) + kFrame + kFrame},
        {"trailing bytes after the second frame", kFrame + kFrame + "TAG rest"},
    };
    // Each case is written under the same file name in the temporary folder, and the probe's
    // reason is printed on failure.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_TRUE(QorProbeMp3File(dir.Write("a.mp3", c.bytes), error)) << c.what << ": " << error;
    }
}

// Every refusal must leave a non-empty reason. The garbage case shows that a frame followed by
// bytes that do not start a matching header is refused.
TEST(Mp3ProbeTest, RefusesOtherFilesWithAReason)
{
    CTestTempDir dir;
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "these are not MPEG frames at all\n"},
        {"three bytes of a header", kFrame.substr(0, 3)},
        {"first frame cut short", kFrame.substr(0, 300)},
        {"garbage after the first frame", kFrame + std::string(500, 'g')},
        {"Layer II header", Frame(0xFD, 0x90, 417) + Frame(0xFD, 0x90, 417)},
        {"reserved version", Frame(0xEB, 0x90, 417) + kFrame},
        {"free bitrate", Frame(0xFB, 0x00, 417) + kFrame},
        {"bad bitrate", Frame(0xFB, 0xF0, 417) + kFrame},
        {"reserved sample rate", Frame(0xFB, 0x9C, 417) + kFrame},
        {"sample rate changes", kFrame + Frame(0xFB, 0x94, 417)},
        {"ID3 size with its high bit set", std::string("ID3\x04\x00\x00\x80\x00\x00\x00", 10) + kFrame + kFrame},
        {"ID3 tag longer than the file", Id3(50, false).substr(0, 30)},
        {"ID3 tag not followed by frames", Id3(20, false) + "plain text"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Each case is checked for both the refusal and a reason, so a silent refusal fails as
        // well.
        EXPECT_FALSE(QorProbeMp3File(dir.Write("a.mp3", c.bytes), error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // The error string is reused here, and only the refusal is checked for a missing path and for
    // a folder.
    std::string error;
    EXPECT_FALSE(QorProbeMp3File(dir / "missing.mp3", error));
    EXPECT_FALSE(QorProbeMp3File(dir.Path(), error)) << "a folder";
}

} // namespace
