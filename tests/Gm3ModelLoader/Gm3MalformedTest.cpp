// Damaged Gm3 input: truncation at every offset, missing braces, bad counts,
// indices outside their tables, and damaged compressed headers and streams
// all fail as a clean -1 from the loader.
#include "Gm3ModelLoader.h"
#include "Gm3Writer.h"
#include "Gm3iModel.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
        EXPECT_TRUE(loader.GetGeometry().empty()) << c.name;
    }
}

TEST(Gm3MalformedTest, GroupsBeforeTheErrorStay)
{
    std::string text = "group { coord_table { 0 0 0 1 0 0 0 1 0 } normal_table { } coords { 0 1 2 -1 } }\n"
                       "group { coord_table { 0 0 0 } normal_table { } coords { 7 } }\n";
    CGm3iModel model;
    EXPECT_THROW(model.ReadBuffer(text), QorFileError);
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
    const std::string good = CGm3Writer::Compress(text);
    const std::string stream = good.substr(5);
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
        EXPECT_EQ(loader.GetTriangleCount(), 0) << c.name;
    }
}

TEST(Gm3MalformedTest, TruncatedCompressedFileFailsAtEveryOffset)
{
    const std::string good = CGm3Writer::Compress(FullText());
    CTestTempDir dir;
    for (size_t cut = 1; cut < good.size(); ++cut) {
        std::string path = dir.Write("cut.gm3", good.substr(0, cut));
        CGm3ModelLoader loader;
        EXPECT_EQ(loader.Load(path, false), -1) << "cut at " << cut;
    }
    std::string path = dir.Write("whole.gm3", good);
    CGm3ModelLoader loader;
    EXPECT_EQ(loader.Load(path, false), 0);
    EXPECT_EQ(loader.GetTriangleCount(), 2);
}

} // namespace
