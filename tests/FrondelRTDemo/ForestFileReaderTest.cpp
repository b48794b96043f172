// Forest files: the records of good lines, short lines keeping earlier
// values, every kind of read error with its line number, and no more bytes
// than the file held when it was opened.
#include "ForestFileReader.h"

#include "CommaLocale.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Reads the whole text; records until the end or the first error.
struct SReadResult {
    std::vector<SForestRecord> m_vRecords;
    bool m_bError = false;
    int m_nErrorLine = 0;
};

SReadResult ReadText(const CTestTempDir& dir, const std::string& text)
{
    const std::string path = dir.Write("forest.fdk", text);
    CForestFileReader reader;
    EXPECT_TRUE(reader.Open(path));
    SReadResult result;
    SForestRecord record;
    for (;;) {
        const CForestFileReader::EResult r = reader.ReadRecord(record);
        if (r == CForestFileReader::EndOfFile)
            break;
        if (r == CForestFileReader::ReadError) {
            result.m_bError = true;
            result.m_nErrorLine = reader.GetLine();
            EXPECT_FALSE(reader.GetErrorText().empty());
            break;
        }
        result.m_vRecords.push_back(record);
    }
    return result;
}

TEST(ForestFileReaderTest, ReadsRecordsAndSkipsBlankLines)
{
    CTestTempDir dir;
    const SReadResult r = ReadText(dir, "Oak.tree 12 30 5 10 20 112\n\n   \nPine.tree -3 1e2 0.5 -1.5 2 3   \n");
    ASSERT_FALSE(r.m_bError);
    ASSERT_EQ(2u, r.m_vRecords.size());
    const SForestRecord& oak = r.m_vRecords[0];
    EXPECT_EQ("Oak.tree", oak.m_sName);
    EXPECT_EQ(12, oak.m_nSeed);
    EXPECT_EQ(30.0f, oak.m_fSize);
    EXPECT_EQ(5.0f, oak.m_fVariance);
    EXPECT_EQ(10.0f, oak.m_fX);
    EXPECT_EQ(20.0f, oak.m_fY);
    EXPECT_EQ(112.0f, oak.m_fZ);
    EXPECT_EQ(-3, r.m_vRecords[1].m_nSeed);
    EXPECT_EQ(100.0f, r.m_vRecords[1].m_fSize);
    EXPECT_EQ(-1.5f, r.m_vRecords[1].m_fX);
}

// Forest files are written with a decimal point; a host's decimal comma
// neither changes how they read nor lets a comma through.
TEST(ForestFileReaderTest, NumbersReadTheSameInACommaLocale)
{
    CTestTempDir dir;
    CCommaLocale comma;
    QOR_REQUIRE_COMMA_LOCALE(comma);
    const SReadResult r = ReadText(dir, "Oak.tree 12 30.5 0.25 10.75 -1.5 2e1\nPine.tree 3 30,5\n");
    ASSERT_EQ(1u, r.m_vRecords.size());
    const SForestRecord& oak = r.m_vRecords[0];
    EXPECT_EQ(30.5f, oak.m_fSize);
    EXPECT_EQ(0.25f, oak.m_fVariance);
    EXPECT_EQ(10.75f, oak.m_fX);
    EXPECT_EQ(-1.5f, oak.m_fY);
    EXPECT_EQ(20.0f, oak.m_fZ);
    EXPECT_TRUE(r.m_bError);
    EXPECT_EQ(2, r.m_nErrorLine);
}

TEST(ForestFileReaderTest, ShortLinesKeepEarlierValuesAndStartAtTheOrigin)
{
    CTestTempDir dir;
    // A lone first name: seed 0, no size override, at the origin.
    const SReadResult r = ReadText(dir, "Lone.tree\nOak.tree 12 30 5 10 20 112\nElm.tree 7\nLast.tree");
    ASSERT_FALSE(r.m_bError);
    ASSERT_EQ(4u, r.m_vRecords.size());
    EXPECT_EQ(0, r.m_vRecords[0].m_nSeed);
    EXPECT_EQ(-1.0f, r.m_vRecords[0].m_fSize);
    EXPECT_EQ(-1.0f, r.m_vRecords[0].m_fVariance);
    const SForestRecord& elm = r.m_vRecords[2];
    EXPECT_EQ(7, elm.m_nSeed);
    EXPECT_EQ(30.0f, elm.m_fSize);
    EXPECT_EQ(5.0f, elm.m_fVariance);
    EXPECT_EQ(0.0f, elm.m_fX);
    EXPECT_EQ(0.0f, elm.m_fY);
    EXPECT_EQ(0.0f, elm.m_fZ);
    const SForestRecord& last = r.m_vRecords[3];
    EXPECT_EQ("Last.tree", last.m_sName);
    EXPECT_EQ(7, last.m_nSeed);
    EXPECT_EQ(30.0f, last.m_fSize);
}

TEST(ForestFileReaderTest, EmptyFileHasNoRecordAndNoError)
{
    CTestTempDir dir;
    const SReadResult r = ReadText(dir, "");
    EXPECT_FALSE(r.m_bError);
    EXPECT_TRUE(r.m_vRecords.empty());
    const SReadResult blanks = ReadText(dir, "\n \n\t\n");
    EXPECT_FALSE(blanks.m_bError);
    EXPECT_TRUE(blanks.m_vRecords.empty());
}

TEST(ForestFileReaderTest, MissingFileDoesNotOpen)
{
    CTestTempDir dir;
    CForestFileReader reader;
    EXPECT_FALSE(reader.Open(dir / "absent.fdk"));
    SForestRecord record;
    EXPECT_EQ(CForestFileReader::EndOfFile, reader.ReadRecord(record));
}

struct SErrorCase {
    const char* m_pName;
    std::string m_sText;
    int m_nLine;
    size_t m_nRecordsBefore;
};

TEST(ForestFileReaderTest, ReadErrorsNameTheirLine)
{
    using namespace std::string_literals;
    const std::string good = "Oak.tree 1 30 5 10 20 112\n";
    const SErrorCase cases[] = {
        {"letter O in the seed", good + "Oak.tree 3O 30 5 1 2 3\n", 2, 1},
        {"trailing letters in a float", good + "\nOak.tree 3 12abc 5 1 2 3\n", 3, 1},
        {"nan", "Oak.tree 3 30 nan 1 2 3\n", 1, 0},
        {"infinity", good + good + "Oak.tree 3 30 5 inf 2 3\n", 3, 2},
        {"float overflow", "Oak.tree 3 30 5 1 2 1e39\n", 1, 0},
        {"seed out of int range", "Oak.tree 2147483648 30 5 1 2 3\n", 1, 0},
        {"fractional seed", "Oak.tree 2.5 30 5 1 2 3\n", 1, 0},
        {"name field where a number belongs", "Oak.tree 3\nPine.tree Elm.tree 1 2 3 4 5\n", 2, 1},
        {"eighth field", "Oak.tree 1 2 3 4 5 6 7\n", 1, 0},
        {"name of 256 characters", std::string(256, 'a') + " 1 2 3 4 5 6\n", 1, 0},
        {"over-long line", good + "Oak.tree 1 2 3 4 5 6" + std::string(5000, ' ') + "\n", 2, 1},
        // A NUL byte inside a number is not its end.
        {"NUL inside the seed", good + "Oak.tree 12\0junk 3.5\n"s, 2, 1},
        {"NUL inside a float", "Oak.tree 12 3.5\0x 5 1 2 3\n"s, 1, 0},
        {"NUL after a float", "Oak.tree 12 30 5 1 2 3\0\n"s, 1, 0},
    };
    CTestTempDir dir;
    for (const SErrorCase& c : cases) {
        SCOPED_TRACE(c.m_pName);
        const SReadResult r = ReadText(dir, c.m_sText);
        EXPECT_TRUE(r.m_bError);
        EXPECT_EQ(c.m_nLine, r.m_nErrorLine);
        EXPECT_EQ(c.m_nRecordsBefore, r.m_vRecords.size());
    }
    // 255 characters is still a name.
    const SReadResult longest = ReadText(dir, std::string(255, 'a') + " 1 2 3 4 5 6\n");
    EXPECT_FALSE(longest.m_bError);
    EXPECT_EQ(1u, longest.m_vRecords.size());
}

// The reader stops at the size the file had when it was opened: an endless
// input (a link to /dev/zero, which has no size) gives no record and no
// error instead of a read that never ends, and bytes added later are not read.
TEST(ForestFileReaderTest, ReadsOnlyTheSizeTheFileHadWhenOpened)
{
    CTestTempDir dir;
    const std::string endless = dir / "endless.fdk";
    ASSERT_EQ(0, ::symlink("/dev/zero", endless.c_str()));
    CForestFileReader reader;
    ASSERT_TRUE(reader.Open(endless));
    SForestRecord record;
    EXPECT_EQ(CForestFileReader::EndOfFile, reader.ReadRecord(record));
    EXPECT_EQ(0, reader.GetLine());

    const std::string path = dir.Write("growing.fdk", "Oak.tree 1 30 5 10 20 112\n");
    ASSERT_TRUE(reader.Open(path));
    std::FILE* more = std::fopen(path.c_str(), "a");
    ASSERT_NE(nullptr, more);
    std::fputs("Pine.tree 2 30 5 10 20 112\n", more);
    std::fclose(more);
    EXPECT_EQ(CForestFileReader::Record, reader.ReadRecord(record));
    EXPECT_EQ("Oak.tree", record.m_sName);
    EXPECT_EQ(CForestFileReader::EndOfFile, reader.ReadRecord(record));
}

TEST(ForestFileReaderTest, StripExtensionCutsAtTheLastDotAfterTheLastSlash)
{
    const struct {
        const char* m_pIn;
        const char* m_pOut;
    } cases[] = {
        {"oak.tree", "oak"},
        {"dir/oak", "dir/oak"},
        {"..\\x\\Oak.tree", "..\\x\\Oak"},
        {"a.b/oak", "a.b/oak"},
        {"oak.tar.gz", "oak.tar"},
        {"oak", "oak"},
        {"", ""},
        {".hidden", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.m_pOut, StripExtension(c.m_pIn)) << c.m_pIn;
}

} // namespace
