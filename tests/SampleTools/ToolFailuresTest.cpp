// The sample-data tools given what users give them by mistake: a missing
// value, a folder, an empty or endless file as input, a description cut
// short, sizes and names the readers would refuse, an output that cannot be
// written, a write that fails part way. Each ends with a message naming the
// file and the reason and a non-zero status, and leaves the folder it ran in
// as it was: no half-written file, older files unharmed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QorToolFiles.h"
#include "TestRunProgram.h"
#include "TestTempDir.h"

namespace fs = std::filesystem;

namespace {

// Files stop growing at 1024 bytes, as on a full disk; the signal that would
// end the program is ignored, so its write fails with "File too large".
const std::string kSmallDisk = "trap '' XFSZ; ulimit -f 2; ";
// No window may open: argument errors come before any.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY ";
// A tool that reads or makes without bound aborts soon instead of taking the
// machine's memory (the address checker reserves more than this for itself).
#ifdef __SANITIZE_ADDRESS__
const std::string kBoundedMemory;
#else
const std::string kBoundedMemory = "ulimit -v 4000000; ";
#endif

struct SCase {
    std::string m_strCommand;  // run in the fixture folder
    int m_nStatus;
    std::string m_strSays;     // a piece of what the program prints
};

class ToolFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Temp.Write("empty.txt", "");
        m_Temp.Write("comments.txt", "# no tree here\n");
        m_Temp.Write("old.out", "the older file\n");
        m_Temp.MakeDir("folder");
        std::string sample, error;
        ASSERT_TRUE(QorReadWholeFile(QOR_FDL_SAMPLE, 1 << 20, sample, &error)) << error;
        m_Temp.Write("good.txt", sample);
        // The sample cut off inside its trunk level.
        size_t end = 0;
        for (int line = 0; line < 30; ++line)
            end = sample.find('\n', end) + 1;
        m_Temp.Write("cut.txt", sample.substr(0, end));
        m_Temp.Write("short.txt", "begin_file header \"__QorFdl_02_\"\ngeneral\n  branches 2\n"
                                  "    level sides 3 end_level\n  end_branches\nend_general\nend_file\n");
        m_Temp.Write("many.txt", "begin_file header \"__QorFdl_02_\"\ngeneral\n  branches 2000\n  end_branches\n"
                                 "end_general\nend_file\n");
        m_Temp.Write("crossed.txt", "begin_file header \"__QorFdl_02_\"\ngeneral\n  seed 3\nend_leaf\nend_file\n");
    }

    SProgramRun Run(const std::string& command) const
    {
        return QorRunProgram("cd '" + m_Temp.Path() + "' && { " + command + "; } 2>&1");
    }

    // Every case fails as it says and changes nothing in the folder.
    void ExpectFailures(const std::string& tool, const std::vector<SCase>& cases) const
    {
        for (const SCase& c : cases) {
            const auto before = m_Temp.Contents();
            std::string command = c.m_strCommand;
            const size_t at = command.find("TOOL");
            ASSERT_NE(at, std::string::npos) << command;
            command.replace(at, 4, tool);
            const SProgramRun run = Run(command);
            EXPECT_EQ(run.m_nStatus, c.m_nStatus) << c.m_strCommand << "\n" << run.m_strOutput;
            EXPECT_NE(run.m_strOutput.find(c.m_strSays), std::string::npos)
                << c.m_strCommand << "\nwanted: " << c.m_strSays << "\ngot: " << run.m_strOutput;
            EXPECT_EQ(m_Temp.Contents(), before) << c.m_strCommand;
        }
    }

    CTestTempDir m_Temp;
};

} // namespace

#ifdef QOR_TOOL_FDLWRITER
TEST_F(ToolFailures, FdlWriter)
{
    ExpectFailures(QOR_TOOL_FDLWRITER, {
        {"TOOL nosuch.txt out.fdl", 1, "fdlwriter: cannot read nosuch.txt: No such file or directory"},
        {"TOOL folder out.fdl", 1, "fdlwriter: cannot read folder: Is a directory"},
        {"TOOL empty.txt out.fdl", 1, "fdlwriter: empty.txt: the description is empty"},
        {"TOOL comments.txt out.fdl", 1, "fdlwriter: comments.txt: the description is empty"},
        {kBoundedMemory + "TOOL /dev/zero out.fdl", 1, "fdlwriter: cannot read /dev/zero: larger than 64 MiB"},
        {"TOOL cut.txt out.fdl", 1,
         "fdlwriter: cut.txt: the description ends inside 'level' of line 15, which has no end_level"},
        {"TOOL short.txt out.fdl", 1,
         "fdlwriter: short.txt: line 5: 'end_branches': 'branches' of line 3 counts 2 levels, and 1 came"},
        {"TOOL many.txt out.fdl", 1,
         "fdlwriter: many.txt: line 3: 'branches' counts 2000 levels, more than the 1024 a tree file may hold"},
        {"TOOL crossed.txt out.fdl", 1,
         "fdlwriter: crossed.txt: line 4: 'end_leaf' where 'general' of line 2 is open (its end is end_general)"},
        {"TOOL good.txt folder", 1, "fdlwriter: cannot write folder: Is a directory"},
        {"TOOL good.txt nosuch/out.fdl", 1, "fdlwriter: cannot write nosuch/out.fdl: No such file or directory"},
        {"TOOL good.txt /dev/full", 1, "fdlwriter: cannot write /dev/full: No space left on device"},
        {kSmallDisk + "TOOL good.txt old.out", 1, "fdlwriter: cannot write old.out: File too large"},
    });
    // And a good description still makes a file over an older one.
    const SProgramRun run = Run(std::string(QOR_TOOL_FDLWRITER) + " good.txt old.out");
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strOutput;
    EXPECT_GT(fs::file_size(m_Temp / "old.out"), 1024u);
}
#endif

#ifdef QOR_TOOL_FDLDUMP
TEST_F(ToolFailures, FdlDump)
{
    const SProgramRun written = Run(std::string(QOR_TOOL_FDLWRITER) + " good.txt good.fdl");
    ASSERT_EQ(written.m_nStatus, 0) << written.m_strOutput;
    ExpectFailures(QOR_TOOL_FDLDUMP, {
        {"TOOL folder", 1, "fdldump: cannot read folder: Is a directory"},
        {"TOOL nosuch.fdl", 1, "fdldump: cannot read nosuch.fdl: No such file or directory"},
        {"TOOL empty.txt", 1, "fdldump: empty.txt: "},
        {kBoundedMemory + "TOOL /dev/zero", 1, "fdldump: cannot read /dev/zero: larger than 64 MiB"},
        {"TOOL good.fdl >/dev/full", 1, "fdldump: cannot write the standard output: No space left on device"},
    });
    const SProgramRun dump = Run(std::string(QOR_TOOL_FDLDUMP) + " good.fdl");
    EXPECT_EQ(dump.m_nStatus, 0) << dump.m_strOutput;
    EXPECT_NE(dump.m_strOutput.find("seed"), std::string::npos) << dump.m_strOutput;
}
#endif

#ifdef QOR_TOOL_GM3WRITER
TEST_F(ToolFailures, Gm3Writer)
{
    ExpectFailures(QOR_TOOL_GM3WRITER, {
        {"TOOL out.gm3 --grid 4", 2, "gm3writer: --grid needs COLUMNS and ROWS"},
        {"TOOL out.gm3 --texture", 2, "gm3writer: --texture needs a NAME"},
        {"TOOL out.gm3 --texture --compressed", 2, "gm3writer: --texture needs a NAME"},
        {"TOOL out.gm3 --grid 4 four", 2, "gm3writer: --grid takes whole numbers from 1 to 4096, not \"four\""},
        {"TOOL out.gm3 --grid 0 4", 2, "not \"0\""},
        {"TOOL out.gm3 --grid 4 4x", 2, "not \"4x\""},
        {"TOOL out.gm3 --size 4", 2, "gm3writer: unknown option --size"},
        {"TOOL out.gm3 --texture 'a b\"c'", 2,
         "gm3writer: a texture name in a model cannot hold a double quote or a line break, so \"a b\"c\" would not "
         "read back"},
        {"TOOL out.gm3 --texture 'a\nb'", 2, "so \"a\nb\" would not read back"},
        // The reader takes a compressed model of at most 256 MiB of text.
        {kBoundedMemory + "TOOL out.gm3 --compressed --grid 2048 2048", 1,
         "gm3writer: the model text would be 281684341 bytes, more than the 256 MiB a compressed model may hold"},
        {"TOOL --grid 4 4", 2, "usage: gm3writer OUT.gm3"},
        {"TOOL folder", 1, "gm3writer: cannot write folder: Is a directory"},
        {"TOOL /dev/full", 1, "gm3writer: cannot write /dev/full: No space left on device"},
        {kSmallDisk + "TOOL old.out --grid 64 64", 1, "gm3writer: cannot write old.out: File too large"},
    });
}
#endif

#ifdef QOR_TOOL_AVIWRITER
TEST_F(ToolFailures, AviWriter)
{
    ExpectFailures(QOR_TOOL_AVIWRITER, {
        {"TOOL raw24 wide 48 4 out.avi", 2, "aviwriter: width is a whole number from 4 to 16384, not \"wide\""},
        {"TOOL raw24 64 48 4x out.avi", 2, "aviwriter: frames is a whole number from 0 to 16777216, not \"4x\""},
        {"TOOL raw24 64 48 4 out.avi one", 2, "aviwriter: a damaged frame is a whole number from 0 to 3, not \"one\""},
        // Sizes and counts the project's AVI reader would refuse.
        {kBoundedMemory + "TOOL raw24 99999 99999 3 out.avi", 2,
         "aviwriter: width is a whole number from 4 to 16384, not \"99999\""},
        {kBoundedMemory + "TOOL raw24 16 40000 1 out.avi", 2,
         "aviwriter: height is a whole number from 4 to 16384, not \"40000\""},
        {kBoundedMemory + "TOOL raw24 16 16 100000000 out.avi", 2,
         "aviwriter: frames is a whole number from 0 to 16777216, not \"100000000\""},
        {"TOOL raw24 16 16 3 out.avi 7", 2, "aviwriter: a damaged frame is a whole number from 0 to 2, not \"7\""},
        {"TOOL raw24 16 16 3 out.avi -1", 2, "aviwriter: a damaged frame is a whole number from 0 to 2, not \"-1\""},
        {"TOOL raw24 16 16 0 out.avi 0", 2, "aviwriter: a file of no frames has no frame to damage"},
        // One RIFF chunk holds at most 4 GiB: refused before anything is made.
        {kBoundedMemory + "TOOL raw32 16384 16384 5 out.avi", 1,
         "bytes or more, more than the 4 GiB an AVI file of one RIFF chunk can hold"},
        {"TOOL raw24 64 48 4 folder", 1, "aviwriter: cannot write folder: Is a directory"},
        {"TOOL mpeg4 64 48 4 folder", 1, "aviwriter: cannot write folder: Is a directory"},
        {"TOOL raw24 64 48 4 /dev/full", 1, "aviwriter: cannot write /dev/full: No space left on device"},
        {kSmallDisk + "TOOL raw24 64 48 4 old.out", 1, "File too large"},
        {kSmallDisk + "TOOL mpeg4 64 48 30 old.out", 1, "File too large"},
    });
}
#endif

#ifdef QOR_TOOL_MATERIALPRESETS
TEST_F(ToolFailures, MaterialPresets)
{
    ExpectFailures(QOR_TOOL_MATERIALPRESETS, {
        {"TOOL --check folder", 2, "materialpresets: cannot read folder: Is a directory"},
        {"TOOL --check nosuch.cpp", 2, "materialpresets: cannot read nosuch.cpp: No such file or directory"},
        {kBoundedMemory + "TOOL --check /dev/zero", 1,
         "materialpresets: /dev/zero is not the generated table: it is longer"},
        {"TOOL --check", 2, "usage: materialpresets"},
        {"TOOL -o table.cpp", 2, "usage: materialpresets"},
        {"TOOL a.cpp b.cpp", 2, "usage: materialpresets"},
        {"TOOL folder", 2, "materialpresets: cannot write folder: Is a directory"},
        {"TOOL >/dev/full", 2, "materialpresets: cannot write the standard output: No space left on device"},
        {kSmallDisk + "TOOL old.out", 2, "materialpresets: cannot write old.out: File too large"},
    });
    const SProgramRun run = Run(std::string(QOR_TOOL_MATERIALPRESETS) + " old.out && " + QOR_TOOL_MATERIALPRESETS +
                                " --check old.out");
    EXPECT_EQ(run.m_nStatus, 0) << run.m_strOutput;
}
#endif

#ifdef QOR_TOOL_IMAGESGICORPUS
TEST_F(ToolFailures, ImageSgiCorpus)
{
    ExpectFailures(QOR_TOOL_IMAGESGICORPUS, {
        {"TOOL nosuch", 1, "imagesgicorpus: cannot write nosuch/verbatim-rgb.sgi: No such file or directory"},
        {"TOOL empty.txt", 1, "imagesgicorpus: cannot write empty.txt/verbatim-rgb.sgi: Not a directory"},
    });
}
#endif

#ifdef QOR_TOOL_CONTROLGALLERY
TEST_F(ToolFailures, ControlGalleryArguments)
{
    ExpectFailures(QOR_TOOL_CONTROLGALLERY, {
        {kNoDisplay + "TOOL thumbwheel --reset", 2, "controlgallery: --reset needs a number"},
        {kNoDisplay + "TOOL thumbwheel --reset 1.5x", 2, "controlgallery: --reset needs a number"},
        {kNoDisplay + "TOOL curve extra", 2, "usage: controlgallery curve\n"},
        {kNoDisplay + "TOOL material extra", 2, "usage: controlgallery material\n"},
        {kNoDisplay + "TOOL texture-control --orign", 2, "usage: controlgallery texture-control [FILE] [--origin]"},
        {kNoDisplay + "TOOL texture-control a.png b.png", 2, "usage: controlgallery texture-control"},
    });
}
#endif
