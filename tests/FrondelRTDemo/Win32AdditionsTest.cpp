// The Win32 calls the demonstration adds: resources over a provider, the
// temporary folder, and the private temporary files of resource images.
#include "ResourceImages.h"

#include <QorProcessCalls.h>
#include <QorResources.h>

#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Five bytes the fake provider hands out; the test compares LockResource's result with this
// array's address, so the expected resource data is this buffer itself.
const unsigned char kBlob[] = {1, 2, 3, 4, 5};

// Answers only the pair type "IMAGES", id 136, and sets *size to 5; any other pair returns nullptr
// and leaves *size unwritten.
const unsigned char* FakeProvider(const char* type, unsigned id, size_t* size)
{
    if (std::strcmp(type, "IMAGES") == 0 && id == 136) {
        *size = sizeof kBlob;
        return kBlob;
    }
    return nullptr;
}

TEST(Win32AdditionsTest, ResourcesComeFromTheProvider)
{
    EXPECT_EQ(nullptr, FindResourceA(nullptr, MAKEINTRESOURCEA(136), "IMAGES"));
    // The previous provider is kept so it can be put back at the end, because the provider is set
    // for the whole process, not just for this test.
    const QorResourceProvider previous = QorSetResourceProvider(FakeProvider);
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(136), "IMAGES");
    ASSERT_NE(nullptr, found);
    // A second lookup of the same id and type is expected to give the very same handle.
    EXPECT_EQ(found, FindResourceA(nullptr, MAKEINTRESOURCEA(136), "IMAGES"));
    EXPECT_EQ(5u, SizeofResource(nullptr, found));
    EXPECT_EQ(kBlob, LockResource(LoadResource(nullptr, found)));
    // Only the exact pair matches: another id, another type or a string name all miss.
    EXPECT_EQ(nullptr, FindResourceA(nullptr, MAKEINTRESOURCEA(137), "IMAGES"));
    EXPECT_EQ(nullptr, FindResourceA(nullptr, MAKEINTRESOURCEA(136), "TABLES"));
    EXPECT_EQ(nullptr, FindResourceA(nullptr, "named", "IMAGES"));
    EXPECT_EQ(0u, SizeofResource(nullptr, nullptr));
    EXPECT_EQ(nullptr, LockResource(nullptr));
    QorSetResourceProvider(previous);
}

TEST(Win32AdditionsTest, TemporaryFolderFromTmpdir)
{
    const char* saved = std::getenv("TMPDIR");
    // A copy is taken because the pointer from getenv need not stay valid once setenv changes the
    // variable.
    const std::string kept = saved != nullptr ? saved : "";
    char buffer[MAX_PATH];
    setenv("TMPDIR", "/var/tmp/x", 1);
    // Ten characters plus the appended slash give 11, the count written without the end mark.
    EXPECT_EQ(11u, GetTempPathA(sizeof buffer, buffer));
    EXPECT_STREQ("/var/tmp/x/", buffer);
    unsetenv("TMPDIR");
    EXPECT_EQ(5u, GetTempPathA(sizeof buffer, buffer));
    EXPECT_STREQ("/tmp/", buffer);
    // Too small: nothing written, the size needed with the end mark.
    char small[3] = {'k', 'k', 'k'};
    // TMPDIR is still unset here, so the path is "/tmp/": five characters plus the end mark need
    // 6, more than the 3 given.
    EXPECT_EQ(6u, GetTempPathA(sizeof small, small));
    EXPECT_EQ('k', small[0]);
    if (saved != nullptr)
        setenv("TMPDIR", kept.c_str(), 1);
}

TEST(Win32AdditionsTest, ResourceImagesUsePrivateFilesOfTheirOwn)
{
    CTestTempDir dir;
    const char* saved = std::getenv("TMPDIR");
    const std::string kept = saved != nullptr ? saved : "";
    // TMPDIR is restored right after the two calls and before any assertion, so a failing ASSERT
    // cannot leave it pointing at the test folder.
    setenv("TMPDIR", dir.Path().c_str(), 1);
    const std::string a = QorWritePrivateTempFile(kBlob, sizeof kBlob, ".jpg");
    const std::string b = QorWritePrivateTempFile(kBlob, sizeof kBlob, ".jpg");
    if (saved != nullptr)
        setenv("TMPDIR", kept.c_str(), 1);
    else
        unsetenv("TMPDIR");
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // Same bytes and same suffix twice, yet each call must make a file of its own.
    EXPECT_NE(a, b);
    EXPECT_EQ(0u, a.find(dir.Path() + "/"));
    EXPECT_EQ(".jpg", a.substr(a.size() - 4));
    std::ifstream in(a.c_str(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(kBlob), sizeof kBlob), bytes.str());
    // Only the owner may read or write it.
    struct stat info;
    ASSERT_EQ(0, ::stat(a.c_str(), &info));
    // 077 masks the group and other permission bits; all of them must be clear.
    EXPECT_EQ(0u, static_cast<unsigned>(info.st_mode) & 077u);
    ::unlink(a.c_str());
    ::unlink(b.c_str());
}

} // namespace
