// Search folders: lookup order (current folder, the name as given, then each
// folder's index by bare name without regard to case), what gets indexed,
// folder list operations, and scans that meet symbolic-link loops.
#include "QorTexture.h"
#include "TestTempDir.h"
#include "TextureTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>

namespace {

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), ::tolower);
    return text;
}

class TexturePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetEngineState();
        m_Temp.MakeDir("cwd");
        m_Temp.Write("Data/Models/Sub/bark.tga", "x");
        m_Temp.Write("Data/Models/leaf.bw", "x");
        m_Temp.Write("Data/Models/Notes.txt", "x");
        m_Temp.Write("Data/Models/fake.tga/inner.tga", "x");
        m_Temp.Write("Data/Models/a_b.tga", "x");
        m_Temp.Write("Data/Models/ab.tga", "x");
        m_Temp.Write("Other/BARK.tga", "x");
        m_pFolder.reset(new CWorkingFolder(m_Temp / "cwd"));
        ASSERT_TRUE(m_pFolder->Changed());
    }
    void TearDown() override
    {
        m_pFolder.reset();
        ResetEngineState();
    }
    CTestTempDir m_Temp;
    std::unique_ptr<CWorkingFolder> m_pFolder;
};

} // namespace

TEST_F(TexturePaths, IndexFindsTheBareNameWithoutRegardToCase)
{
    CQorTexture::AppendPath("..\\Data\\Models\\");
    // The folder part is kept as passed, lower-cased, with "/" added.
    EXPECT_EQ(CQorTexture::Search("Textures\\Bark.TGA"), "..\\data\\models\\/sub/bark.tga");
    EXPECT_EQ(CQorTexture::Search("LEAF.BW"), "..\\data\\models\\/leaf.bw");
    // The index holds image types only; a folder named like an image is a file.
    EXPECT_EQ(CQorTexture::Search("Notes.txt"), "");
    EXPECT_EQ(CQorTexture::Search("fake.tga"), "..\\data\\models\\/fake.tga");
    EXPECT_EQ(CQorTexture::Search("inner.tga"), "");
    EXPECT_EQ(CQorTexture::Search(""), "");
    EXPECT_EQ(CQorTexture::Search("missing.tga"), "");
}

TEST_F(TexturePaths, CurrentFolderThenTheNameAsGivenComeFirst)
{
    CQorTexture::AppendPath(m_Temp / "Data/Models");
    // The name as given exists: it is returned unchanged.
    std::string given = m_Temp / "Other/BARK.tga";
    EXPECT_EQ(CQorTexture::Search(given), given);
    // A file of that bare name in the current folder wins over everything.
    m_Temp.Write("cwd/bark.tga", "x");
    EXPECT_EQ(CQorTexture::Search(given), "BARK.tga");
    EXPECT_EQ(CQorTexture::Search("Elsewhere/Bark.TGA"), "Bark.TGA") << "letter case kept";
}

TEST_F(TexturePaths, EarlierFoldersWinAndInsertingFirstGivesPrecedence)
{
    CQorTexture::AppendPath(m_Temp / "Data");
    CQorTexture::AppendPath(m_Temp / "Other");
    EXPECT_EQ(CQorTexture::Search("bark.tga"), Lower(m_Temp / "data/models/sub/bark.tga"));
    CQorTexture::InsertPath(m_Temp / "Other", 0);
    EXPECT_EQ(CQorTexture::Search("bark.tga"), Lower(m_Temp / "other/bark.tga"));
    ASSERT_EQ(CQorTexture::GetPathCount(), 3);
    EXPECT_EQ(CQorTexture::GetPath(0), m_Temp / "Other");
    EXPECT_EQ(CQorTexture::GetPath(1), m_Temp / "Data");

    CQorTexture::RemovePath(0);
    CQorTexture::RemovePath(1);
    ASSERT_EQ(CQorTexture::GetPaths(), std::vector<CQorFilename>{m_Temp / "Data"});
    EXPECT_EQ(CQorTexture::Search("bark.tga"), Lower(m_Temp / "data/models/sub/bark.tga"));

    // Positions outside the list change nothing and read as empty.
    CQorTexture::RemovePath(5);
    CQorTexture::RemovePath(-1);
    EXPECT_EQ(CQorTexture::GetPathCount(), 1);
    EXPECT_EQ(CQorTexture::GetPath(9), "");
    EXPECT_TRUE(CQorTexture::GetFilesInPath(-2).empty());

    CQorTexture::ClearPaths();
    EXPECT_EQ(CQorTexture::GetPathCount(), 0);
    EXPECT_EQ(CQorTexture::Search("bark.tga"), "");
}

TEST_F(TexturePaths, IndexesAreSortedLowerCasedAndNeverRefreshed)
{
    CQorTexture::AppendPath(m_Temp / "Data/Models");
    std::string lower = Lower(m_Temp / "Data/Models");
    std::vector<CQorFilename> expected = {lower + "/a_b.tga", lower + "/ab.tga", lower + "/sub/bark.tga",
                                          lower + "/fake.tga", lower + "/leaf.bw"};
    EXPECT_EQ(CQorTexture::GetFilesInPath(0), expected);

    // A file made after the folder was added is found only by a new scan.
    m_Temp.Write("Data/Models/late.png", "x");
    EXPECT_EQ(CQorTexture::Search("late.png"), "");
    CQorTexture::AppendPath(m_Temp / "Data/Models");
    EXPECT_EQ(CQorTexture::Search("late.png"), lower + "/late.png");

    // A folder that does not exist still takes its place, with an empty index.
    CQorTexture::InsertPath(m_Temp / "nothing here", 1);
    EXPECT_EQ(CQorTexture::GetPathCount(), 3);
    EXPECT_TRUE(CQorTexture::GetFilesInPath(1).empty());
}

TEST_F(TexturePaths, SymbolicLinkLoopsAreNotFollowed)
{
    m_Temp.Write("Loop/deep/x.tga", "x");
    ASSERT_EQ(symlink((m_Temp / "Loop").c_str(), (m_Temp / "Loop/deep/back").c_str()), 0);
    ASSERT_EQ(symlink((m_Temp / "Loop/deep").c_str(), (m_Temp / "Loop/deep/self").c_str()), 0);
    // A link to a folder outside the loop is still followed.
    ASSERT_EQ(symlink((m_Temp / "Other").c_str(), (m_Temp / "Loop/other").c_str()), 0);
    CQorTexture::AppendPath(m_Temp / "Loop");
    std::vector<CQorFilename> files = CQorTexture::GetFilesInPath(0);
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].GetBareName(), "bark.tga");
    EXPECT_EQ(files[1].GetBareName(), "x.tga");
}

TEST(TextureTypes, ThirteenImageTypesWithoutRegardToCase)
{
    for (const char* type : {"tga", "dds", "jpg", "png", "gif", "rgb", "sgi", "pxk", "pcx", "ppm", "bw", "tif", "bmp",
                             "TGA", "Bw", "JPG"})
        EXPECT_TRUE(CQorTexture::IsTypeSupported(type)) << type;
    for (const char* type : {"txt", "jpeg", "tiff", "", "tg", "tgaa", ".tga"})
        EXPECT_FALSE(CQorTexture::IsTypeSupported(type)) << type;
}
