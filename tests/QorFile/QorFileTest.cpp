// The file helper: listings entry by entry, pattern searches, status
// questions and the exact failure texts.
#include "QorFile.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Names = std::vector<std::string>;

// Runs the call and returns the text of the QorSystemError it throws.
std::string SystemErrorText(const std::function<void()>& call)
{
    // Turns the three outcomes into text, so a failed EXPECT_EQ shows which one happened.
    try {
        call();
    } catch (const QorSystemError& e) {
        return e.what();
    } catch (...) {
        return "another exception";
    }
    return "no exception";
}

// Every entry of a listing, ended by the empty name.
Names Walk(CQorFile& folder)
{
    Names names;
    // OpenDirectory returns the first entry and the empty name ends the walk. The listing is left
    // open, so callers must close it.
    for (CQorFilename name = folder.OpenDirectory(); !name.empty();
         name = folder.GetDirectoryEntry())
        names.push_back(name);
    return names;
}

class QorFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // bark.tga holds 5 bytes for the size checks. The two .tga names differ in case for the
        // pattern checks, and Winter gives the recursion a subfolder.
        m_Dir.Write("Textures/bark.tga", "12345");
        m_Dir.Write("Textures/Leaf.TGA", "1");
        m_Dir.Write("Textures/readme.txt", "");
        m_Dir.Write("Textures/Winter/snow.tga", "");
        m_Dir.MakeDir("Empty");
    }

    CTestTempDir m_Dir;
};

TEST_F(QorFileTest, EmptyFolderListsDotsThenTheEmptyName)
{
    CQorFile folder(m_Dir / "Empty");
    EXPECT_EQ(folder.OpenDirectory(), ".");
    EXPECT_EQ(folder.GetDirectoryEntry(), "..");
    // Past the end, the empty name keeps coming back rather than throwing.
    EXPECT_EQ(folder.GetDirectoryEntry(), "");
    EXPECT_EQ(folder.GetDirectoryEntry(), "");
    folder.CloseDirectory();
}

TEST_F(QorFileTest, FolderIndexByRecursion)
{
    // How a caller indexes a tree: entries until the empty name, recursing
    // into folders other than '.' and '..'.
    std::function<void(const std::string&, Names&)> index = [&](const std::string& path,
                                                                Names& files) {
        // Each level opens its own CQorFile, so the listings of parent and child folders run side
        // by side.
        CQorFile folder(path);
        for (CQorFilename name = folder.OpenDirectory(); !name.empty();
             name = folder.GetDirectoryEntry()) {
            if (name == "." || name == "..")
                continue;
            std::string full = path + "/" + name;
            // A separate object asks for the status, which leaves the folder's open listing
            // untouched.
            if (CQorFile(full).IsDirectory())
                index(full, files);
            else
                files.push_back(full.substr(m_Dir.Path().size() + 1));
        }
        folder.CloseDirectory();
    };
    Names files;
    index(m_Dir.Path(), files);
    // The expected order is name order ignoring case (b, L, r, T, W), which the listing itself
    // gives.
    EXPECT_EQ(files, (Names{"Textures/bark.tga", "Textures/Leaf.TGA", "Textures/readme.txt",
                            "Textures/Winter/snow.tga"}));
}

TEST_F(QorFileTest, ListingLifecycle)
{
    CQorFile folder(m_Dir / "Textures");
    // Asking for an entry before any OpenDirectory throws with this exact text.
    EXPECT_EQ(SystemErrorText([&] { folder.GetDirectoryEntry(); }), "Invalid file handle []");

    EXPECT_EQ(folder.OpenDirectory(), ".");
    EXPECT_EQ(folder.GetDirectoryEntry(), "..");
    EXPECT_EQ(folder.GetDirectoryEntry(), "bark.tga");
    // Opening again starts over.
    EXPECT_EQ(folder.OpenDirectory(), ".");
    EXPECT_EQ(folder.GetDirectoryEntry(), "..");

    folder.CloseDirectory();
    // A second close on an already closed listing does nothing and throws nothing.
    EXPECT_NO_THROW(folder.CloseDirectory());
    EXPECT_EQ(SystemErrorText([&] { folder.GetDirectoryEntry(); }), "Invalid file handle []");
    EXPECT_EQ(Walk(folder), (Names{".", "..", "bark.tga", "Leaf.TGA", "readme.txt", "Winter"}));
    folder.CloseDirectory();
}

TEST_F(QorFileTest, OpenDirectoryFailures)
{
    // The three paths are a missing folder, a plain file and a path under a missing folder. Each
    // must fail with the path quoted as given.
    for (const std::string& path :
         {m_Dir / "Missing", m_Dir / "Textures/bark.tga", m_Dir / "Missing/Deeper"}) {
        CQorFile file(path);
        EXPECT_EQ(SystemErrorText([&] { file.OpenDirectory(); }),
                  "Failed to open directory '" + path + "'. []");
        // A failed open leaves no listing behind.
        EXPECT_EQ(SystemErrorText([&] { file.GetDirectoryEntry(); }), "Invalid file handle []");
    }
}

TEST_F(QorFileTest, PathsInWindowsForm)
{
    // Upper case and a backslash still resolve to the real Textures/Winter folder.
    CQorFile folder(m_Dir / "TEXTURES\\winter");
    EXPECT_TRUE(folder.IsDirectory());
    EXPECT_EQ(Walk(folder), (Names{".", "..", "snow.tga"}));
    folder.CloseDirectory();
    EXPECT_EQ(CQorFile(m_Dir / "textures\\BARK.TGA").Size(), 5);
}

TEST_F(QorFileTest, FindReturnsBareNames)
{
    // Find uses only its pattern, so it is called on an object whose own path does not exist.
    CQorFile unrelated("no/such/path");
    struct SCase {
        std::string m_sPattern;
        Names m_Expected;
    };
    // Extension matching ignores case in both directions (*.tga finds Leaf.TGA, *.TXT finds
    // readme.txt). A missing folder gives an empty result instead of throwing.
    const SCase cases[] = {
        {m_Dir / "Textures/*.tga", {"bark.tga", "Leaf.TGA"}},
        {m_Dir / "textures\\*.TXT", {"readme.txt"}},
        {m_Dir / "Textures/*", {".", "..", "bark.tga", "Leaf.TGA", "readme.txt", "Winter"}},
        {m_Dir / "Textures/*.png", {}},
        {m_Dir / "Missing/*.tga", {}},
    };
    for (const SCase& c : cases) {
        std::vector<CQorFilename> found = unrelated.Find(c.m_sPattern);
        EXPECT_EQ(Names(found.begin(), found.end()), c.m_Expected) << c.m_sPattern;
    }
}

TEST_F(QorFileTest, FindLeavesTheOwnListingAlone)
{
    CQorFile folder(m_Dir / "Textures");
    EXPECT_EQ(folder.OpenDirectory(), ".");
    // Find runs while the object's own listing is open, and the next entry is still "..".
    EXPECT_EQ(folder.Find(m_Dir / "Textures/*.tga").size(), 2u);
    EXPECT_EQ(folder.GetDirectoryEntry(), "..");
    folder.CloseDirectory();
}

TEST_F(QorFileTest, CopiesNeverShareTheListing)
{
    CQorFile original(m_Dir / "Textures");
    EXPECT_EQ(original.OpenDirectory(), ".");

    CQorFile copy(original);
    // A copy never receives a listing, yet the status questions still answer for the copied path.
    EXPECT_EQ(SystemErrorText([&] { copy.GetDirectoryEntry(); }), "Invalid file handle []");
    EXPECT_TRUE(copy.IsDirectory());
    copy.CloseDirectory();

    CQorFile assigned(m_Dir / "Empty");
    EXPECT_EQ(assigned.OpenDirectory(), ".");
    // Assignment drops the target's own open listing and does not take the original's. A fresh
    // Walk then lists all six Textures entries.
    assigned = original;
    EXPECT_EQ(SystemErrorText([&] { assigned.GetDirectoryEntry(); }), "Invalid file handle []");
    EXPECT_EQ(Walk(assigned).size(), 6u);
    assigned.CloseDirectory();

    // The original's listing carries on where it was.
    EXPECT_EQ(original.GetDirectoryEntry(), "..");
    original.CloseDirectory();
}

TEST_F(QorFileTest, StatusQuestions)
{
    std::string file = m_Dir / "Textures/bark.tga";
    // The first time is the access time and the second the modification time. GetModifiedTime must
    // return the second, 1234567890.
    struct timespec times[2] = {{1000000000, 0}, {1234567890, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    struct SCase {
        std::string m_sPath;
        bool m_bFolder;
        int m_iSize;
    };
    // A folder reports size 0, with or without a trailing slash. A missing path, a path through a
    // file and the empty path all report -1, and for those GetModifiedTime throws with the path in
    // its text.
    const SCase cases[] = {
        {m_Dir / "Textures", true, 0},
        {m_Dir / "Textures/", true, 0},
        {file, false, 5},
        {m_Dir / "Textures/readme.txt", false, 0},
        {m_Dir / "Missing", false, -1},
        {m_Dir / "Textures/bark.tga/x", false, -1},
        {"", false, -1},
    };
    for (const SCase& c : cases) {
        CQorFile path(c.m_sPath);
        EXPECT_EQ(path.IsDirectory(), c.m_bFolder) << c.m_sPath;
        EXPECT_EQ(path.Size(), c.m_iSize) << c.m_sPath;
        if (c.m_iSize < 0)
            EXPECT_EQ(SystemErrorText([&] { path.GetModifiedTime(); }),
                      "Failed to get statistics for file '" + c.m_sPath + "'. []");
        else
            EXPECT_NO_THROW(path.GetModifiedTime()) << c.m_sPath;
    }
    EXPECT_EQ(CQorFile(file).GetModifiedTime().GetTime(), 1234567890);
}

TEST_F(QorFileTest, SizeBeyondThirtyTwoBitsIsReportedAsUnknown)
{
    // A sparse file costs no disk space.
    std::string name = m_Dir.Write("huge.bin", "");
    // 3 << 30 is 3221225472, which is above the int maximum 2147483647, so the size is reported as
    // -1. Exactly 0x7fffffff still fits.
    ASSERT_EQ(truncate(name.c_str(), 3LL << 30), 0);
    EXPECT_EQ(CQorFile(name).Size(), -1);
    ASSERT_EQ(truncate(name.c_str(), 0x7fffffffLL), 0);
    EXPECT_EQ(CQorFile(name).Size(), 0x7fffffff);
    EXPECT_FALSE(CQorFile(name).IsDirectory());
}

TEST(QorFileConstruction, EveryPathFormIsKeptAsGiven)
{
    // The char array, const char* and std::string constructors all keep the path unchanged, and
    // the backslashes appear as they are in the error text. A null pointer gives an object whose
    // status questions answer false instead of throwing.
    char writable[] = "no/such/place";
    const char* constant = "no\\such\\place";
    CQorFile a(writable), b(constant), c(std::string("no/such/place"));
    CQorFile none(static_cast<const char*>(nullptr));
    EXPECT_EQ(SystemErrorText([&] { a.OpenDirectory(); }),
              "Failed to open directory 'no/such/place'. []");
    EXPECT_EQ(SystemErrorText([&] { b.OpenDirectory(); }),
              "Failed to open directory 'no\\such\\place'. []");
    EXPECT_EQ(SystemErrorText([&] { c.GetModifiedTime(); }),
              "Failed to get statistics for file 'no/such/place'. []");
    EXPECT_FALSE(none.IsDirectory());
}

} // namespace
