// SGI codec: run-length packets, round trips through the writer, fixtures
// read through the file routines, and malformed files.
#include <gtest/gtest.h>

#include "ImageTestSupport.h"
#include "SGIFixtures.h"
#include "SGIImage.h"
#include "SGIImageFile.h"
#include "SGIWriter.h"
#include "TestTempDir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Returns the writer's packets for one row of one-byte samples, including the closing zero.
Bytes Encode(const Bytes& row)
{
    Bytes packets;
    CSGIWriter::EncodeRow(row.data(), row.size(), packets);
    return packets;
}

// A count byte with the high bit set starts a literal packet of that many samples. Without the
// high bit it is a run of one repeated sample, and 0 ends the row. A sample left alone after a
// literal, such as D, is written as a run of one.
TEST(SGIRunLength, PacketsOfTheWriter)
{
    const uint8_t A = 10, B = 20, C = 30, D = 40;
    struct {
        const char* what;
        Bytes row, packets;
    } cases[] = {
        {"all different", {A, B, C, D}, {0x82, A, B, 0x01, C, 0x01, D, 0x00}},
        {"run then single", {A, A, A, B}, {0x03, A, 0x01, B, 0x00}},
        {"one sample", {A}, {0x01, A, 0x00}},
        {"two equal", {A, A}, {0x02, A, 0x00}},
        {"literal before run", {A, B, C, C, C, D}, {0x82, A, B, 0x03, C, 0x01, D, 0x00}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Encode(c.row), c.packets) << c.what;
}

// Packet counts stop at 126, so 130 equal samples become runs of 126 and 4.
TEST(SGIRunLength, LongStretchesSplitAt126)
{
    Bytes run(130, 7);
    EXPECT_EQ(Encode(run), (Bytes{126, 7, 4, 7, 0}));

    Bytes distinct(130);
    for (size_t i = 0; i < distinct.size(); ++i)
        distinct[i] = uint8_t(i);
    Bytes packets = Encode(distinct);
    // 128 literals (126 + 2), then the last two samples as runs of one.
    ASSERT_EQ(packets.size(), 1 + 126 + 1 + 2 + 2 + 2 + 1u);
    EXPECT_EQ(packets[0], 0x80 | 126);
    EXPECT_EQ(packets[127], 0x82);
    EXPECT_EQ(Bytes(packets.end() - 5, packets.end()), (Bytes{1, 128, 1, 129, 0}));

    // Every encoding expands back to its row.
    for (const Bytes* row : {&run, &distinct}) {
        Bytes p = Encode(*row);
        std::vector<uint16_t> out(row->size());
        // rle_expand returns the number of samples written. Here it is called with one byte a
        // sample, false as the fourth argument, and room for exactly the row.
        ASSERT_EQ(rle_expand(p.data(), p.size(), 1, false, out.data(), out.size()), int(row->size()));
        EXPECT_EQ(Bytes(out.begin(), out.end()), *row);
    }
}

// Returns an empty string when the file cannot be opened.
std::string ReadBytes(const std::string& path)
{
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof(buffer), f)) > 0)
            bytes.append(buffer, n);
        std::fclose(f);
    }
    return bytes;
}

// Reads count bytes most significant first; for example, 01 DA at offset 0 gives 474.
uint32_t BigEndian(const std::string& bytes, size_t at, int count)
{
    uint32_t v = 0;
    for (int k = 0; k < count; ++k)
        v = (v << 8) | uint8_t(bytes[at + size_t(k)]);
    return v;
}

TEST(SGIWriter, RoundTripsEveryDepth)
{
    CTestTempDir dir;
    for (int depth = 1; depth <= 4; ++depth) {
        std::vector<unsigned char> pixels = PatternPixels(size_t(5 * 3 * depth));
        CSGIImage image;
        image.SetData(5, 3, depth, CopyPixels(pixels));
        std::string path = dir / ("round" + std::to_string(depth) + ".sgi");
        ASSERT_TRUE(image.Save(path));

        std::string file = ReadBytes(path);
        ASSERT_GE(file.size(), 512u);
        EXPECT_EQ(BigEndian(file, 0, 2), 474u);
        EXPECT_EQ(file[2], 1) << "run-length";
        EXPECT_EQ(file[3], 1) << "one byte a channel";
        // Dimension is 3 whatever the depth, including the one-channel case.
        EXPECT_EQ(BigEndian(file, 4, 2), 3u) << "dimension 3 even for one channel";
        EXPECT_EQ(BigEndian(file, 6, 2), 5u);
        EXPECT_EQ(BigEndian(file, 8, 2), 3u);
        EXPECT_EQ(BigEndian(file, 10, 2), uint32_t(depth));
        EXPECT_EQ(BigEndian(file, 16, 4), 255u);

        CSGIImage back;
        ASSERT_TRUE(back.Read(path)) << back.GetErrorText();
        EXPECT_EQ(back.GetWidth(), 5u);
        EXPECT_EQ(back.GetHeight(), 3u);
        EXPECT_EQ(back.GetDepth(), uint32_t(depth));
        EXPECT_EQ(back.GetFilename(), path);
        // The pixels read back match the saved ones byte for byte, in the same row order.
        EXPECT_EQ(std::vector<unsigned char>(back.GetData(0), back.GetData(0) + pixels.size()), pixels);
    }
}

TEST(SGIWriter, EqualRowsShareTheirData)
{
    CTestTempDir dir;
    // 3 x 4, two channels, every sample 9: one stored row serves all eight.
    CSGIImage image;
    image.SetData(3, 4, 2, CopyPixels(std::vector<unsigned char>(3 * 4 * 2, 9)));
    std::string path = dir / "flat.rgb";
    ASSERT_TRUE(image.Save(path));
    std::string file = ReadBytes(path);
    // The file has one start and one length table entry for each row of each channel: 8 rows here,
    // so data begins at 512 + 64 = 576.
    const size_t entries = 4 * 2, dataStart = 512 + entries * 8;
    ASSERT_EQ(file.size(), dataStart + 3) << "one row: 0x03 9 0x00";
    for (size_t i = 0; i < entries; ++i) {
        // All eight start entries point at the single stored row, and each length is its 3 bytes.
        EXPECT_EQ(BigEndian(file, 512 + i * 4, 4), dataStart) << "start " << i;
        EXPECT_EQ(BigEndian(file, 512 + (entries + i) * 4, 4), 3u) << "length " << i;
    }
}

// Open takes width, height and depth; PutRow takes the row, then y, then z. A row put twice, y = 2
// of height 2 and z = 1 of depth 1 are each refused with -1.
TEST(SGIWriter, RefusesRowsPutTwiceAndBadSizes)
{
    CTestTempDir dir;
    FILE* stream = std::fopen((dir / "w.sgi").c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    std::unique_ptr<CSGIWriter> writer(CSGIWriter::Open(stream, 2, 2, 1));
    ASSERT_TRUE(writer);
    const uint16_t row[2] = {1, 2};
    EXPECT_EQ(writer->PutRow(row, 0, 0), 0);
    EXPECT_EQ(writer->PutRow(row, 0, 0), -1);
    EXPECT_EQ(writer->PutRow(row, 2, 0), -1);
    EXPECT_EQ(writer->PutRow(row, 0, 1), -1);
    EXPECT_EQ(writer->Close(), 0);

    FILE* other = std::fopen((dir / "v.sgi").c_str(), "wb");
    // A zero or negative size, a zero depth, and a width of 70000, past what the two-byte header
    // field holds, each make Open return null.
    for (auto sizes : {std::array<int, 3>{0, 1, 1}, {1, -1, 1}, {1, 1, 0}, {70000, 1, 1}})
        EXPECT_EQ(CSGIWriter::Open(other, sizes[0], sizes[1], sizes[2]), nullptr);
    std::fclose(other);
}

// The two failures give different texts: an unopenable path gives "open", and an image with no
// data gives "create".
TEST(SGIWriter, SaveFailures)
{
    CTestTempDir dir;
    CSGIImage image;
    image.SetData(2, 2, 3, CopyPixels(PatternPixels(12)));
    std::string path = dir / "missing/x.sgi";
    EXPECT_FALSE(image.Save(path));
    EXPECT_EQ(image.GetErrorText(), "Could not open file [" + path + "]");

    CSGIImage empty;
    path = dir / "empty.sgi";
    EXPECT_FALSE(empty.Save(path));
    EXPECT_EQ(empty.GetErrorText(), "Could not create file [" + path + "]");
}

// Pixels the pattern fixture decodes to: low byte of each sample, interleaved.
std::vector<unsigned char> PatternImage(const SSgiFixture& f)
{
    // Turns the planar fixture (channel, row, column) into interleaved pixels, keeping only each
    // sample's low byte, so offsets such as 0x1200 drop out.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < f.ySize; ++y)
        for (int x = 0; x < f.xSize; ++x)
            for (int z = 0; z < f.zSize; ++z)
                pixels.push_back(uint8_t(f.samples[(size_t(z) * f.ySize + y) * f.xSize + x]));
    return pixels;
}

TEST(SGIReader, ReadsBigEndianFixtures)
{
    CTestTempDir dir;
    struct {
        const char* what;
        bool rle;
        int bytesPerChannel, depth;
        uint16_t offset;
    } cases[] = {
        {"verbatim rgb", false, 1, 3, 0},
        {"run-length rgba", true, 1, 4, 0},
        {"verbatim grey", false, 1, 1, 0},
        {"two-byte verbatim", false, 2, 2, 0x1200},   // low bytes kept
        {"two-byte run-length", true, 2, 3, 0x3400},
    };
    for (const auto& c : cases) {
        // A width of 200 is more than the fixture's 127-sample literal packets, so each run-length
        // row spans two packets.
        SSgiFixture f = MakeSgiPattern(200, 3, c.depth, c.offset); // rows longer than one packet
        f.rle = c.rle;
        f.bytesPerChannel = c.bytesPerChannel;
        std::string path = dir.Write(std::string(c.what) + ".sgi", MakeSgiFile(f));
        CSGIImage image;
        ASSERT_TRUE(image.Read(path)) << c.what << ": " << image.GetErrorText();
        EXPECT_EQ(image.GetDepth(), uint32_t(c.depth)) << c.what;
        std::vector<unsigned char> expected = PatternImage(f);
        EXPECT_EQ(std::vector<unsigned char>(image.GetData(0), image.GetData(0) + expected.size()), expected)
            << c.what;
    }
}

TEST(SGIReader, LittleEndianFilesOnlyThroughTheRoutines)
{
    CTestTempDir dir;
    for (bool rle : {false, true}) {
        SSgiFixture f = MakeSgiPattern(4, 2, 3, 0x0100);
        f.littleEndian = true;
        f.rle = rle;
        f.bytesPerChannel = 2;
        std::string path = dir.Write(rle ? "le-rle.sgi" : "le.sgi", MakeSgiFile(f));

        CSGIImage image;
        // CSGIImage::Read refuses little-endian files, but iopen and getrow still read them.
        EXPECT_FALSE(image.Read(path));
        EXPECT_EQ(image.GetErrorText(), "File is not a valid SGI image.");

        SSGIImageFile* file = iopen(path.c_str(), "r");
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->m_bLittleEndianFile);
        EXPECT_EQ(file->m_nXSize, 4);
        EXPECT_EQ(file->m_nZSize, 3);
        uint16_t row[4];
        // Row y = 1 of channel z = 2: 0x0100 + x + 3 + 100. All 16 bits come back, not just the
        // low byte.
        ASSERT_EQ(getrow(file, row, 1, 2), 4);
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(row[x], 0x0100 + x + 3 + 100) << "full 16-bit sample, x " << x;
        EXPECT_EQ(iclose(file), 0);
    }
}

TEST(SGIReader, RoutineMessagesForBadRequests)
{
    CTestTempDir dir;
    SSgiFixture f = MakeSgiPattern(2, 2, 1);
    std::string path = dir.Write("small.sgi", MakeSgiFile(f));
    testing::internal::CaptureStderr();
    // "r+" fails at once with the first stderr message.
    EXPECT_EQ(iopen(path.c_str(), "r+"), nullptr);
    SSGIImageFile* file = iopen(path.c_str(), "r");
    ASSERT_NE(file, nullptr);
    uint16_t row[2];
    // Row 2 is past a height of 2, which gives the seek message.
    EXPECT_EQ(getrow(file, row, 2, 0), -1);
    Bytes packets = {0x05, 1, 0};
    uint16_t out[4];
    // A run of 5 into room for 4 fails without a message; only bad bytes a sample prints one.
    EXPECT_EQ(rle_expand(packets.data(), packets.size(), 1, false, out, 4), -1) << "run past the row";
    EXPECT_EQ(rle_expand(packets.data(), packets.size(), 3, false, out, 4), -1);
    iclose(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "iopen: read/write mode not supported\n"
                                                      "img_seek: row number out of range\n"
                                                      "rle_expand: bad bpp:\n");
}

// A valid 4 x 2 x 1 run-length file to damage.
std::string GoodRleFile()
{
    // With 2 rows, the start entries are at 512 and 516, the lengths at 520 and 524, and the row
    // data follows at 528.
    SSgiFixture f = MakeSgiPattern(4, 2, 1);
    f.rle = true;
    return MakeSgiFile(f);
}

void PutBE(std::string& s, size_t at, uint32_t v, int bytes)
{
    SgiPut(s, at, v, bytes, false);
}

// The 129-byte fuzz finding kept in the corpus: storage byte 2.
std::string UnknownStorageFile()
{
    // The first 129 bytes of a valid header, with storage byte 2 (neither 0 nor 1) and large
    // declared sizes.
    std::string bytes = MakeSgiFile(MakeSgiPattern(1, 1, 1)).substr(0, 129);
    bytes[2] = 2;
    PutBE(bytes, 6, 16480, 2);
    PutBE(bytes, 8, 32804, 2);
    return bytes;
}

TEST(SGIReader, UnknownStorageIsRefusedByTheRoutines)
{
    CTestTempDir dir;
    std::string path = dir.Write("storage.sgi", UnknownStorageFile());
    testing::internal::CaptureStderr();
    EXPECT_EQ(iopen(path.c_str(), "r"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "iopen: weird image type\n");
}

TEST(SGIReader, MalformedFilesAreRefused)
{
    CTestTempDir dir;
    // 520 bytes ends inside the tables, which need 528.
    std::string truncatedTables = GoodRleFile().substr(0, 520);
    std::string wrongMagic = GoodRleFile();
    wrongMagic[1] = char(0xDB);
    std::string huge = GoodRleFile();
    // 65535 x 65535 x 1 declares tables of 524 280 bytes past the header, which the file does not
    // hold.
    PutBE(huge, 6, 65535, 2);
    PutBE(huge, 8, 65535, 2);
    PutBE(huge, 10, 1, 2);
    std::string manyChannels = MakeSgiFile(MakeSgiPattern(2, 2, 5));
    SSgiFixture verbatim = MakeSgiPattern(8, 8, 3);
    std::string shortData = MakeSgiFile(verbatim);
    // The verbatim data is 8 * 8 * 3 = 192 bytes, and one is removed.
    shortData.resize(shortData.size() - 1);
    std::string zeroWidth = MakeSgiFile(verbatim);
    PutBE(zeroWidth, 6, 0, 2);
    // Found by fuzzing: a storage byte that is neither verbatim nor run-length
    // on a header declaring 16480 x 32804 x 1 once cost half a gigabyte.
    std::string unknownStorage = UnknownStorageFile();

    struct {
        const char* name;
        std::string bytes;
        std::string status;
    } cases[] = {
        {"empty.sgi", "", "File is not a valid SGI image."},
        {"magic.sgi", wrongMagic, "File is not a valid SGI image."},
        {"header.sgi", GoodRleFile().substr(0, 60), "Could not open file [%s]"},
        {"tables.sgi", truncatedTables, "Could not open file [%s]"},
        {"data.sgi", shortData, "Could not open file [%s]"},
        {"huge.sgi", huge, "Could not open file [%s]"}, // its tables are not in the file
        {"channels.sgi", manyChannels, "Unknown image depth [5]"},
        {"zero.sgi", zeroWidth, "Image size out of range [0 x 8 x 3]"},
        {"storage.sgi", unknownStorage, "Could not open file [%s]"},
    };
    for (const auto& c : cases) {
        std::string path = dir.Write(c.name, c.bytes);
        // "%s" in an expected status is replaced by the file's path.
        std::string status = c.status;
        size_t slot = status.find("%s");
        if (slot != std::string::npos)
            status.replace(slot, 2, path);
        CSGIImage image;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(image.Read(path)) << c.name;
        // The routines' stderr is captured and dropped; only the status text is checked.
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(image.GetErrorText(), status) << c.name;
        // After any refusal the image holds no data.
        EXPECT_EQ(image.GetData(0), nullptr) << c.name;
    }
    CSGIImage missing;
    // A file that does not exist gets the same text as an empty one, not the "could not open"
    // text.
    EXPECT_FALSE(missing.Read(dir / "absent.sgi"));
    EXPECT_EQ(missing.GetErrorText(), "File is not a valid SGI image.");
}

TEST(SGIReader, LargeSizesWithinTheFileAreBoundedByTheLimit)
{
    // A run-length file whose tables fit but whose picture would need more
    // than the pixel limit: 65535 x 8192 x 4 bytes.
    SSgiFixture f;
    f.rle = true;
    f.xSize = 65535;
    f.ySize = 8192;
    f.zSize = 4;
    // The file only needs the header and tables: 512 + 8192 * 4 * 8 bytes. The pixels would need
    // 65535 * 8192 * 4 = 2 147 450 880 bytes, and that is refused.
    std::string bytes(512 + size_t(f.ySize) * f.zSize * 8, '\0');
    // The header comes from a fixture with no rows, so MakeSgiFile emits just the 512 header bytes
    // with run-length storage, one byte a channel and a maximum of 255. The sizes are set
    // afterwards.
    std::string header = MakeSgiFile(SSgiFixture{true, false, 1, 3, 1, 0, 0, {}}).substr(0, 512);
    bytes.replace(0, 512, header);
    PutBE(bytes, 6, uint32_t(f.xSize), 2);
    PutBE(bytes, 8, uint32_t(f.ySize), 2);
    PutBE(bytes, 10, uint32_t(f.zSize), 2);
    CTestTempDir dir;
    std::string path = dir.Write("wide.sgi", bytes);
    CSGIImage image;
    EXPECT_FALSE(image.Read(path));
    EXPECT_EQ(image.GetErrorText(), "Image size out of range [65535 x 8192 x 4]");
}

TEST(SGIReader, TheReadStopsAtTheFirstRowThatFails)
{
    CTestTempDir dir;
    // 512 is row 0's start entry. The length table starts at 512 + 2 * 4, so row 1's length entry
    // is at 524.
    const size_t startOfRow0 = 512, lengthOfRow1 = 512 + 2 * 4 + 4;
    std::string overrun = GoodRleFile();
    // The byte at row 0's start is its first packet count. 0x7F, with the high bit clear, asks for
    // a run of 127 in a row of 4.
    overrun[BigEndian(overrun, 512, 4)] = char(0x7F); // row 0: a run of 127, longer than the row
    std::string noSampleBytes = MakeSgiFile(MakeSgiPattern(4, 2, 1));
    // In a big-endian file, byte 3 is the bytes a sample.
    noSampleBytes[3] = 0; // no bytes a sample: the data check passes, the rows cannot be read
    struct {
        const char* what;
        std::string bytes;
        const char* messages;
    } cases[] = {
        {"start past the end", GoodRleFile(), "getrow: error on read of row\n"},
        {"length past the buffer", GoodRleFile(), "getrow: error on read of row\n"},
        {"run past the row", overrun, "getrow: error on read of row\n"},
        {"no bytes a sample", noSampleBytes, "getrow: weird bpp\n"},
    };
    // The patches are applied to the copies already placed in the case array.
    PutBE(cases[0].bytes, startOfRow0, 100000, 4);
    PutBE(cases[1].bytes, lengthOfRow1, 100000, 4);
    for (const auto& c : cases) {
        std::string path = dir.Write("damaged.sgi", c.bytes);
        CSGIImage image;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(image.Read(path)) << c.what;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.messages) << c.what << ": one message, then no more rows";
        // A row failure gives the "Could not read" text, unlike the "Could not open" text of
        // header and table failures.
        EXPECT_EQ(image.GetErrorText(), "Could not read file [" + path + "]") << c.what;
        EXPECT_EQ(image.GetData(0), nullptr) << c.what;
    }
}

} // namespace
