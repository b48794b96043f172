// The video texture under the headless context: every codec in both modes,
// frame changes, streaming refills, jumps on reordering streams, reloading
// and bad files; what a texture holds is read back and its frame number read
// off the picture.
#include "QorAnimatedTexture.h"
#include "TestGLContext.h"
#include "VideoFixtures.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using testing::internal::CaptureStderr;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStderr;
using testing::internal::GetCapturedStdout;

// What the texture bound by Bind holds.
struct SBound {
    // Name from the binding query; 0 means no texture was bound, and the size, pixels and frame
    // number then keep their defaults.
    GLuint m_nName = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<uint8_t> m_Rgb; // rows bottom first, as uploaded
    // Stays -100 when no texture is bound, so a missing texture never matches a frame number a
    // test expects.
    int m_nFrame = -100;        // the frame number the picture carries
};

// Reads back level 0 of whatever texture is bound to the target as tightly packed RGB, then reads
// the frame number off the pixels with QorReadAviPattern.
SBound ReadBound(GLenum target)
{
    SBound bound;
    // Each target has its own binding query; any target other than GL_TEXTURE_2D is queried as the
    // rectangle target.
    const GLenum binding = target == GL_TEXTURE_2D ? GL_TEXTURE_BINDING_2D : GL_TEXTURE_BINDING_RECTANGLE_NV;
    GLint name = 0;
    glGetIntegerv(binding, &name);
    bound.m_nName = GLuint(name);
    // With nothing bound, the caller gets name 0 and no pixels; tests use this to check that
    // nothing was made or bound.
    if (!name)
        return bound;
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_WIDTH, &bound.m_nWidth);
    glGetTexLevelParameteriv(target, 0, GL_TEXTURE_HEIGHT, &bound.m_nHeight);
    // The buffer holds exactly width × height × 3 bytes with no row padding, e.g. 64 × 48 gives
    // 9216 bytes.
    bound.m_Rgb.assign(size_t(bound.m_nWidth) * bound.m_nHeight * 3, 0);
    // Packing alignment 1 keeps rows at width × 3 bytes; at the default of 4, a 66-wide row of 198
    // bytes would be padded to 200 and the readback would overrun the unpadded buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, 0, GL_RGB, GL_UNSIGNED_BYTE, bound.m_Rgb.data());
    SQorPatternView view;
    view.m_pPixels = bound.m_Rgb.data();
    view.m_nWidth = bound.m_nWidth;
    view.m_nHeight = bound.m_nHeight;
    // The stride must match the packing chosen above, three bytes a pixel and no padding.
    view.m_uStride = size_t(bound.m_nWidth) * 3;
    // The rows read back are in upload order, which the SBound field notes as bottom first, so the
    // pattern reader is told to expect that order.
    view.m_bBottomFirst = true;
    bound.m_nFrame = QorReadAviPattern(view);
    return bound;
}

class AnimatedTextureTest : public ::testing::Test {
protected:
    // Every test needs the headless GL context held in m_Context before any texture is made or
    // bound.
    void SetUp() override { QOR_REQUIRE_GL_CONTEXT(m_Context); }

    // Binds and reads back the texture of the texture's current frame.
    SBound Shown(CQorAnimatedTexture& texture, bool allFrames)
    {
        // Bind must enable exactly one target, the rectangle target for all frames and
        // GL_TEXTURE_2D for streaming; the next two checks test both halves.
        texture.Bind();
        const GLenum target = allFrames ? GL_TEXTURE_RECTANGLE_NV : GL_TEXTURE_2D;
        EXPECT_TRUE(glIsEnabled(target));
        EXPECT_FALSE(glIsEnabled(allFrames ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_NV));
        return ReadBound(target);
    }

    // Loads with stdout and stderr captured.
    void Load(CQorAnimatedTexture& texture, const std::string& path, std::string* out = nullptr,
              std::string* err = nullptr)
    {
        // Both streams are captured before loading so the "Texture Memory used" line on stdout and
        // decode errors on stderr can be compared exactly.
        CaptureStdout();
        CaptureStderr();
        texture.LoadAviFile(path);
        // Both captures are always fetched, even when the caller passes no string, because
        // fetching ends the capture and the next Load or Quiet must start a fresh one.
        const std::string captured = GetCapturedStdout();
        const std::string errors = GetCapturedStderr();
        if (out)
            *out = captured;
        if (err)
            *err = errors;
    }

    // A streaming frame change with its output captured.
    template <typename F> std::string Quiet(F change)
    {
        // Streaming frame changes print an "Error code" line on stdout; it is returned so tests
        // can check it, while stderr is dropped.
        CaptureStdout();
        CaptureStderr();
        change();
        GetCapturedStderr();
        return GetCapturedStdout();
    }

    CTestGLContext m_Context;
    // Holds the fixture files each test writes.
    CTestTempDir m_Dir;
};

TEST_F(AnimatedTextureTest, EveryCodecShowsEveryFrameInBothModes)
{
    // Each codec case is run through both modes, with a fresh texture for each.
    for (const SCodecCase& c : AllCodecCases()) {
        SCOPED_TRACE(CaseName(c));
        const std::string path = WriteAviFixture(m_Dir, CaseName(c), AviLayout(c.m_eCodec, c.m_nWidth, c.m_nHeight));

        CQorAnimatedTexture all;
        std::string out;
        Load(all, path, &out);
        // The memory line counts width × height × 3 bytes for each of the ten frames, e.g. 64 × 48
        // gives 92160.
        EXPECT_EQ(out, "Texture Memory used = " + std::to_string(c.m_nWidth * c.m_nHeight * 3 * 10) + "\n");
        // SetFrame(9) on a ten-frame clip wraps to 0 (see the edge-rule test), so frame 9 is
        // reached with SetPercent(1).
        for (int frame = 0; frame < 10; ++frame) {
            // The last frame is reached only by SetPercent.
            if (frame < 9)
                all.SetFrame(frame);
            else
                all.SetPercent(1.0f);
            const SBound bound = Shown(all, true);
            EXPECT_EQ(bound.m_nWidth, c.m_nWidth);
            EXPECT_EQ(bound.m_nHeight, c.m_nHeight);
            EXPECT_EQ(bound.m_nFrame, frame);
        }

        // In streaming mode the load prints nothing and each frame change prints "Error code =
        // 0x0".
        CQorAnimatedTexture streaming;
        streaming.StoreAllFrames(false);
        Load(streaming, path, &out);
        EXPECT_EQ(out, "");
        // Walking from 8 down to 0 makes every change a backward jump.
        for (int frame = 8; frame >= 0; --frame) {
            EXPECT_EQ(Quiet([&] { streaming.SetFrame(frame); }), "Error code = 0x0\n");
            const SBound bound = Shown(streaming, false);
            // The streaming texture is 256 × 256 whatever the video size is.
            EXPECT_EQ(bound.m_nWidth, 256);
            EXPECT_EQ(bound.m_nHeight, 256);
            EXPECT_EQ(bound.m_nFrame, frame);
        }
    }
}

TEST_F(AnimatedTextureTest, FrameChangesFollowTheEdgeRules)
{
    // A ten-frame Raw24 clip; every step below acts on this one texture.
    const std::string path = WriteAviFixture(m_Dir, "ten.avi", AviLayout(EQorAviCodec::Raw24));
    CQorAnimatedTexture texture;
    Load(texture, path);
    // Steps run in order on one texture, so each expectation follows from the steps before it.
    // Advance from 8 wraps to 0. The SetPercent expectations agree with percent × 9 rounded to
    // nearest: 0.5 gives 4.5 → 5, 0.05 gives 0.45 → 0, 0.06 gives 0.54 → 1. Out-of-range values
    // and infinity clamp, and NaN gives frame 0.
    struct SStep {
        const char* m_pName;
        std::function<void(CQorAnimatedTexture&)> m_Change;
        int m_nFrame;
    } steps[] = {
        {"start", [](CQorAnimatedTexture&) {}, 0},
        {"SetFrame(8)", [](CQorAnimatedTexture& t) { t.SetFrame(8); }, 8},
        {"Advance from 8", [](CQorAnimatedTexture& t) { t.Advance(); }, 0},
        {"Advance", [](CQorAnimatedTexture& t) { t.Advance(); }, 1},
        {"SetFrame(9)", [](CQorAnimatedTexture& t) { t.SetFrame(9); }, 0},
        {"SetFrame(3)", [](CQorAnimatedTexture& t) { t.SetFrame(3); }, 3},
        {"SetFrame(-1)", [](CQorAnimatedTexture& t) { t.SetFrame(-1); }, 0},
        {"SetFrame(large)", [](CQorAnimatedTexture& t) { t.SetFrame(std::numeric_limits<int>::max()); }, 0},
        {"SetPercent(1)", [](CQorAnimatedTexture& t) { t.SetPercent(1.0f); }, 9},
        {"SetPercent(0.5)", [](CQorAnimatedTexture& t) { t.SetPercent(0.5f); }, 5},
        {"SetPercent(0.05)", [](CQorAnimatedTexture& t) { t.SetPercent(0.05f); }, 0},
        {"SetPercent(0.06)", [](CQorAnimatedTexture& t) { t.SetPercent(0.06f); }, 1},
        {"SetPercent(above 1)", [](CQorAnimatedTexture& t) { t.SetPercent(7.5f); }, 9},
        {"SetPercent(below 0)", [](CQorAnimatedTexture& t) { t.SetPercent(-3.0f); }, 0},
        {"SetPercent(infinity)", [](CQorAnimatedTexture& t) { t.SetPercent(INFINITY); }, 9},
        {"SetPercent(NaN)", [](CQorAnimatedTexture& t) { t.SetPercent(NAN); }, 0},
    };
    for (const SStep& step : steps) {
        step.m_Change(texture);
        // The step name is added to the failure message.
        EXPECT_EQ(Shown(texture, true).m_nFrame, step.m_nFrame) << step.m_pName;
    }
}

TEST_F(AnimatedTextureTest, TextureMemoryLineCountsEveryFrame)
{
    // 320 × 240 × 3 × 10 frames = 2304000 bytes.
    const std::string path = WriteAviFixture(m_Dir, "qvga.avi", AviLayout(EQorAviCodec::Mjpeg, 320, 240, 10));
    CQorAnimatedTexture texture;
    std::string out;
    Load(texture, path, &out);
    EXPECT_EQ(out, "Texture Memory used = 2304000\n");
}

TEST_F(AnimatedTextureTest, WidthsNotAMultipleOfFourKeepTheirRowsStraight)
{
    // 66 x 50: DIB rows of 198 bytes padded to 200. Lossless codecs must
    // give the picture exactly, in both modes' sources.
    for (EQorAviCodec codec : {EQorAviCodec::Raw8, EQorAviCodec::Raw24, EQorAviCodec::Raw32, EQorAviCodec::Huffyuv}) {
        SCOPED_TRACE(QorAviCodecName(codec));
        // Four frames of 66 × 50; each codec rewrites the same file name.
        const std::string path = WriteAviFixture(m_Dir, "odd.avi", AviLayout(codec, 66, 50, 4));
        CQorAnimatedTexture texture;
        Load(texture, path);
        texture.SetFrame(2);
        const SBound bound = Shown(texture, true);
        ASSERT_EQ(bound.m_nWidth, 66);
        ASSERT_EQ(bound.m_nHeight, 50);
        // The reference picture has its top row first, as its indexing shows, while the readback
        // is bottom first, so picture row y is compared with readback row 49 − y.
        const std::vector<uint8_t> rgb = QorDrawAviPattern(2, 66, 50);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 66; ++x)
                for (int i = 0; i < 3; ++i)
                    ASSERT_EQ(bound.m_Rgb[(size_t(49 - y) * 66 + x) * 3 + i], rgb[(size_t(y) * 66 + x) * 3 + i])
                        << x << "," << y << " channel " << i;
    }
    // Lossy codecs at odd sizes still show the right frame the right way up.
    const std::string path = WriteAviFixture(m_Dir, "odd.avi", AviLayout(EQorAviCodec::Mjpeg, 66, 50, 4));
    // MJPEG is lossy, so only the frame number is checked, not the pixels.
    CQorAnimatedTexture texture;
    Load(texture, path);
    texture.SetFrame(1);
    EXPECT_EQ(Shown(texture, true).m_nFrame, 1);
}

TEST_F(AnimatedTextureTest, StreamingRefillsOneTextureAndShowsPercentAfterTheNextChange)
{
    // One case is larger than 256 on a side and one is smaller; both show in a 256-wide texture.
    for (const SCodecCase& c : std::vector<SCodecCase>{{EQorAviCodec::Raw24, 320, 240}, {EQorAviCodec::Mjpeg, 30, 20}}) {
        SCOPED_TRACE(CaseName(c));
        const std::string path = WriteAviFixture(m_Dir, "stream.avi", AviLayout(c.m_eCodec, c.m_nWidth, c.m_nHeight));
        CQorAnimatedTexture texture;
        texture.StoreAllFrames(false);
        Load(texture, path);
        // Nothing is made before the first change: Bind binds no texture.
        texture.Bind();
        // The query starts from -1 so the check can only pass if the query writes 0.
        GLint bound = -1;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, 0);

        Quiet([&] { texture.SetFrame(2); });
        const SBound first = Shown(texture, false);
        EXPECT_EQ(first.m_nFrame, 2);
        // The first change creates the streaming texture.
        EXPECT_NE(first.m_nName, 0u);

        // In streaming mode SetPercent(0.5) does not refill the texture: frame 2 still shows. The
        // next Advance goes on from frame 5, which is 0.5 × 9 rounded, and shows 6.
        texture.SetPercent(0.5f);
        EXPECT_EQ(Shown(texture, false).m_nFrame, 2);
        Quiet([&] { texture.Advance(); });
        const SBound later = Shown(texture, false);
        EXPECT_EQ(later.m_nFrame, 6);
        // The same texture name is refilled rather than a new texture made.
        EXPECT_EQ(later.m_nName, first.m_nName);
        EXPECT_EQ(later.m_nWidth, 256);

        // Both filters of the streaming texture are expected to be GL_NEAREST.
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
        EXPECT_EQ(filter, GL_NEAREST);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(filter, GL_NEAREST);
    }
}

TEST_F(AnimatedTextureTest, PlayingLoopsOverAllButTheLastFrame)
{
    // Six frames; playing reaches only 0 to 4, since the last frame is left out of the loop.
    const std::string path = WriteAviFixture(m_Dir, "loop.avi", AviLayout(EQorAviCodec::Mpeg4, 64, 48, 6));
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "all frames" : "streaming");
        CQorAnimatedTexture texture;
        texture.StoreAllFrames(all);
        Load(texture, path);
        // Streaming makes no texture before the first change, so one is forced to frame 0 before
        // playing.
        if (!all)
            Quiet([&] { texture.SetFrame(0); });
        std::vector<int> seen;
        // Eleven steps cover two full loops of five frames plus the restart at 0.
        for (int step = 0; step < 11; ++step) {
            seen.push_back(Shown(texture, all).m_nFrame);
            Quiet([&] { texture.Advance(); });
        }
        EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0}));
    }
}

TEST_F(AnimatedTextureTest, StreamingJumpsAreExactOnReorderingStreams)
{
    for (EQorAviCodec codec : {EQorAviCodec::Mpeg4, EQorAviCodec::H264}) {
        SCOPED_TRACE(QorAviCodecName(codec));
        const std::string path = WriteAviFixture(m_Dir, "jumps.avi", AviLayout(codec, 64, 48, 40));
        CQorAnimatedTexture texture;
        texture.StoreAllFrames(false);
        Load(texture, path);
        // A fixed linear congruential sequence, so the jumps are the same on every run.
        uint32_t state = 11;
        for (int i = 0; i < 30; ++i) {
            state = state * 1664525u + 1013904223u;
            // Bits above the lowest eight, taken mod 39, give targets 0 to 38 of the 40 frames;
            // the last frame can't be reached by SetFrame.
            const int frame = int((state >> 8) % 39);
            Quiet([&] { texture.SetFrame(frame); });
            EXPECT_EQ(Shown(texture, false).m_nFrame, frame) << "jump to " << frame;
        }
    }
}

TEST_F(AnimatedTextureTest, ASecondLoadReplacesTheFirst)
{
    const std::string first = WriteAviFixture(m_Dir, "first.avi", AviLayout(EQorAviCodec::Raw24, 64, 48, 10));
    // Four 32 × 32 frames give 32 × 32 × 3 × 4 = 12288 bytes in the second load's memory line.
    const std::string second = WriteAviFixture(m_Dir, "second.avi", AviLayout(EQorAviCodec::Mjpeg, 32, 32, 4));
    CQorAnimatedTexture texture;
    Load(texture, first);
    texture.SetFrame(7);
    ASSERT_EQ(Shown(texture, true).m_nFrame, 7);

    std::string out;
    Load(texture, second, &out);
    EXPECT_EQ(out, "Texture Memory used = 12288\n");
    SBound bound = Shown(texture, true);
    // A new load starts at frame 0 whatever frame the old file showed.
    EXPECT_EQ(bound.m_nFrame, 0);
    EXPECT_EQ(bound.m_nWidth, 32);
    texture.SetPercent(1.0f);
    // SetPercent(1) reaches the last of the second file's four frames, not the first file's ten.
    EXPECT_EQ(Shown(texture, true).m_nFrame, 3);

    // A load that fails leaves nothing of the file before.
    Load(texture, m_Dir / "missing.avi");
    // Unbinding first means a name read back later can only come from the failed load, not from
    // earlier bindings.
    glBindTexture(GL_TEXTURE_RECTANGLE_NV, 0);
    texture.SetPercent(1.0f);
    EXPECT_EQ(Shown(texture, true).m_nName, 0u);
}

TEST_F(AnimatedTextureTest, SizesComeFromThePicturesNotTheHeader)
{
    // The header claims 100 x 60; the pictures are 64 x 48 but for frame 4,
    // which is 32 x 24 and so counts as damaged. (Pictures under 3/4 of the
    // header's height would be taken for interlaced fields.)
    std::string bytes = ReadBytes(WriteAviFixture(m_Dir, "sizes.avi", [] {
        SQorAviLayout layout = AviLayout(EQorAviCodec::Mjpeg);
        layout.m_nHeaderWidth = 100;
        layout.m_nHeaderHeight = 60;
        layout.m_vHalfSize = {4};
        return layout;
    }()));
    // Writes the fixture's bytes back under the same name, and the tests load that path.
    const std::string path = m_Dir.Write("sizes.avi", bytes);
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "all frames" : "streaming");
        CQorAnimatedTexture texture;
        texture.StoreAllFrames(all);
        std::string out, err;
        Load(texture, path, &out, &err);
        if (all) {
            // 64 × 48 × 3 × 10 = 92160: memory is counted from the picture size, not the header's
            // 100 × 60, which would give 180000.
            EXPECT_EQ(out, "Texture Memory used = 92160\n");
            EXPECT_EQ(err, "AVI frame 4 could not be decoded\n");
        }
        for (int frame : {3, 4, 5}) {
            Quiet([&] { texture.SetFrame(frame); });
            const SBound bound = Shown(texture, all);
            // All-frames textures take the picture width, 64; streaming always uses 256.
            EXPECT_EQ(bound.m_nWidth, all ? 64 : 256);
            // Frame 4 counts as damaged, so it shows frame 3.
            EXPECT_EQ(bound.m_nFrame, frame == 4 ? 3 : frame);
        }
    }
}

TEST_F(AnimatedTextureTest, DestroyingDeletesTheTextures)
{
    const std::string path = WriteAviFixture(m_Dir, "clip.avi", AviLayout(EQorAviCodec::Raw24, 64, 48, 4));
    // The names are kept outside the block so they can be checked after both textures are
    // destroyed.
    GLuint frameName = 0, streamName = 0;
    {
        CQorAnimatedTexture all;
        Load(all, path);
        all.SetFrame(2);
        frameName = Shown(all, true).m_nName;
        CQorAnimatedTexture streaming;
        streaming.StoreAllFrames(false);
        Load(streaming, path);
        Quiet([&] { streaming.SetFrame(1); });
        streamName = Shown(streaming, false).m_nName;
        ASSERT_TRUE(glIsTexture(frameName));
        ASSERT_TRUE(glIsTexture(streamName));
    }
    // Both textures are destroyed at the end of the block, so their names must no longer be
    // textures.
    EXPECT_FALSE(glIsTexture(frameName));
    EXPECT_FALSE(glIsTexture(streamName));
}

TEST_F(AnimatedTextureTest, DamagedFramesKeepTheLastGoodPicture)
{
    SQorAviLayout layout = AviLayout(EQorAviCodec::Raw24);
    // Damaging frame 0 tests the case with no earlier good picture; damaging 4 and 5 tests a run
    // of bad frames.
    layout.m_vDamaged = {0, 4, 5};
    const std::string path = WriteAviFixture(m_Dir, "damaged.avi", layout);
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "all frames" : "streaming");
        CQorAnimatedTexture texture;
        texture.StoreAllFrames(all);
        std::string out, err;
        Load(texture, path, &out, &err);
        if (all) {
            EXPECT_EQ(err, "AVI frame 0 could not be decoded\nAVI frame 4 could not be decoded\n"
                           "AVI frame 5 could not be decoded\n");
            EXPECT_EQ(out, "Texture Memory used = 92160\n");
        }
        // Frame 0 shows black; 4 and 5 show 3, the last good picture.
        const int expected[9] = {-1, 1, 2, 3, 3, 3, 6, 7, 8};
        // In the expected table, -1 marks frame 0, which has no earlier good picture and must read
        // back all black; any other entry is the frame number the picture should carry.
        for (int frame = 0; frame < 9; ++frame) {
            CaptureStderr();
            CaptureStdout();
            texture.SetFrame(frame);
            GetCapturedStdout();
            const std::string errors = GetCapturedStderr();
            // Streaming decodes at each change, so its decode errors come then; the error is
            // expected exactly when the shown frame differs from the one asked for.
            if (!all) {
                EXPECT_EQ(errors, expected[frame] == frame ? ""
                                                           : "AVI frame " + std::to_string(frame) +
                                                                 " could not be decoded\n");
            }
            const SBound bound = Shown(texture, all);
            if (expected[frame] >= 0) {
                EXPECT_EQ(bound.m_nFrame, expected[frame]) << frame;
            } else {
                for (uint8_t byte : bound.m_Rgb)
                    ASSERT_EQ(byte, 0) << "frame 0 is black";
            }
        }
    }
}

// A bad file, what the load reports and what playing it shows.
struct SBadLoad {
    const char* m_pName;
    // Makes the file in the temporary directory and returns its path.
    std::function<std::string(const CTestTempDir&)> m_Make;
    const char* m_pError; // standard error of the load, all-frames mode
    // For failures, -1 means the load made nothing and printed nothing on stdout; otherwise it is
    // the frame count, and in all-frames mode the memory line must count that many 64 × 48 frames.
    int m_nTextures;      // frame textures made (-1: none, nothing printed)
    // Set where only all-frames mode would be too large; streaming keeps a single 256 texture.
    bool m_bAllOnly;      // only all-frames mode is tried
};

std::vector<SBadLoad> BadLoads()
{
    // The error texts the loader writes to stderr, one when opening the stream fails and one when
    // opening the frame fails.
    const char* stream = "Error: Failed To Open The AVI Stream\n";
    const char* frame = "Error: Failed To Open The AVI Frame\n";
    const SQorAviLayout raw = AviLayout(EQorAviCodec::Raw24);
    // Writes a fixture, reads its bytes back, alters them and writes them over the same file.
    auto changed = [](const CTestTempDir& d, const std::string& name, const SQorAviLayout& layout,
                      const std::function<void(std::string&)>& change) {
        std::string bytes = ReadBytes(WriteAviFixture(d, name, layout));
        change(bytes);
        return d.Write(name, bytes);
    };
    // Copies the raw layout with its header width, height and frame count replaced.
    auto header = [=](const char* name, int64_t width, int64_t height, int64_t frames) {
        return [=](const CTestTempDir& d) {
            SQorAviLayout layout = raw;
            layout.m_nHeaderWidth = width;
            layout.m_nHeaderHeight = height;
            layout.m_nHeaderFrames = frames;
            return WriteAviFixture(d, name, layout);
        };
    };
    // Ten frames of 8192 × 8192 × 3 bytes make 2013265920 bytes, over a gibibyte; this is why that
    // case is all-frames only.
    return {
        {"missing", [](const CTestTempDir& d) { return d / "none.avi"; }, stream, -1, false},
        {"empty", [](const CTestTempDir& d) { return d.Write("empty.avi", ""); }, stream, -1, false},
        {"wrong magic", [=](const CTestTempDir& d) { return changed(d, "m.avi", raw, [](std::string& b) { b[0] = 'X'; }); },
         stream, -1, false},
        {"text renamed", [](const CTestTempDir& d) { return d.Write("text.avi", "not a video at all\n"); }, stream, -1, false},
        {"concat script",
         [=](const CTestTempDir& d) {
             // The concat script names a real file beside it, so the load fails because of the
             // script itself, not a missing target.
             WriteAviFixture(d, "good.avi", raw);
             return d.Write("concat.avi", "ffconcat version 1.0\nfile good.avi\n");
         },
         stream, -1, false},
        {"no video stream",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_bAudioOnly = true;
             return WriteAviFixture(d, "audio.avi", layout);
         },
         stream, -1, false},
        {"truncated header", [=](const CTestTempDir& d) { return changed(d, "t.avi", raw, [](std::string& b) { b.resize(150); }); },
         stream, -1, false},
        {"zero sides", header("zero.avi", 0, 0, -1), stream, -1, false},
        {"negative width", header("neg.avi", -64, -1, -1), stream, -1, false},
        {"huge sides", header("huge.avi", 100000, 100000, -1), stream, -1, false},
        {"over a gibibyte in all", header("big.avi", 8192, 8192, -1), frame, -1, true},
        {"absurd frame count", header("count.avi", -1, -1, 0x7FFFFFFF), "", 10, false},
        {"index past the end",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_bIndexOffsetsPastEnd = true;
             return WriteAviFixture(d, "index.avi", layout);
         },
         "", 10, false},
        {"huge chunk size",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_bHugeLastChunk = true;
             return WriteAviFixture(d, "chunk.avi", layout);
         },
         "", 9, false},
        {"no decoder",
         [=](const CTestTempDir& d) {
             // Renaming every MJPG tag to an unknown one leaves the file readable but with no
             // decoder.
             return changed(d, "q.avi", AviLayout(EQorAviCodec::Mjpeg), [](std::string& b) { b = ReplaceAll(b, "MJPG", "QQQQ"); });
         },
         frame, -1, false},
        {"zero frames",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_nFrames = 0;
             return WriteAviFixture(d, "none.avi", layout);
         },
         "", 0, false},
        {"truncated in frame 3",
         [=](const CTestTempDir& d) {
             SQorAviLayout layout = raw;
             layout.m_bIndex = false;
             // Frame chunks are 9224 bytes, 64 × 48 × 3 = 9216 plus an 8-byte header, so the cut
             // falls 5000 bytes into frame 3, past "movi" and three whole chunks.
             return changed(d, "cut.avi", layout, [](std::string& b) { b.resize(b.find("movi") + 4 + 3 * 9224 + 5000); });
         },
         "AVI frame 3 could not be decoded\n", 4, false},
    };
}

TEST_F(AnimatedTextureTest, BadFilesGiveTheirTextOrTheFramesPresent)
{
    for (const SBadLoad& bad : BadLoads()) {
        SCOPED_TRACE(bad.m_pName);
        // Each file is made once and loaded in both modes.
        const std::string path = bad.m_Make(m_Dir);
        for (bool all : {true, false}) {
            SCOPED_TRACE(all ? "all frames" : "streaming");
            if (!all && bad.m_bAllOnly)
                continue;
            CQorAnimatedTexture texture;
            texture.StoreAllFrames(all);
            // Both targets are unbound so a load that makes nothing reads back name 0.
            glBindTexture(GL_TEXTURE_RECTANGLE_NV, 0);
            glBindTexture(GL_TEXTURE_2D, 0);
            std::string out, err;
            Load(texture, path, &out, &err);
            const bool failed = bad.m_nTextures == -1;
            // Streaming decodes nothing while loading.
            if (bad.m_pError && (all || failed)) {
                EXPECT_EQ(err, bad.m_pError);
            }
            if (all && bad.m_nTextures >= 0) {
                // E.g. the cut file makes 4 frames: 64 × 48 × 3 × 4 = 36864 bytes.
                EXPECT_EQ(out, "Texture Memory used = " + std::to_string(64 * 48 * 3 * bad.m_nTextures) + "\n");
            }
            if (failed) {
                EXPECT_EQ(out, "");
                // Nothing to show: frame changes keep frame 0 and bind nothing.
                texture.Advance();
                texture.SetFrame(3);
                texture.SetPercent(1.0f);
                EXPECT_EQ(Shown(texture, all).m_nName, 0u);
                continue;
            }
            // Every frame present plays, whichever way it is reached.
            const int frames = bad.m_nTextures;
            // The last frame is skipped because SetFrame can't reach it; e.g. for 4 frames, 0 to 2
            // are shown.
            for (int f = 0; f + 1 < frames; ++f) {
                Quiet([&] { texture.SetFrame(f); });
                const SBound bound = Shown(texture, all);
                // Frames past a cut show the last good picture.
                if (f < 3) {
                    EXPECT_EQ(bound.m_nFrame, f);
                }
            }
            // A file with no frames makes no texture, even after playing and SetPercent.
            if (frames == 0) {
                texture.Advance();
                texture.SetPercent(0.5f);
                EXPECT_EQ(Shown(texture, all).m_nName, 0u);
            }
        }
    }
}

} // namespace
