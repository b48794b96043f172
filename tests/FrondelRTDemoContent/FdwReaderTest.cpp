// FDW billboard files: records of 16 bytes, the two short-read errors with
// the failing record's number, unreadable coordinates skipped, no more bytes
// than the file held when it was opened.
#include "FdwReader.h"

#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <unistd.h>

namespace {

std::string Record(float x, float y, float z, int32_t type)
{
    unsigned char bytes[16];
    const float coords[3] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &coords[i], 4);
        for (int k = 0; k < 4; ++k)
            bytes[i * 4 + k] = static_cast<unsigned char>(bits >> (8 * k));
    }
    for (int k = 0; k < 4; ++k)
        bytes[12 + k] = static_cast<unsigned char>(static_cast<uint32_t>(type) >> (8 * k));
    return std::string(reinterpret_cast<const char*>(bytes), 16);
}

struct SRead {
    CFdwReader::EResult result;
    std::string out;
};

SRead ReadCaptured(CFdwReader& reader, const std::string& path)
{
    testing::internal::CaptureStdout();
    CFdwReader::EResult result = reader.Read(path);
    return {result, testing::internal::GetCapturedStdout()};
}

TEST(FdwReaderTest, RecordsInFileOrder)
{
    CTestTempDir dir;
    const std::string path =
        dir.Write("billboards.fdw", Record(1.5f, -2.0f, 3.0f, 0) + Record(-9000.0f, 12430.0f, -54.0f, 3));
    CFdwReader reader;
    SRead read = ReadCaptured(reader, path);
    ASSERT_EQ(read.result, CFdwReader::Loaded);
    EXPECT_EQ(read.out, "");
    ASSERT_EQ(reader.GetRecords().size(), 2u);
    EXPECT_EQ(reader.GetRecordCount(), 2);
    const SFdwRecord& second = reader.GetRecords()[1];
    EXPECT_EQ(second.m_nNumber, 2);
    EXPECT_EQ(second.m_fX, -9000.0f);
    EXPECT_EQ(second.m_fY, 12430.0f);
    EXPECT_EQ(second.m_fZ, -54.0f);
    EXPECT_EQ(second.m_nType, 3);
    EXPECT_EQ(reader.GetErrorText(), "");
}

TEST(FdwReaderTest, ShortRecordsAreReadErrorsOfTheirNumber)
{
    CTestTempDir dir;
    const std::string one = Record(1, 2, 3, 1);
    struct {
        const char* what;
        std::string bytes;
        int number;
        const char* text;
    } cases[] = {
        {"20 bytes", one + one.substr(0, 4), 2, "ERROR: Failed to read coords\n"},
        {"28 bytes", one + one.substr(0, 12), 2, "ERROR: Failed to read index\n"},
        {"11 bytes", one.substr(0, 11), 1, "ERROR: Failed to read coords\n"},
        {"15 bytes", one.substr(0, 15), 1, "ERROR: Failed to read index\n"},
        {"49 bytes", one + one + one + "x", 4, "ERROR: Failed to read coords\n"},
    };
    for (const auto& c : cases) {
        CFdwReader reader;
        SRead read = ReadCaptured(reader, dir.Write("bad.fdw", c.bytes));
        EXPECT_EQ(read.result, CFdwReader::ReadError) << c.what;
        EXPECT_EQ(read.out, c.text) << c.what;
        EXPECT_EQ(reader.GetErrorText(), c.text) << c.what;
        EXPECT_EQ(reader.GetRecordCount(), c.number) << c.what;
        EXPECT_EQ(reader.GetMessageBoxText(), "FDW Load Error: (" + std::to_string(c.number) + ") " + c.text);
    }
}

TEST(FdwReaderTest, EmptyAndMissingFiles)
{
    CTestTempDir dir;
    CFdwReader reader;
    SRead empty = ReadCaptured(reader, dir.Write("empty.fdw", ""));
    EXPECT_EQ(empty.result, CFdwReader::Loaded);
    EXPECT_EQ(reader.GetRecordCount(), 0);

    const std::string name = dir.Path() + "\\Data\\billboards.fdw";
    SRead missing = ReadCaptured(reader, name);
    EXPECT_EQ(missing.result, CFdwReader::OpenFailed);
    EXPECT_EQ(missing.out, "Failed to open: " + name + "\n");
    EXPECT_TRUE(reader.GetRecords().empty());
}

// Records are read up to the size the file had when it was opened: an
// endless input (a link to /dev/zero, which has no size) holds none, and a
// record added later is not read.
TEST(FdwReaderTest, ReadsOnlyTheSizeTheFileHadWhenOpened)
{
    CTestTempDir dir;
    const std::string endless = dir / "endless.fdw";
    ASSERT_EQ(0, ::symlink("/dev/zero", endless.c_str()));
    CFdwReader reader;
    SRead read = ReadCaptured(reader, endless);
    EXPECT_EQ(read.result, CFdwReader::Loaded);
    EXPECT_EQ(reader.GetRecordCount(), 0);
    EXPECT_TRUE(reader.GetRecords().empty());
}

// Windows paths find the file whatever the case of their components.
TEST(FdwReaderTest, PathsGoThroughTheResolver)
{
    CTestTempDir dir;
    dir.Write("Data/UnderBrush/lots_of_brush.fdw", Record(1, 2, 3, 0));
    CFdwReader reader;
    SRead read = ReadCaptured(reader, dir.Path() + "\\data\\underbrush\\LOTS_OF_BRUSH.fdw");
    EXPECT_EQ(read.result, CFdwReader::Loaded);
    EXPECT_EQ(reader.GetRecords().size(), 1u);
}

// A coordinate that is no finite number skips its record; the numbering of
// the following records (which the underbrush's choice depends on) stays.
TEST(FdwReaderTest, NonFiniteCoordinatesSkipTheirRecord)
{
    CTestTempDir dir;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::string bytes = Record(1, 1, 1, 0) + Record(nan, 0, 0, 0) + Record(0, inf, 0, 1) +
                              Record(0, 0, -inf, 2) + Record(5, 5, 5, 7);
    CFdwReader reader;
    SRead read = ReadCaptured(reader, dir.Write("a.fdw", bytes));
    ASSERT_EQ(read.result, CFdwReader::Loaded);
    EXPECT_EQ(reader.GetRecordCount(), 5);
    ASSERT_EQ(reader.GetRecords().size(), 2u);
    EXPECT_EQ(reader.GetRecords()[1].m_nNumber, 5);
    // A type outside 0..3 is kept as it is; drawing decides.
    EXPECT_EQ(reader.GetRecords()[1].m_nType, 7);
}

} // namespace
