// WinExec, ShellExecuteA and ShellExecuteExA: where programs are found, their
// argv, what they inherit, that none is left a zombie, and the opener's exit
// status; programs are small shell scripts that write what they were given
// into files.
#include "QorProcess.h"
#include "TestRunProgram.h"
#include "TestTempDir.h"
#include "WindowKeys.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Returns the record only once it is nonempty, ends in a newline and holds END, which the script
// writes last. It polls every 10 ms for up to 500 tries, about five seconds, and returns an empty
// string if the record never completes; callers treat that empty string as failure.
std::string ReadWhenWritten(const std::string& path)
{
    // The program runs on its own; wait (bounded) for its record.
    for (int i = 0; i < 500; ++i) {
        // The file is reopened on each try because the child may not have made it yet; a file that
        // does not exist reads as empty.
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        if (!s.empty() && s.back() == '\n' && s.find("END") != std::string::npos)
            return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::string();
}

// Children of this process that have ended and not been reaped.
int CountZombieChildren()
{
    int zombies = 0;
    DIR* proc = ::opendir("/proc");
    // Without /proc the count is 0.
    if (proc == nullptr)
        return 0;
    // Only entries whose names start with a digit are processes; their stat line is read next.
    while (dirent* entry = ::readdir(proc)) {
        if (entry->d_name[0] < '0' || entry->d_name[0] > '9')
            continue;
        std::ifstream stat(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        std::getline(stat, line);
        // A stat line reads "pid (name) state ppid ...", and the name may hold blanks or ')'.
        // Parsing therefore starts two characters past the last ')'. Worked: "12 (a b) Z 34 ..."
        // leaves "Z 34 ...", which gives state Z and parent 34.
        size_t close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        char state = 0;
        long parent = 0;
        rest >> state >> parent;
        if (state == 'Z' && parent == static_cast<long>(::getpid()))
            ++zombies;
    }
    ::closedir(proc);
    return zombies;
}

// Each test runs in a fresh cwd folder of a temporary tree, with a bin folder beside it for PATH.
// SetUp saves the working folder and PATH and TearDown restores both, so a test's chdir or setenv
// does not reach the next test.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // getcwd returns its buffer on success, so comparing with m_szOldFolder checks that the
        // folder fit in 4096 bytes.
        ASSERT_EQ(::getcwd(m_szOldFolder, sizeof(m_szOldFolder)), m_szOldFolder);
        const char* path = std::getenv("PATH");
        m_sOldPath = path != nullptr ? path : "";
        m_Dir.MakeDir("cwd");
        m_Dir.MakeDir("bin");
        ASSERT_EQ(::chdir((m_Dir / "cwd").c_str()), 0);
    }
    void TearDown() override
    {
        ASSERT_EQ(::chdir(m_szOldFolder), 0);
        ::setenv("PATH", m_sOldPath.c_str(), 1);
    }

    // A script that records its folder, its arguments one per line and the
    // files its descriptors are open on into record, then "END".
    std::string Script(const std::string& name, const std::string& record)
    {
        // The record goes to an absolute path, so it is found wherever the program runs. $$ is the
        // shell's own pid, so /proc/$$/fd lists the shell's descriptors, including the redirect to
        // the record.
        std::string path = m_Dir.Write(name, "#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"[$a]\"; done;"
                                             " for f in /proc/$$/fd/*; do readlink $f; done; echo END; } > " +
                                                 record + "\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }

    CTestTempDir m_Dir;
    char m_szOldFolder[4096];
    std::string m_sOldPath;
};

TEST_F(ProcessTest, CurrentFolderComesFirstAndArgvIsTheBlankSeparatedWords)
{
    // Two scripts share one name; a record in cwd.txt rather than bin.txt shows that the copy in
    // the working folder was chosen.
    Script("cwd/Prog", m_Dir / "cwd.txt");
    Script("bin/Prog", m_Dir / "bin.txt");
    ::setenv("PATH", (m_Dir / "bin").c_str(), 1);
    // Runs of blanks and a tab separate words without giving empty arguments; a result above 31
    // counts as success.
    EXPECT_GT(WinExec("Prog  -a\t-b  c;d $HOME", 1), 31u);
    std::string record = ReadWhenWritten(m_Dir / "cwd.txt");
    // No shell: the ';' and '$' reach the program untouched.
    EXPECT_NE(record.find("\n[-a]\n[-b]\n[c;d]\n[$HOME]\n"), std::string::npos) << record;
    // rfind at position 0 tests that the record starts with the cwd folder, which is the first
    // line pwd prints, so the child runs in the caller's working folder.
    EXPECT_EQ(record.rfind(m_Dir / "cwd", 0), 0u) << record;
}

TEST_F(ProcessTest, PathIsSearchedAndAMissingExeEndingIsDropped)
{
    Script("bin/FrondelRTDemo", m_Dir / "path.txt");
    ::setenv("PATH", ("/nonexistent:" + (m_Dir / "bin")).c_str(), 1);
    // The nonexistent folder first on PATH must be skipped, and the name is found in bin without
    // its .exe ending.
    EXPECT_GT(WinExec("FrondelRTDemo.exe -640", 1), 31u);
    std::string record = ReadWhenWritten(m_Dir / "path.txt");
    // argv[0] stays the word as written.
    EXPECT_NE(record.find("[-640]"), std::string::npos) << record;
}

TEST_F(ProcessTest, FailuresAreReported)
{
    ::setenv("PATH", (m_Dir / "bin").c_str(), 1);
    m_Dir.Write("cwd/NotRunnable", "data");
    struct SCase {
        const char* m_szCommand;
        UINT m_uResult;
    };
    // Every expected code is below 32. Empty and blank-only commands give 0, a missing program
    // gives 2 with or without .exe, and a file that exists but does not run gives 11.
    const SCase cases[] = {
        {"Missing -x", 2u}, {"Missing.exe", 2u}, {"NotRunnable", 11u}, {"", 0u}, {"   ", 0u},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(WinExec(c.m_szCommand, 1), c.m_uResult) << '"' << c.m_szCommand << '"';
    // A null command gives 0, the same as an empty one.
    EXPECT_EQ(WinExec(nullptr, 1), 0u);
}

TEST_F(ProcessTest, OnlyTheStandardStreamsAreInherited)
{
    Script("cwd/Fds", m_Dir / "fds.txt");
    // A descriptor open without close-on-exec, as a library might leave one.
    std::string marker = m_Dir.Write("leak-marker", "x");
    int leaked = ::open(marker.c_str(), O_RDONLY);
    // Descriptors 0 to 2 are taken, so a number above 2 is a real extra descriptor the child could
    // inherit.
    ASSERT_GT(leaked, 2);
    EXPECT_GT(WinExec("./Fds", 1), 31u);
    std::string record = ReadWhenWritten(m_Dir / "fds.txt");
    ::close(leaked);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.find("leak-marker"), std::string::npos) << record;
}

TEST_F(ProcessTest, EndedProgramsLeaveNoZombie)
{
    // Three quick programs start without being waited on. Once all three records exist, the layer
    // has had the chance to reap them.
    for (int i = 0; i < 3; ++i) {
        Script("cwd/Quick" + std::to_string(i), m_Dir / ("quick" + std::to_string(i) + ".txt"));
        EXPECT_GT(WinExec(("Quick" + std::to_string(i)).c_str(), 1), 31u);
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_FALSE(ReadWhenWritten(m_Dir / ("quick" + std::to_string(i) + ".txt")).empty());
    // Starting at -1 makes the loop count at least once; it retries every 10 ms for up to 200
    // tries while zombies remain.
    int zombies = -1;
    for (int tries = 0; tries < 200 && zombies != 0; ++tries) {
        zombies = CountZombieChildren();
        if (zombies != 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(zombies, 0);
}

TEST_F(ProcessTest, ShellExecuteHandsTheAddressToXdgOpenAsOneArgument)
{
    Script("bin/xdg-open", m_Dir / "open.txt");
    // An opener in the current folder is not used.
    Script("cwd/xdg-open", m_Dir / "wrong.txt");
    ::setenv("PATH", (m_Dir / "bin").c_str(), 1);
    // The blank, '&', '$(...)' and ';' would be split or expanded by a shell, so finding the
    // address whole on one bracketed line shows that none was used.
    const char* address = "https://example.com/a page?x=1&y=$(id);z";
    HINSTANCE result = ShellExecuteA(nullptr, "open", address, nullptr, nullptr, 1);
    EXPECT_GT(reinterpret_cast<uintptr_t>(result), 32u);
    std::string record = ReadWhenWritten(m_Dir / "open.txt");
    EXPECT_NE(record.find(std::string("\n[") + address + "]\n"), std::string::npos) << record;
    struct stat info;
    // stat fails because wrong.txt was never written, so the opener in the working folder did not
    // run; WinExec, by contrast, looks there first.
    EXPECT_NE(::stat((m_Dir / "wrong.txt").c_str(), &info), 0);

    ::setenv("PATH", "/nonexistent", 1);
    // With no opener on PATH the result is 31, and an empty address gives 2; neither exceeds 32,
    // the success threshold used above.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ShellExecuteA(nullptr, "open", address, nullptr, nullptr, 1)), 31u);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ShellExecuteA(nullptr, "open", "", nullptr, nullptr, 1)), 2u);
}

// The opener's process, kept with SEE_MASK_NOCLOSEPROCESS, runs until a
// file appears, then ends as the case says; its status is learnt without
// waiting for it.
TEST_F(ProcessTest, ShellExecuteExReportsTheOpenersEnd)
{
    struct SCase {
        const char* m_pszEnd;
        DWORD m_dwStatus;
    };
    // kill -TERM ends the shell by a signal; the expected 143 is 128 plus 15, the TERM signal
    // number.
    const SCase cases[] = {{"exit 0", 0u}, {"exit 3", 3u}, {"kill -TERM $$", 143u}};
    ::setenv("PATH", (m_Dir / "bin").c_str(), 1);
    int round = 0;
    for (const SCase& c : cases) {
        // Each round needs a new release file, since the previous round's file still exists and
        // would let the new opener end at once.
        const std::string release = m_Dir / ("release" + std::to_string(++round));
        const std::string opener = m_Dir.Write("bin/xdg-open", "#!/bin/sh\nwhile [ ! -e '" + release +
                                                                   "' ]; do sleep 0.01; done\n" + c.m_pszEnd + "\n");
        ::chmod(opener.c_str(), 0755);
        SHELLEXECUTEINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = SEE_MASK_NOCLOSEPROCESS;
        info.lpVerb = "open";
        info.lpFile = "https://example.com/";
        info.nShow = SW_SHOWNORMAL;
        ASSERT_TRUE(ShellExecuteExA(&info)) << c.m_pszEnd;
        EXPECT_GT(reinterpret_cast<uintptr_t>(info.hInstApp), 32u);
        ASSERT_NE(info.hProcess, nullptr);
        DWORD code = 0;
        ASSERT_TRUE(GetExitCodeProcess(info.hProcess, &code));
        // The opener cannot end before its release file exists, so this first query must see
        // STILL_ACTIVE without any wait.
        EXPECT_EQ(code, STILL_ACTIVE) << c.m_pszEnd << ": the opener waits for its file";
        m_Dir.Write("release" + std::to_string(round), "");
        // Polls until the status is known or the query fails, bounded by the test wait time; the
        // EXPECT below then checks the code.
        QorPollUntil([&] { return !GetExitCodeProcess(info.hProcess, &code) || code != STILL_ACTIVE; },
                     std::chrono::seconds(QorTestWaitSeconds()));
        EXPECT_EQ(code, c.m_dwStatus) << c.m_pszEnd;
        EXPECT_TRUE(CloseHandle(info.hProcess));
        // After CloseHandle the handle must no longer answer.
        EXPECT_FALSE(GetExitCodeProcess(info.hProcess, &code)) << "a closed handle";
    }
}

TEST_F(ProcessTest, ShellExecuteExWithoutAProcessOrAnOpener)
{
    Script("bin/xdg-open", m_Dir / "open.txt");
    ::setenv("PATH", (m_Dir / "bin").c_str(), 1);
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    info.lpFile = "https://example.com/";
    // Without SEE_MASK_NOCLOSEPROCESS the call succeeds, runs the opener and returns no handle.
    EXPECT_TRUE(ShellExecuteExA(&info));
    EXPECT_EQ(info.hProcess, nullptr) << "no process handle was asked for";
    EXPECT_FALSE(ReadWhenWritten(m_Dir / "open.txt").empty());
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    ::setenv("PATH", "/nonexistent", 1);
    // On failure hInstApp carries the same codes ShellExecuteA returns, 31 with no opener and 2
    // for an empty file, and hProcess stays null even though a handle was asked for.
    EXPECT_FALSE(ShellExecuteExA(&info));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(info.hInstApp), 31u);
    EXPECT_EQ(info.hProcess, nullptr);
    info.lpFile = "";
    EXPECT_FALSE(ShellExecuteExA(&info));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(info.hInstApp), 2u);
    // A null info block fails.
    EXPECT_FALSE(ShellExecuteExA(nullptr));
}

} // namespace
