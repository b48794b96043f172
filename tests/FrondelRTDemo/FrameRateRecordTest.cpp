// The frame-rate record: its bound, its file and where the file goes.
#include "FrameRateRecord.h"

#include "CommaLocale.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Reads the whole file into one string so the written record can be compared exactly.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path.c_str());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FrameRateRecordTest, KeepsTheNewestPairsUpToItsCap)
{
    // The default cap is 2 to the 20th pairs.
    EXPECT_EQ(size_t(1) << 20, CFrameRateRecord().GetCap());
    CFrameRateRecord record(3);
    // Five pairs under a cap of 3 drop the two oldest, leaving times 2 to 4; the newest has rate
    // 40.
    for (int i = 0; i < 5; ++i)
        record.Add(static_cast<float>(i), 10.0f * static_cast<float>(i));
    ASSERT_EQ(3u, record.GetSize());
    EXPECT_EQ(2.0f, record.GetPairs().front().first);
    EXPECT_EQ(40.0f, record.GetPairs().back().second);
    // Lowering the cap trims the pairs already held at once, keeping only the newest, time 4.
    record.SetCap(1);
    ASSERT_EQ(1u, record.GetSize());
    EXPECT_EQ(4.0f, record.GetPairs().front().first);
}

TEST(FrameRateRecordTest, WritesHeaderAndOneLineAFrameEachTime)
{
    CTestTempDir dir;
    CFrameRateRecord record;
    record.Add(0.5f, 30.0f);
    record.Add(1.25f, 29.5f);
    const std::string path = dir / "FrondelRecord.txt";
    ASSERT_TRUE(record.Write(path));
    // The format is a tab-separated header, then one time and rate per line, with no trailing
    // zeros (30, not 30.0).
    EXPECT_EQ("Time\tRate\n0.5\t30\n1.25\t29.5\n", ReadAll(path));
    // The record is never cleared: the next write holds both paths.
    record.Add(0.1f, 31.0f);
    // Each write replaces the file with the whole record so far.
    ASSERT_TRUE(record.Write(path));
    EXPECT_EQ("Time\tRate\n0.5\t30\n1.25\t29.5\n0.1\t31\n", ReadAll(path));
    // A folder that does not exist is not created; Write reports false.
    EXPECT_FALSE(record.Write(dir / "missing-folder/record.txt"));
}

// Scripts read the record: a host's locale adds no decimal comma and no
// thousands separator.
TEST(FrameRateRecordTest, WritesDecimalPointsInACommaLocale)
{
    CTestTempDir dir;
    CFrameRateRecord record;
    record.Add(1234.5f, 12.25f);
    const std::string path = dir / "FrondelRecord.txt";
    // The comma locale is set only after Add, so it can affect nothing but Write.
    CCommaLocale comma;
    QOR_REQUIRE_COMMA_LOCALE(comma);
    ASSERT_TRUE(record.Write(path));
    EXPECT_EQ("Time\tRate\n1234.5\t12.25\n", ReadAll(path));
}

TEST(FrameRateRecordTest, FolderFromTheEnvironmentElseTheTemporaryFolder)
{
    // The getenv results are copied into strings because later setenv calls may invalidate the
    // pointers getenv returned.
    const char* savedRecord = std::getenv("QOR_DEMO_RECORD_DIR");
    const std::string keptRecord = savedRecord != nullptr ? savedRecord : "";
    const char* savedTmp = std::getenv("TMPDIR");
    const std::string keptTmp = savedTmp != nullptr ? savedTmp : "";

    setenv("QOR_DEMO_RECORD_DIR", "/some/where", 1);
    // The record folder from the environment comes first; the file name is always
    // FrondelRecord.txt.
    EXPECT_EQ("/some/where/FrondelRecord.txt", CFrameRateRecord::DefaultPath());
    unsetenv("QOR_DEMO_RECORD_DIR");
    setenv("TMPDIR", "/scratch", 1);
    // With no record folder set, TMPDIR is used.
    EXPECT_EQ("/scratch/FrondelRecord.txt", CFrameRateRecord::DefaultPath());

    // A variable that was set before the test is restored; TMPDIR is also removed when it was
    // absent.
    if (savedRecord != nullptr)
        setenv("QOR_DEMO_RECORD_DIR", keptRecord.c_str(), 1);
    if (savedTmp != nullptr)
        setenv("TMPDIR", keptTmp.c_str(), 1);
    else
        unsetenv("TMPDIR");
}

} // namespace
