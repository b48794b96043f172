// Damaged Gm3 input: truncation at every offset, missing braces, bad counts,
// indices outside their tables, and damaged compressed headers and streams
// all fail as a clean -1 from the loader.
#include "Gm3ModelLoader.h"
#include "Gm3Writer.h"
#include "Gm3iModel.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <zlib.h>

namespace {

// One group with one strip of four vertices, so a good load counts 2 triangles; it also uses
// "same" for normals, a materials block and a numbered texture list.
std::string FullText()
{
    return "group {\n"
           " properties { lit 1 twosided 0 }\n"
           " mat a 0.1 0.2 0.3 1 d 0.5 0.6 0.7 1 e 0 0 0 1 sp 0 0 0 1 sh 10\n"
           " texture { file \"a.png\" edge_x clamp env replace scale 2 2 }\n"
           " coord_table { 0 0 0  1 0 0  0 1 0  1 1 0 }\n"
           " normal_table { 0 0 1 }\n"
           " texture_table { 0 0  1 0  0 1  1 1 }\n"
           " coords { 0 1 2 3 -1 }\n"
           " normals { same 0 }\n"
           " materials { x }\n"
           " texture 0 { 0 1 2 3 -1 }\n"
           "}\n";
}

TEST(Gm3MalformedTest, TruncatedTextFailsAtEveryOffset)
{
    const std::string text = FullText();
    // Cuts run up to but not including the final brace, so every prefix lacks at least the group's
    // close. Cut 0 is skipped because empty text reads as no groups and returns 0.
    const size_t end = text.rfind('}');
    for (size_t cut = 1; cut <= end; ++cut) {
        std::string prefix = text.substr(0, cut);
        CGm3ModelLoader loader;
        EXPECT_EQ(loader.LoadBuffer(prefix, true), -1) << "cut at " << cut << ": " << prefix;
    }
    std::string whole = text;
    CGm3ModelLoader loader;
    EXPECT_EQ(loader.LoadBuffer(whole, true), 0);
}

struct SBadText {
    const char* name;
    const char* text;
};

TEST(Gm3MalformedTest, BrokenStructureFailsCleanly)
{
    // Each text stops or breaks at a different point of the grammar; "huge coordinate index" is
    // beyond the range of int, and "same normal outside" points into an empty normal table.
    const SBadText cases[] = {
        {"table without close", "group { coord_table { 0 0 0 "},
        {"materials without close", "group { coord_table { 0 0 0 } normal_table { } coords { 0 } materials { a b c"},
        {"properties without close", "group { properties { lit 1 "},
        {"group without close", "group { coord_table { 0 0 0 } normal_table { } coords { 0 -1 }"},
        {"coords without close", "group { coord_table { 0 0 0 } normal_table { } coords { 0 0 0"},
        {"texture block without close", "group { texture { file \"a\" "},
        {"unterminated string", "group { texture { file \"a.png }\n}"},
        {"coordinate count not a multiple of three", "group { coord_table { 0 0 0 1 } normal_table { } coords { 0 } }"},
        {"texture count not a multiple of two",
         "group { coord_table { 0 0 0 } normal_table { } texture_table { 0 0 1 } coords { 0 } }"},
        {"coordinate index outside", "group { coord_table { 0 0 0 1 0 0 } normal_table { } coords { 0 1 2 -1 } }"},
        {"negative coordinate index", "group { coord_table { 0 0 0 } normal_table { } coords { -5 } }"},
        {"huge coordinate index", "group { coord_table { 0 0 0 } normal_table { } coords { 99999999999 } }"},
        {"normal index outside",
         "group { coord_table { 0 0 0 1 0 0 0 1 0 } normal_table { 0 0 1 } coords { 0 1 2 -1 } normals { 0 0 1 -1 } }"},
        {"same normal outside", "group { coord_table { 0 0 0 } normal_table { } coords { 0 -1 } normals { same 0 } }"},
        {"texture index without a table",
         "group { coord_table { 0 0 0 } normal_table { } coords { 0 -1 } texture { 0 -1 } }"},
        {"attribute list too short",
         "group { coord_table { 0 0 0 1 0 0 } normal_table { 0 0 1 } coords { 0 1 -1 } normals { 0 -1 } }"},
        {"attribute list too long",
         "group { coord_table { 0 0 0 } normal_table { 0 0 1 } coords { 0 -1 } normals { 0 -1 0 } }"},
        {"attribute value not a number",
         "group { coord_table { 0 0 0 } normal_table { 0 0 1 } coords { 0 -1 } normals { x -1 } }"},
        {"missing normal table", "group { coord_table { 0 0 0 } coords { 0 } }"},
        {"not a group", "mat a 1 1 1 1"},
        {"mat cut short", "group { mat a 1 1 1 1 d 1 1"},
        {"stray close", "}"},
    };
    for (const SBadText& c : cases) {
        std::string text = c.text;
        CGm3ModelLoader loader;
        EXPECT_EQ(loader.LoadBuffer(text, true), -1) << c.name;
        // Even with geometry kept, a failed load must leave no groups behind.
        EXPECT_TRUE(loader.GetGeometry().empty()) << c.name;
    }
}

// The first group is complete; the second points at entry 7 of a one-entry coordinate table.
TEST(Gm3MalformedTest, GroupsBeforeTheErrorStay)
{
    std::string text = "group { coord_table { 0 0 0 1 0 0 0 1 0 } normal_table { } coords { 0 1 2 -1 } }\n"
                       "group { coord_table { 0 0 0 } normal_table { } coords { 7 } }\n";
    CGm3iModel model;
    EXPECT_THROW(model.ReadBuffer(text), QorFileError);
    // ReadBuffer throws, yet the group read before the error stays in the model.
    EXPECT_EQ(model.m_vGroups.size(), 1u);
    EXPECT_TRUE(model.m_Extents.IsEmpty()); // not computed after a failure
}

struct SBadFile {
    const char* name;
    std::string bytes;
};

TEST(Gm3MalformedTest, DamagedCompressedFilesFailCleanly)
{
    const std::string text = FullText();
    // The compressed form is the mark '1', a four-byte little-endian text length, then a zlib
    // stream, so substr(5) is the bare stream.
    const std::string good = CGm3Writer::Compress(text);
    const std::string stream = good.substr(5);
    // "header of four bytes" is one byte short of the five-byte header. "length beyond the
    // stream's reach" asks for 2000 bytes per stream byte, above the 1032-to-1 bound ZlibVerdict
    // also applies. "length shorter than the text" leaves the stream too small a buffer, and byte
    // 20 lies inside the stream.
    const SBadFile cases[] = {
        {"header only the mark", "1"},
        {"header of four bytes", std::string("1\x10\x00\x00", 4)},
        {"length beyond any ceiling", CGm3Writer::CompressedHeader(0xFFFFFFFFu) + stream},
        {"length beyond the stream's reach", CGm3Writer::CompressedHeader(static_cast<uint32_t>(stream.size() * 2000)) + stream},
        {"length shorter than the text", CGm3Writer::CompressedHeader(static_cast<uint32_t>(text.size() / 2)) + stream},
        {"no stream", CGm3Writer::CompressedHeader(100)},
        {"not a zlib stream", CGm3Writer::CompressedHeader(100) + "this is not deflate data at all"},
        {"stream with a flipped byte", good.substr(0, 20) + static_cast<char>(good[20] ^ 0x55) + good.substr(21)},
    };
    CTestTempDir dir;
    for (const SBadFile& c : cases) {
        std::string path = dir.Write("bad.gm3", c.bytes);
        CGm3ModelLoader loader;
        EXPECT_EQ(loader.Load(path, true), -1) << c.name;
        // A failed load leaves no triangles counted either.
        EXPECT_EQ(loader.GetTriangleCount(), 0) << c.name;
    }
}

struct SVerdict {
    int result;    // of the load: 0 or -1
    int triangles; // of the model loaded
    // Equality and the printer below let EXPECT_EQ compare the loader's verdict with zlib's and
    // show both on a mismatch.
    bool operator==(const SVerdict& other) const { return result == other.result && triangles == other.triangles; }
};

std::ostream& operator<<(std::ostream& out, const SVerdict& verdict)
{
    return out << "{" << verdict.result << ", " << verdict.triangles << " triangles}";
}

// What the reader did when zlib's uncompress inflated the stream: the text
// is what uncompress gave for the stored length, up to its first NUL; a
// length of 0 read no stream at all. A stream uncompress refused failed.
SVerdict ZlibVerdict(const std::string& file)
{
    const SVerdict failed = {-1, 0};
    // Fewer than five bytes cannot hold both the mark and the length.
    if (file.size() < 5 || file[0] != '1')
        return failed;
    uint32_t length = 0;
    // Bytes 1 to 4 are little-endian, so bytes 0x10 0x00 0x00 0x00 give a length of 16.
    for (int k = 0; k < 4; ++k)
        length |= uint32_t(static_cast<unsigned char>(file[size_t(1 + k)])) << (8 * k);
    const std::string stream = file.substr(5);
    // The second bound allows 1032 output bytes per stream byte plus 64, so a 100-byte stream
    // allows a length of at most 103264.
    if (length > CGm3iModel::MaxCompressedText || length > stream.size() * 1032 + 64)
        return failed;
    // The buffer is exactly the stored length, so uncompress fails on a text that needs more, and
    // resize then trims a longer length to what was produced.
    std::string text(length, '\0');
    // A stored length of 0 never calls uncompress, so the text is empty whatever follows; it reads
    // as no groups, with result 0.
    if (length > 0) {
        uLongf textLength = length;
        if (uncompress(reinterpret_cast<Bytef*>(&text[0]), &textLength,
                       reinterpret_cast<const Bytef*>(stream.data()), uLong(stream.size())) != Z_OK)
            return failed;
        text.resize(textLength);
    }
    // The text ends at its first NUL, so bytes after one are never parsed.
    text.resize(std::strlen(text.c_str()));
    CGm3iModel model;
    // Any exception from reading counts as a failed load.
    try {
        model.ReadBuffer(text);
    } catch (const std::exception&) {
        return failed;
    }
    return SVerdict{0, model.CountTriangles()};
}

SVerdict LoadVerdict(const std::string& path)
{
    CGm3ModelLoader loader;
    // Geometry is not kept; only the result and the triangle count are compared.
    const int result = loader.Load(path, false);
    return SVerdict{result, loader.GetTriangleCount()};
}

std::string WithLength(uint32_t length, const std::string& stream)
{
    return CGm3Writer::CompressedHeader(length) + stream;
}

// zlib's own raw deflate settings or a preset dictionary, in a zlib wrapper.
std::string Deflate(const std::string& text, int level, int strategy, const std::string& dictionary = "")
{
    z_stream z;
    std::memset(&z, 0, sizeof z);
    // windowBits 15 and memLevel 8 give a standard zlib header and trailer; level 0 writes stored
    // blocks and Z_FIXED writes fixed codes. A set dictionary is marked in the header, so
    // uncompress, given none, refuses the stream. An empty string comes back if setup fails.
    if (deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy) != Z_OK)
        return std::string();
    if (!dictionary.empty())
        deflateSetDictionary(&z, reinterpret_cast<const Bytef*>(dictionary.data()), uInt(dictionary.size()));
    // The output is sized past deflateBound, so one Z_FINISH call completes the stream; total_out
    // then trims the buffer.
    std::string out(deflateBound(&z, uLong(text.size())) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// The compressed form is inflated by libdeflate: every stream below gets the
// verdict, and the model, that zlib's uncompress gave it.
TEST(Gm3MalformedTest, InflatingAcceptsWhatZlibAccepted)
{
    const std::string text = FullText();
    const uint32_t length = static_cast<uint32_t>(text.size());
    const std::string stream = CGm3Writer::Compress(text).substr(5);
    std::string badChecksum = stream;
    // The last byte belongs to the Adler-32 trailer.
    badChecksum.back() = static_cast<char>(badChecksum.back() ^ 0x01);
    std::string badHeaderCheck = stream;
    // The two header bytes, read as one number, must be a multiple of 31; flipping the lowest bit
    // of the second moves that number by one and breaks the check.
    badHeaderCheck[1] = static_cast<char>(badHeaderCheck[1] ^ 0x01);
    const SBadFile cases[] = {
        {"good", WithLength(length, stream)},
        {"stored blocks", WithLength(length, Deflate(text, 0, Z_DEFAULT_STRATEGY))},
        {"fixed codes", WithLength(length, Deflate(text, 6, Z_FIXED))},
        {"text longer than its NUL", WithLength(length + 6, CGm3Writer::Compress(text + std::string("\0junk", 6)).substr(5))},
        {"stored length above the text", WithLength(length + 1000, stream)},
        {"stored length one short", WithLength(length - 1, stream)},
        {"stored length 0", WithLength(0, stream)},
        {"stored length 0, no stream", WithLength(0, "")},
        {"trailing bytes", WithLength(length, stream + "trailing")},
        {"a second stream after the first", WithLength(length, stream + stream)},
        {"truncated by one", WithLength(length, stream.substr(0, stream.size() - 1))},
        {"checksum only", WithLength(length, stream.substr(0, 2) + stream.substr(stream.size() - 4))},
        {"bad checksum", WithLength(length, badChecksum)},
        {"bad header check", WithLength(length, badHeaderCheck)},
        {"preset dictionary", WithLength(length, Deflate(text, 6, Z_DEFAULT_STRATEGY, "group coords"))},
        {"window beyond 32 KiB", WithLength(length, std::string(1, '\x88') + stream.substr(1))},
        {"raw deflate without the wrapper", WithLength(length, stream.substr(2))},
        {"huge declared length", WithLength(0xFFFFFFF0u, stream)},
    };
    CTestTempDir dir;
    int models = 0;
    for (const SBadFile& c : cases) {
        const SVerdict verdict = LoadVerdict(dir.Write("case.gm3", c.bytes));
        EXPECT_EQ(verdict, ZlibVerdict(c.bytes)) << c.name;
        // Only cases that still give the full two-triangle model are counted.
        models += verdict.triangles == 2;
    }
    // The seven are good, stored blocks, fixed codes, text longer than its NUL, stored length
    // above the text, trailing bytes, and a second stream.
    EXPECT_EQ(models, 7) << "the good streams, with or without bytes after them";
}

// Every single-bit change of a small file: libdeflate and zlib agree on
// which of them still inflate.
TEST(Gm3MalformedTest, EveryFlippedBitGetsZlibsVerdict)
{
    const std::string good =
        CGm3Writer::Compress("group { coord_table { 0 0 0 1 0 0 0 1 0 } normal_table { } coords { 0 1 2 -1 } }");
    CTestTempDir dir;
    int accepted = 0;
    // Flips start at byte 5, so the mark and the stored length stay intact while every bit of
    // every stream byte is tried.
    for (size_t at = 5; at < good.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            std::string bytes = good;
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit));
            const SVerdict verdict = LoadVerdict(dir.Write("flip.gm3", bytes));
            // ASSERT stops at the first disagreement instead of reporting every later flip.
            ASSERT_EQ(verdict, ZlibVerdict(bytes)) << "byte " << at << " bit " << bit;
            accepted += verdict.result == 0;
        }
    // At least one flip must still load, so both outcomes are compared against zlib.
    EXPECT_GT(accepted, 0) << "some header bits do not matter to either";
}

TEST(Gm3MalformedTest, TruncatedCompressedFileFailsAtEveryOffset)
{
    const std::string good = CGm3Writer::Compress(FullText());
    CTestTempDir dir;
    // Every proper prefix fails: below 5 bytes the header is incomplete, at 5 the stream is empty
    // under a nonzero length, and beyond that the stream is cut short.
    for (size_t cut = 1; cut < good.size(); ++cut) {
        std::string path = dir.Write("cut.gm3", good.substr(0, cut));
        CGm3ModelLoader loader;
        EXPECT_EQ(loader.Load(path, false), -1) << "cut at " << cut;
    }
    std::string path = dir.Write("whole.gm3", good);
    CGm3ModelLoader loader;
    EXPECT_EQ(loader.Load(path, false), 0);
    // FullText's strip of four vertices gives 2 triangles.
    EXPECT_EQ(loader.GetTriangleCount(), 2);
}

} // namespace
