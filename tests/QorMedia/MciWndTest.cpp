// MCI music windows on the dummy audio driver: a window opens an MP3 file,
// plays from a position, stops and closes; a missing or unreadable file or
// no audio device gives null after one line on standard error.
#include "QorMciWnd.h"

#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// MPEG-1 Layer III frames at 128 kbit/s and 44.1 kHz, no padding: 417 bytes
// each, their side information and data all zero, which decodes as silence
// (1152 samples, about 26 ms, a frame).
std::string SilentMp3(int frames)
{
    std::string frame(417, '\0');
    frame[0] = '\xFF';
    frame[1] = '\xFB';
    frame[2] = '\x90';
    frame[3] = '\x00';
    std::string bytes;
    for (int i = 0; i < frames; ++i)
        bytes += frame;
    return bytes;
}

// Lines written on standard error by one call.
template <class F> std::string Stderr(F call)
{
    testing::internal::CaptureStderr();
    call();
    return testing::internal::GetCapturedStderr();
}

int Lines(const std::string& text)
{
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

class MciWndTest : public testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_sMusic = m_Dir.Write("Data/Music.mp3", SilentMp3(400)); // about 10 s
        m_sOther = m_Dir.Write("Data/other.mp3", SilentMp3(80));
    }
    void TearDown() override { EXPECT_EQ(QorMciWndCount(), 0) << "a test left a window open"; }

    HWND Create(const std::string& file)
    {
        return MCIWndCreate(nullptr, nullptr, WS_CHILD | WS_VISIBLE | MCIWNDF_NOERRORDLG | MCIWNDF_NOMENU | MCIWNDF_NOPLAYBAR,
                            file.c_str());
    }

    CTestTempDir m_Dir;
    std::string m_sMusic;
    std::string m_sOther;
};

TEST_F(MciWndTest, OpensSeeksPlaysStopsAndCloses)
{
    std::string errors;
    HWND window = nullptr;
    errors = Stderr([&] { window = Create(m_sMusic); });
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(QorMciWndCount(), 1);
    EXPECT_FALSE(QorMciWndIsPlaying(window));

    EXPECT_EQ(MCIWndSeek(window, MCIWND_START), 0);
    EXPECT_EQ(MCIWndPlayFrom(window, 0), 0);
    EXPECT_TRUE(QorMciWndIsPlaying(window));
    EXPECT_EQ(MCIWndStop(window), 0);
    EXPECT_FALSE(QorMciWndIsPlaying(window));

    // Playing again from inside the file, then a seek ends the playing.
    EXPECT_EQ(MCIWndPlayFrom(window, 2000), 0);
    EXPECT_TRUE(QorMciWndIsPlaying(window));
    EXPECT_EQ(MCIWndSeek(window, MCIWND_END), 0);
    EXPECT_FALSE(QorMciWndIsPlaying(window));

    EXPECT_EQ(MCIWndPlayFrom(window, 0), 0);
    EXPECT_EQ(MCIWndDestroy(window), 0);
    EXPECT_EQ(QorMciWndCount(), 0);
    EXPECT_FALSE(QorMciWndIsPlaying(window));
}

TEST_F(MciWndTest, MessagesToClosedOrUnknownWindowsDoNothing)
{
    HWND window = Create(m_sMusic);
    ASSERT_NE(window, nullptr);
    struct {
        const char* what;
        UINT message;
        LPARAM position;
    } refused[] = {
        {"seek before the start", MCI_SEEK, -7},
        {"play from a negative position", MCIWNDM_PLAYFROM, -1},
        {"a message the window does not know", 0x0400u, 0},
    };
    for (const auto& r : refused)
        EXPECT_EQ(QorMciWndSendMessage(window, r.message, 0, r.position), 1) << r.what;
    EXPECT_FALSE(QorMciWndIsPlaying(window));

    EXPECT_EQ(MCIWndClose(window), 0);
    // Everything sent after the close, and to null, is refused without harm.
    for (UINT message : {MCI_SEEK, MCIWNDM_PLAYFROM, MCI_STOP, MCI_CLOSE, WM_CLOSE}) {
        EXPECT_EQ(QorMciWndSendMessage(window, message, 0, 0), 1) << message;
        EXPECT_EQ(QorMciWndSendMessage(nullptr, message, 0, 0), 1) << message;
    }
}

// The mixer plays one file at a time: a second window's play stops the first.
TEST_F(MciWndTest, PlayingOneWindowStopsTheOther)
{
    HWND first = Create(m_sMusic);
    HWND second = Create(m_sOther);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(MCIWndPlayFrom(first, 0), 0);
    EXPECT_EQ(MCIWndPlayFrom(second, 0), 0);
    EXPECT_FALSE(QorMciWndIsPlaying(first));
    EXPECT_TRUE(QorMciWndIsPlaying(second));
    // Stopping the window that no longer plays leaves the other playing.
    EXPECT_EQ(MCIWndStop(first), 0);
    EXPECT_TRUE(QorMciWndIsPlaying(second));
    EXPECT_EQ(MCIWndDestroy(first), 0);
    EXPECT_TRUE(QorMciWndIsPlaying(second));
    EXPECT_EQ(MCIWndDestroy(second), 0);
}

// Windows paths: backslashes and a different case find the file.
TEST_F(MciWndTest, FileNamesGoThroughThePathResolver)
{
    std::string windowsName = m_Dir.Path() + "\\DATA\\music.MP3";
    HWND window = Create(windowsName);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(MCIWndDestroy(window), 0);
}

TEST_F(MciWndTest, UnplayableFilesGiveNullAndOneLine)
{
    const std::string text = m_Dir.Write("Data/notes.mp3", "these are not MPEG frames at all\n");
    const std::string empty = m_Dir.Write("Data/empty.mp3", "");
    struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"missing file", m_Dir / "Data/free_nav.mp3"},
        {"text named .mp3", text},
        {"empty file", empty},
        {"folder", m_Dir / "Data"},
        {"empty name", ""},
    };
    for (const auto& c : cases) {
        HWND window = reinterpret_cast<HWND>(1);
        std::string errors = Stderr([&] { window = Create(c.file); });
        EXPECT_EQ(window, nullptr) << c.what;
        EXPECT_EQ(Lines(errors), 1) << c.what << ": " << errors;
        if (!c.file.empty()) {
            EXPECT_NE(errors.find(c.file), std::string::npos) << c.what << ": " << errors;
        }
        EXPECT_EQ(QorMciWndCount(), 0) << c.what;
    }
    EXPECT_EQ(MCIWndCreateA(nullptr, nullptr, 0, nullptr), nullptr);
}

TEST_F(MciWndTest, NoAudioDeviceGivesNullAndOneLineThenRecovers)
{
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    HWND window = reinterpret_cast<HWND>(1);
    std::string errors = Stderr([&] { window = Create(m_sMusic); });
    EXPECT_EQ(window, nullptr);
    EXPECT_EQ(Lines(errors), 1) << errors;
    EXPECT_NE(errors.find("audio device"), std::string::npos) << errors;

    // The device is tried again for the next window.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    window = Create(m_sMusic);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(MCIWndPlayFrom(window, 0), 0);
    EXPECT_EQ(MCIWndDestroy(window), 0);
}

} // namespace
