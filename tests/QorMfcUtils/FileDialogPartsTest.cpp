// The file choosers' filter conversion, multiple-selection walk and path parts.
#include "FileDialogParts.h"
#include "QorUtilityFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each '|' becomes a NUL up to the first "||", the result always ends in two NULs, and anything
// after the pair is dropped, as the third case shows.
TEST(FileFilter, BarsBecomeNulsUpToThePair)
{
    struct SCase {
        const char* m_szFilter;
        std::string m_sWant;
    };
    const SCase cases[] = {
        {"Images|*.tga;*.bmp|All|*.*||", std::string("Images\0*.tga;*.bmp\0All\0*.*\0\0", 28)},
        {"Targa (*.tga)|*.tga", std::string("Targa (*.tga)\0*.tga\0\0", 21)},
        {"A|a||ignored|x||", std::string("A\0a\0\0", 5)},
        {"", std::string("\0\0", 2)},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(QorConvertFilter(c.m_szFilter), c.m_sWant) << c.m_szFilter;
    EXPECT_EQ(QorConvertFilter(nullptr), "");
    // At most 1024 characters of the text are read.
    std::string huge(5000, 'x');
    // 1024 characters are read, then the two closing NULs are added: 1026.
    EXPECT_EQ(QorConvertFilter(huge.c_str()).size(), 1026u);
}

// Calls QorNextPathName with pos as the cursor until it returns false or sets pos to npos; the cap
// of ten ends a walk that would never stop.
std::vector<std::string> Walk(const std::string& buffer, bool multiple, bool explorer)
{
    std::vector<std::string> paths;
    size_t pos = 0;
    std::string path;
    while (pos != std::string::npos && paths.size() < 10) {
        if (!QorNextPathName(buffer.data(), buffer.size(), multiple, explorer, pos, path))
            break;
        paths.push_back(path);
    }
    return paths;
}

TEST(MultipleSelection, WalksEntries)
{
    struct SCase {
        const char* m_szName;
        std::string m_sBuffer;
        bool m_bMultiple;
        bool m_bExplorer;
        std::vector<std::string> m_vWant;
    };
    // In explorer form the folder comes first and each name follows it after a NUL; folder and
    // name are joined with a backslash unless the folder already ends in a separator, so
    // "/data/img" gives "/data/img\\a.tga" but "/" gives "/a.tga". Without explorer form the
    // entries are separated by blanks, and a buffer with no closing NULs ends at its size.
    const SCase cases[] = {
        {"three files", std::string("C:\\img\0a.tga\0b.tga\0c.tga\0\0", 27), true, true,
         {"C:\\img\\a.tga", "C:\\img\\b.tga", "C:\\img\\c.tga"}},
        {"one file", std::string("C:\\img\\a.tga\0\0", 14), true, true, {"C:\\img\\a.tga"}},
        {"single selection", std::string("C:\\img\\a.tga\0\0", 14), false, true, {"C:\\img\\a.tga"}},
        {"folder ends with a separator", std::string("C:\\\0a.tga\0b.tga\0\0", 17), true, true,
         {"C:\\a.tga", "C:\\b.tga"}},
        {"posix folder", std::string("/data/img\0a.tga\0\0", 17), true, true, {"/data/img\\a.tga"}},
        {"posix folder with slash", std::string("/\0a.tga\0\0", 9), true, true, {"/a.tga"}},
        {"blank-separated", std::string("C:\\img a.tga b.tga\0", 19), true, false, {"C:\\img\\a.tga", "C:\\img\\b.tga"}},
        // A buffer the dialog filled to its end without the closing NULs.
        {"unterminated", std::string("C:\\d\0a\0bb", 9), true, true, {"C:\\d\\a", "C:\\d\\bb"}},
        {"unterminated single", std::string("C:\\abc", 6), true, true, {"C:\\abc"}},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Walk(c.m_sBuffer, c.m_bMultiple, c.m_bExplorer), c.m_vWant) << c.m_szName;
    size_t pos = std::string::npos;
    std::string path = "kept";
    // A walk already at npos returns false and leaves path as it was.
    EXPECT_FALSE(QorNextPathName("x", 1, true, true, pos, path));
    EXPECT_EQ(path, "kept");
}

TEST(PathParts, WindowsAndPosixPaths)
{
    struct SCase {
        const char* m_szPath;
        const char* m_szDrive;
        const char* m_szFolder;
        const char* m_szTitle;
        const char* m_szExtension;
        const char* m_szFolderPart;
    };
    // The drive is a leading "X:", the folder runs up to and including the last '/' or '\\', and
    // the extension starts at the last dot after that folder, so "dir.d/file" has none;
    // QorUGetFolderPart ends at the last separator, which is why "D:file.ext" gives "" rather than
    // "D:".
    const SCase cases[] = {
        {"C:\\a\\b.tga", "C:", "\\a\\", "b", ".tga", "C:\\a\\"},
        {"/home/u/pic.v2.png", "", "/home/u/", "pic.v2", ".png", "/home/u/"},
        {"..\\Data/x", "", "..\\Data/", "x", "", "..\\Data/"},
        {"name", "", "", "name", "", ""},
        {"D:file.ext", "D:", "", "file", ".ext", ""},
        {"dir.d/file", "", "dir.d/", "file", "", "dir.d/"},
        {"", "", "", "", "", ""},
    };
    for (const SCase& c : cases) {
        SQorPathParts parts = QorSplitPath(c.m_szPath);
        EXPECT_EQ(parts.m_sDrive, c.m_szDrive) << c.m_szPath;
        EXPECT_EQ(parts.m_sFolder, c.m_szFolder) << c.m_szPath;
        EXPECT_EQ(parts.m_sTitle, c.m_szTitle) << c.m_szPath;
        EXPECT_EQ(parts.m_sExtension, c.m_szExtension) << c.m_szPath;
        EXPECT_EQ(QorUGetFolderPart(c.m_szPath), c.m_szFolderPart) << c.m_szPath;
    }
}

} // namespace
