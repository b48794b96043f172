// The tools' file helpers: a file written whole replaces the older one only
// when complete, keeps its mode and its links, and a failed write leaves the
// older file and nothing else; a read says why it failed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>

#include "QorToolFiles.h"
#include "QorWholeFile.h"
#include "TestTempDir.h"

namespace fs = std::filesystem;

namespace {

// Lists the bare entry names of a folder, so a test can prove no temporary file was left beside
// the target.
std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Reads up to 1 MiB. A failed read is recorded as a test failure, and whatever the buffer holds is
// returned.
std::string Read(const std::string& path)
{
    std::string bytes, error;
    EXPECT_TRUE(QorReadWholeFile(path, size_t(1) << 20, bytes, &error)) << error;
    return bytes;
}

// The mask keeps the permission bits plus setuid, setgid and sticky, and drops the file type bits.
mode_t Mode(const std::string& path)
{
    struct stat info;
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

} // namespace

TEST(WholeFile, ReplacesTheFileKeepingItsModeAndItsLinks)
{
    CTestTempDir temp;
    const std::string file = temp / "a.bin", link = temp / "link";
    std::string error;
    ASSERT_TRUE(QorWriteWholeFile(file, "first", &error)) << error;
    EXPECT_EQ(Read(file), "first");
    // The umask can only be read by setting it, so it is set to 0 and put back at once. A new file
    // should get 0666 without the masked bits, e.g. 0644 under umask 022.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(Mode(file), 0666 & ~mask);

    // Writing through the symlink must leave the link in place, put the bytes in its target and
    // keep the target's 0640.
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    fs::create_symlink("a.bin", link);
    ASSERT_TRUE(QorWriteWholeFile(link, "second", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Read(file), "second");
    EXPECT_EQ(Mode(file), 0640u);
    ASSERT_TRUE(QorWriteWholeFile(file, "", &error)) << error;
    EXPECT_EQ(Read(file), "");
    // Only the file and the link remain, so no temporary file is left behind after the
    // replacements.
    EXPECT_EQ(Names(temp.Path()), (std::set<std::string>{"a.bin", "link"}));
    // A device cannot be replaced: it is written as it is.
    EXPECT_TRUE(QorWriteWholeFile("/dev/null", "bytes", &error)) << error;
}

TEST(WholeFile, AFailedWriteLeavesTheOlderFileAndNothingElse)
{
    CTestTempDir temp;
    const std::string file = temp / "old.bin";
    std::string error;
    ASSERT_TRUE(QorWriteWholeFile(file, "older", &error)) << error;

    // Each failure is reported as "cannot write PATH: " followed by the system's reason.
    struct SFailure {
        std::string m_strPath, m_strSays;
    } failures[] = {
        {temp.Path(), "cannot write " + temp.Path() + ": Is a directory"},
        {temp / "missing/new.bin", "cannot write " + temp.Path() + "/missing/new.bin: No such file or directory"},
        {"/dev/full", "cannot write /dev/full: No space left on device"},
    };
    for (const SFailure& f : failures) {
        EXPECT_FALSE(QorWriteWholeFile(f.m_strPath, std::string(100, 'x'), &error)) << f.m_strPath;
        EXPECT_EQ(error, f.m_strSays);
    }

    // A file system that runs out part way: the file size limit stands for it.
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit small = saved;
    // The soft limit of 1024 bytes makes a 4096-byte write fail part way.
    small.rlim_cur = 1024;
    // Without ignoring SIGXFSZ, going over the limit would end the test process instead of failing
    // the write.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit and the handler are restored before any check, so a failing expectation cannot
    // leave them set.
    const bool written = QorWriteWholeFile(file, std::string(4096, 'x'), &error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, "cannot write " + file + ": File too large");
    // The older contents survive and no partial or temporary file is left in the folder.
    EXPECT_EQ(Read(file), "older");
    EXPECT_EQ(Names(temp.Path()), std::set<std::string>{"old.bin"});
}

TEST(WholeFile, ReadsTheWholeFileOrSaysWhy)
{
    CTestTempDir temp;
    std::string big(200000, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 + i / 251);
    const std::string path = temp.Write("big.bin", big);
    EXPECT_EQ(Read(path), big);

    // The buffer starts non-empty to show that a failed read empties it.
    std::string bytes = "stale", error;
    EXPECT_FALSE(QorReadWholeFile(temp.Path(), 100, bytes, &error));
    EXPECT_EQ(error, "cannot read " + temp.Path() + ": Is a directory");
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(QorReadWholeFile(temp / "none", 100, bytes, &error));
    EXPECT_EQ(error, "cannot read " + temp.Path() + "/none: No such file or directory");
}

TEST(WholeFile, ReadsNoMoreThanItsLimit)
{
    CTestTempDir temp;
    const std::string path = temp.Write("ten.bin", "0123456789");
    std::string bytes, error;
    EXPECT_TRUE(QorReadWholeFile(path, 10, bytes, &error)) << error;
    EXPECT_EQ(bytes, "0123456789");
    // One byte under the file's size fails and clears the buffer, so a limit equal to the size is
    // the smallest that passes.
    EXPECT_FALSE(QorReadWholeFile(path, 9, bytes, &error));
    EXPECT_EQ(error, "cannot read " + path + ": larger than 9 bytes");
    EXPECT_TRUE(bytes.empty());
    // An endless device ends at the limit.
    EXPECT_FALSE(QorReadWholeFile("/dev/zero", size_t(3) << 20, bytes, &error));
    // A limit of 3 << 20 bytes is shown as "3 MiB", while 1536 below stays in bytes.
    EXPECT_EQ(error, "cannot read /dev/zero: larger than 3 MiB");

    bool whole = true;
    // QorReadFileStart reads at most the given count and sets whole only when the file ended
    // within it. That gives false for 4 of 10 bytes, true for 10 of 10, and false for the endless
    // /dev/zero.
    ASSERT_TRUE(QorReadFileStart(path, 4, bytes, whole, &error)) << error;
    EXPECT_EQ(bytes, "0123");
    EXPECT_FALSE(whole);
    ASSERT_TRUE(QorReadFileStart(path, 10, bytes, whole, &error)) << error;
    EXPECT_EQ(bytes, "0123456789");
    EXPECT_TRUE(whole);
    ASSERT_TRUE(QorReadFileStart("/dev/zero", 5, bytes, whole, &error)) << error;
    EXPECT_EQ(bytes, std::string(5, '\0'));
    EXPECT_FALSE(whole);
    EXPECT_EQ(QorSizeText(1536), "1536 bytes");
    EXPECT_EQ(QorSizeText(size_t(4) << 30), "4 GiB");
}
