// The set as a whole: the manifest tells the truth, a fresh run writes the
// same bytes, replaces only a set of its own and refuses any other folder
// untouched, bad input ends with a message and no set, an interrupt stops a
// run at once; the water grid and the music read as the demonstration reads
// them.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "DemoSetFixture.h"
#include "TestRunProgram.h"
#include "TestTempDir.h"

using namespace DemoSet;
namespace fs = std::filesystem;

namespace {

// Runs sha256sum with the path in single quotes and keeps the first 64 characters, the hex digest.
// Shorter output, such as from a failed run, gives an empty string that matches no manifest hash.
std::string Sha256(const std::string& path)
{
    // An outside tool, so the check does not share the writer's code.
    const std::string out = QorRunProgram("sha256sum '" + path + "'").m_strOutput;
    return out.size() >= 64 ? out.substr(0, 64) : std::string();
}

// A run that would read a huge file whole aborts soon instead of taking the
// machine's memory (the address checker reserves more than this for itself).
#ifdef __SANITIZE_ADDRESS__
const std::string kBoundedMemory;
#else
// ulimit -v counts kilobytes, so this caps the shell, and the tool it starts, at about 4 GB of
// virtual memory. That is below the 8 GiB files of the test that uses it.
const std::string kBoundedMemory = "ulimit -v 4000000; ";
#endif

int RunTool(const std::string& arguments, std::string& output, const std::string& before = "")
{
    // before goes ahead of the command in the same shell, so a limit it sets applies to the tool.
    // stderr is folded into the output so messages can be searched. Leak reports are off because a
    // good run must leave an empty log.
    const SProgramRun run = QorRunProgram(before + "ASAN_OPTIONS=detect_leaks=0 " + QOR_DEMODATA_TOOL + " " +
                                          arguments + " 2>&1");
    output = run.m_strOutput;
    // The tests compare this status with 0 for a good run and 1 for a refusal.
    return run.m_nStatus;
}

// A small set as demodata leaves one: the files, and a manifest that lists
// them with their true sizes and hashes.
void WriteEarlierSet(const CTestTempDir& temp, const std::string& name, const std::map<std::string, std::string>& files)
{
    std::string manifest;
    size_t total = 0;
    // std::map walks names in sorted order, so the rows come out sorted like the real manifest's.
    // Each hash is taken of the file as written.
    for (const auto& f : files) {
        const std::string path = temp.Write(name + "/" + f.first, f.second);
        manifest += f.first + "\t" + std::to_string(f.second.size()) + "\t" + Sha256(path) + "\tearlier file\n";
        total += f.second.size();
    }
    // For one file holding "an earlier file\n", the manifest ends "total\t16\t1 files\n".
    manifest += "total\t" + std::to_string(total) + "\t" + std::to_string(files.size()) + " files\n";
    temp.Write(name + "/MANIFEST.txt", manifest);
}

}  // namespace

TEST(DemoSet, ManifestListsEveryFileWithItsTrueSizeAndHash)
{
    const std::string text = ReadBytes(Path("MANIFEST.txt"));
    const std::vector<SManifestLine> lines = ReadManifest(text);
    std::set<std::string> listed;
    uint64_t total = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const SManifestLine& l = lines[i];
        // Paths must rise strictly, which also rules out a path listed twice.
        if (i > 0) {
            EXPECT_LT(lines[i - 1].path, l.path);
        }
        listed.insert(l.path);
        total += l.bytes;
        EXPECT_EQ(fs::file_size(Path(l.path)), l.bytes) << l.path;
        EXPECT_FALSE(l.description.empty()) << l.path;
    }
    // ListFiles("") walks the whole set.
    std::vector<std::string> files = ListFiles("");
    files.erase(std::remove(files.begin(), files.end(), "MANIFEST.txt"), files.end());
    // The launcher's build places itself and a link to the program in the set.
    for (const char* placed : {"FrondelDemo", "Exe/FrondelRTDemo"})
        files.erase(std::remove(files.begin(), files.end(), fs::relative(Path(placed), Root()).string()), files.end());
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), listed);
    // Totals close the manifest, and no clock time is in it.
    const std::string last = text.substr(text.rfind('\n', text.size() - 2) + 1);
    EXPECT_EQ(last, "total\t" + std::to_string(total) + "\t" + std::to_string(lines.size()) + " files\n");
    // The whole set must stay under 100,000,000 bytes.
    EXPECT_LT(total, 100u * 1000 * 1000);
    // Hashes of a sample of files of every kind.
    for (size_t i = 0; i < lines.size(); i += 9)
        EXPECT_EQ(Sha256(Path(lines[i].path)), lines[i].sha) << lines[i].path;
    EXPECT_TRUE(fs::is_directory(Path("Exe")));
}

TEST(DemoSet, NoFolderHoldsNamesDifferingOnlyInCaseAndImageNamesAreUnique)
{
    std::set<std::string> seen, bare;
    // Directories count too, so two folders differing only in case fail the test just as two files
    // do.
    for (const auto& e : fs::recursive_directory_iterator(Root())) {
        std::string lower = fs::relative(e.path(), Root()).string();
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(seen.insert(lower).second) << lower;
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".png" || ext == ".jpg" || ext == ".tga" || ext == ".dds") &&
            lower.rfind("resources/", 0) != 0) {
            std::string name = e.path().filename().string();
            for (char& c : name)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_TRUE(bare.insert(name).second) << name;
        }
    }
}

TEST(DemoSet, AFreshRunWritesTheSameBytesOverItsEarlierSetAndBadInputLeavesNoSet)
{
    CTestTempDir temp;
    const std::string out = temp.Path() + "/again";
    // An earlier set of its own goes; what it does not list (a screenshot,
    // notes, a link, empty folders, one for movie frames) is the user's and
    // comes along, and folders of the names it works under beside it stay.
    WriteEarlierSet(temp, "again", {{"Data/old.txt", "an earlier file\n"}});
    temp.MakeDir("again/Exe");
    temp.MakeDir("again/Resources/IMAGES");
    temp.MakeDir("again/Data/myemptydir");
    temp.MakeDir("again/Exe/movie-frames");
    temp.MakeDir("again/mine/deeper");
    temp.Write("again/Exe/FrondelDemo_0.tga", "a screenshot");
    temp.Write("again/notes/mine.txt", "mine\n");
    // A dangling link, which must survive as a link to the same target.
    fs::create_symlink("/nowhere", out + "/Exe/FrondelRTDemo");
    temp.Write("again.partial/precious.txt", "precious\n");
    temp.Write("again.old/precious.txt", "precious too\n");
    std::string log;
    ASSERT_EQ(RunTool(out, log), 0) << log;
    // A run that goes well says nothing.
    EXPECT_EQ(log, "");
    // The new manifest must match the reference set byte for byte, and that holds only if every
    // size and hash matches.
    EXPECT_EQ(ReadBytes(out + "/MANIFEST.txt"), ReadBytes(Path("MANIFEST.txt")));
    for (const char* folder : {"Data/myemptydir", "Exe/movie-frames", "mine/deeper", "Resources/IMAGES"})
        EXPECT_TRUE(fs::is_directory(out + "/" + folder)) << folder;
    // The earlier manifest listed old.txt, so the run removes it.
    EXPECT_FALSE(fs::exists(out + "/Data/old.txt"));
    EXPECT_EQ(ReadBytes(out + "/Exe/FrondelDemo_0.tga"), "a screenshot");
    EXPECT_EQ(ReadBytes(out + "/notes/mine.txt"), "mine\n");
    EXPECT_EQ(fs::read_symlink(out + "/Exe/FrondelRTDemo"), "/nowhere");
    EXPECT_EQ(ReadBytes(out + ".partial/precious.txt"), "precious\n");
    EXPECT_EQ(ReadBytes(out + ".old/precious.txt"), "precious too\n");
    std::set<std::string> beside;
    for (const auto& e : fs::directory_iterator(temp.Path()))
        beside.insert(e.path().filename().string());
    // Nothing but the set and the two user folders may lie beside it afterwards, so no working
    // folder of the run is left.
    EXPECT_EQ(beside, (std::set<std::string>{"again", "again.partial", "again.old"}));

    // A file of the user's where the new set writes one: refused once the set
    // is written, nothing changed, no working folder left. Asked for notes on
    // the set, the run names the trees a camera passes near.
    WriteEarlierSet(temp, "clash", {{"Data/old.txt", "an earlier file\n"}});
    const std::string manifest = ReadBytes(Path("MANIFEST.txt"));
    // The first field of the manifest's first row is the set's first file in path order. The clash
    // set's own manifest lists only Data/old.txt, so a file at that path is the user's.
    const std::string clashing = manifest.substr(0, manifest.find('\t'));
    temp.Write("clash/" + clashing, "the user's own\n");
    // The snapshot is taken after setup; an equal snapshot afterwards shows the refused run
    // changed nothing.
    const auto before = temp.Contents();
    EXPECT_EQ(RunTool("--verbose " + temp.Path() + "/clash", log), 1);
    EXPECT_NE(log.find("clash/" + clashing + " is not a file of the earlier set"), std::string::npos) << log;
    // --verbose adds notes, and this one must appear even though the run is refused.
    EXPECT_NE(log.find("demodata: a camera passes near the tree at "), std::string::npos) << log;
    EXPECT_EQ(temp.Contents(), before);

    // Text in a .ttf file, for the case where the font opens but cannot be read as one.
    temp.Write("notafont.ttf", "plain text\n");
    struct SBad {
        std::string arguments, message;
    } bad[] = {
        {"--font " + temp.Path() + "/missing.ttf " + temp.Path() + "/a",
         "cannot open the font " + temp.Path() + "/missing.ttf: No such file or directory"},
        {"--font " + temp.Path() + "/notafont.ttf " + temp.Path() + "/a",
         "cannot open the font " + temp.Path() + "/notafont.ttf: not a font FreeType reads"},
        {"/proc/version/set", "cannot"},
        {"", "usage"},
        {"--font", "--font needs a FILE"},
    };
    // Every bad input must exit with status 1 and name its problem in the log.
    for (const SBad& b : bad) {
        EXPECT_EQ(RunTool(b.arguments, log), 1) << b.arguments;
        EXPECT_NE(log.find(b.message), std::string::npos) << log;
    }
    // None of the bad runs may leave the set or its .partial working folder behind.
    EXPECT_FALSE(fs::exists(temp.Path() + "/a"));
    EXPECT_FALSE(fs::exists(temp.Path() + "/a.partial"));
}

TEST(DemoSet, AnInterruptStopsTheRunAtOnceAndLeavesTheEarlierSetAsItWas)
{
    CTestTempDir temp;
    WriteEarlierSet(temp, "set", {{"Data/old.txt", "an earlier file\n"}});
    temp.Write("set/Exe/FrondelDemo_0.tga", "a screenshot");
    temp.MakeDir("set/Exe/movie-frames");
    const auto before = temp.Contents();
    const std::string out = temp.Path() + "/set";

    // ASAN_OPTIONS is placed first and any inherited copy is dropped, so leak reports stay off
    // whatever the caller set.
    std::vector<std::string> environment = {"ASAN_OPTIONS=detect_leaks=0"};
    for (char** entry = environ; *entry != nullptr; ++entry)
        if (std::strncmp(*entry, "ASAN_OPTIONS=", 13) != 0)
            environment.push_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(&entry[0]);
    envp.push_back(nullptr);
    std::string tool = QOR_DEMODATA_TOOL, name = "demodata", target = out;
    char* argv[] = {&name[0], &target[0], nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The tool is spawned directly, not through a shell, so pid is the tool's own and SIGINT
    // reaches it. stdout goes to /dev/null and stderr follows it.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ASSERT_EQ(spawned, 0) << std::strerror(spawned);

    int status = 0;
    // Reaps the child without blocking; it returns true only once the child has ended, with status
    // filled in.
    const auto ended = [&] { return waitpid(pid, &status, WNOHANG) == pid; };
    // The terrain's light maps take seconds after the underbrush is written:
    // the interrupt comes in the middle of a long computation.
    const std::string written = out + ".partial/Data/UnderBrush/lots_of_brush.fdw";
    bool gone = false;
    // Because of the short-circuit, gone is assigned only while the file does not exist yet. A
    // tool that ends early is reaped here and reported below.
    const bool reached = QorPollUntil([&] { return fs::exists(written) || (gone = ended()); }, std::chrono::minutes(10));
    if (!reached || gone) {
        if (!gone) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        // FAIL returns from the test, so the child is killed and reaped first to leave no process
        // running.
        FAIL() << "demodata ended or did not write " << written << " in 10 minutes (status " << status << ")";
    }
    ASSERT_EQ(kill(pid, SIGINT), 0);
    const auto sent = std::chrono::steady_clock::now();
    // Allows up to one second for the tool to end after SIGINT.
    const bool stopped = QorPollUntil(ended, std::chrono::seconds(1));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    if (!stopped) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "demodata still ran 1 s after SIGINT";
    }
    // The tool must die of SIGINT itself rather than exit with a status.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status << " after " << seconds << " s";
    // No unfinished set is left; the earlier set is as it was.
    EXPECT_EQ(temp.Contents(), before);
}

TEST(DemoSet, RefusesEveryFolderButItsOwnSetAndChangesNothing)
{
    CTestTempDir temp;
    temp.Write("mydir/precious.txt", "precious\n");
    temp.MakeDir("mydir/sub");
    temp.Write("plain", "a plain file\n");
    // link is a relative symlink to the folder mydir.
    fs::create_symlink("mydir", temp.Path() + "/link");
    const std::map<std::string, std::string> set = {{"Data/a.txt", "set file\n"}};
    WriteEarlierSet(temp, "linked", set);
    // In linked, the listed file becomes a link to a system file, so the name is listed but is no
    // longer a file of the set.
    fs::remove(temp.Path() + "/linked/Data/a.txt");
    fs::create_symlink("/etc/hostname", temp.Path() + "/linked/Data/a.txt");
    WriteEarlierSet(temp, "changed", set);
    // changed keeps its manifest, but the file now holds 7 bytes against the 9 bytes and hash that
    // are listed.
    temp.Write("changed/Data/a.txt", "edited\n");
    // foreign has a MANIFEST.txt in a form demodata does not write, beside a file with the right
    // bytes.
    temp.Write("foreign/MANIFEST.txt", "shopping list\n");
    temp.Write("foreign/Data/a.txt", "set file\n");
    temp.Write("nomanifest/Data/a.txt", "set file\n");

    const struct {
        const char* m_pszOut;
        const char* m_pszSays;
    } cases[] = {
        {"mydir", "mydir holds precious.txt and no data set of demodata (no MANIFEST.txt)"},
        {"mydir/", "mydir holds precious.txt"},
        {"nomanifest", "nomanifest holds Data/a.txt and no data set of demodata (no MANIFEST.txt)"},
        {"plain", "plain is not a folder"},
        {"link", "link is a link, not a folder"},
        {"linked", "linked holds Data/a.txt, which is not a file of its data set"},
        {"changed", "changed/Data/a.txt has changed since demodata wrote it"},
        {"foreign", "foreign/MANIFEST.txt is not a manifest written by demodata"},
    };
    for (const auto& c : cases) {
        // The snapshot is taken for each case, so each refusal is checked on its own.
        const auto before = temp.Contents();
        std::string log;
        EXPECT_EQ(RunTool(temp.Path() + "/" + c.m_pszOut, log), 1) << c.m_pszOut;
        EXPECT_NE(log.find(c.m_pszSays), std::string::npos) << log;
        // Every refusal must say that nothing was changed, and the tree must bear that out.
        EXPECT_NE(log.find("nothing was changed"), std::string::npos) << log;
        EXPECT_EQ(temp.Contents(), before) << c.m_pszOut;
    }
}


TEST(DemoSet, RefusesAFolderWithFilesFarLargerThanItsOwnWithoutReadingThemWhole)
{
    // Sparse, so they cost no disk: a manifest, and a file the manifest lists
    // with another size.
    CTestTempDir temp;
    temp.Write("bigmanifest/MANIFEST.txt", "");
    // 8 << 30 is 8,589,934,592 bytes, 8 GiB, more than the memory cap of about 4 GB.
    fs::resize_file(temp / "bigmanifest/MANIFEST.txt", uintmax_t(8) << 30);
    // The manifest lists Data/a.txt at 9 bytes, so resizing the file to 8 GiB makes the listed
    // size false.
    WriteEarlierSet(temp, "bigfile", {{"Data/a.txt", "set file\n"}});
    fs::resize_file(temp / "bigfile/Data/a.txt", uintmax_t(8) << 30);
    // Names and sizes: the files are too large to compare whole.
    const auto listing = [&] {
        std::map<std::string, uintmax_t> names;
        for (const auto& e : fs::recursive_directory_iterator(temp.Path()))
            names[fs::relative(e.path(), temp.Path()).string()] = e.is_regular_file() ? e.file_size() : 0;
        return names;
    };
    const auto before = listing();
    const struct {
        const char* m_pszOut;
        const char* m_pszSays;
    } cases[] = {
        {"bigmanifest", "bigmanifest/MANIFEST.txt is not a manifest written by demodata"},
        {"bigfile", "bigfile/Data/a.txt has changed since demodata wrote it"},
    };
    for (const auto& c : cases) {
        std::string log;
        // Under the memory cap, a run that reads either file whole fails instead of passing.
        EXPECT_EQ(RunTool(temp / c.m_pszOut, log, kBoundedMemory), 1) << c.m_pszOut;
        EXPECT_NE(log.find(c.m_pszSays), std::string::npos) << log;
        EXPECT_EQ(listing(), before) << c.m_pszOut;
    }
}

TEST(DemoSet, WaterGridHasOneWetRunPerRowOverTheRiver)
{
    const std::string bytes = ReadBytes(Path("Data/water/data.dat"));
    // The header is two int32 values, rows then cols, so 300 by 30 gives n = 9000 cells.
    int32_t rows = 0, cols = 0;
    ASSERT_GE(bytes.size(), 8u);
    std::memcpy(&rows, bytes.data(), 4);
    std::memcpy(&cols, bytes.data() + 4, 4);
    ASSERT_EQ(rows, 300);
    ASSERT_EQ(cols, 30);
    const size_t n = static_cast<size_t>(rows) * cols;
    // Each cell has 8 bytes of position, 8 of detail, 12 of wave data and 1 mask byte: 8 + 9000 ×
    // 29 = 261008 bytes in all.
    ASSERT_EQ(bytes.size(), 8 + n * 8 + n * 8 + n * 12 + n);
    auto f = [&](size_t offset) {
        float v;
        std::memcpy(&v, bytes.data() + offset, 4);
        return v;
    };
    // The sections follow one another in this order, each n cells long.
    const size_t pos = 8, detail = pos + n * 8, waves = detail + n * 8, mask = waves + n * 12;
    EXPECT_FLOAT_EQ(f(pos), -6461.0f);
    EXPECT_FLOAT_EQ(f(pos + 4), -600.0f);
    EXPECT_FLOAT_EQ(f(pos + (n - 1) * 8), 9000.0f);
    EXPECT_FLOAT_EQ(f(pos + (n - 1) * 8 + 4), 0.0f);
    EXPECT_FLOAT_EQ(f(detail + (n - 1) * 8), 100.0f);
    EXPECT_FLOAT_EQ(f(detail + (n - 1) * 8 + 4), 10.0f);
    for (int r = 0; r < rows; ++r) {
        int runs = 0;
        for (int c = 0; c < cols; ++c) {
            const size_t i = static_cast<size_t>(r) * cols + c;
            const bool wet = bytes[mask + i] != 0;
            // A run starts at a wet cell in the first column or just after a dry cell; a row of 0
            // 1 1 0 1 has two runs and fails.
            if (wet && (c == 0 || bytes[mask + i - 1] == 0))
                ++runs;
            // Each wave record is three floats: an index that must be a whole number from 0 to 9,
            // an unchecked middle value, and a weight that is zero exactly when the cell is dry.
            const float wave = f(waves + i * 12), weight = f(waves + i * 12 + 8);
            ASSERT_EQ(wave, std::floor(wave));
            ASSERT_GE(wave, 0.0f);
            ASSERT_LE(wave, 9.0f);
            if (!wet)
                ASSERT_EQ(weight, 0.0f);
            else
                ASSERT_GT(weight, 0.0f);
            float ground = 0;
            // Only cells over the collision ground are checked; a wet cell there must sit above
            // ground lower than -40.
            if (Ground().HeightAt(f(pos + i * 8), f(pos + i * 8 + 4), ground) && wet) {
                EXPECT_LT(ground, -40.0f) << r << ", " << c;
            }
        }
        ASSERT_EQ(runs, 1) << "row " << r;
    }
}

TEST(DemoSet, MusicDecodesAsEightDifferentPiecesOfHalfAMinute)
{
    // The dummy driver removes the need for a sound device; SDL_AUDIODRIVER must be set before
    // SDL_Init.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // Audio is opened as mono 16-bit at 44100, so a loaded chunk arrives in that form and two
    // bytes make one sample.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 4096), 0) << Mix_GetError();
    std::set<std::string> hashes;
    for (const char* name : {"cam1_all", "cam2_spring", "cam2_winter", "cam2_night", "cam3_spring", "cam3_winter",
                             "cam3_night", "free_nav"}) {
        const std::string path = Path(std::string("Data/") + name + ".mp3");
        const std::string bytes = ReadBytes(path);
        // The set holds each file's whole bytes, not a hash; 8 entries at the end means no two
        // files are equal.
        hashes.insert(bytes);
        // The first frame header: MPEG-1 Layer III at 44.1 kHz.
        ASSERT_GE(bytes.size(), 4u);
        const unsigned char* h = reinterpret_cast<const unsigned char*>(bytes.data());
        EXPECT_EQ(h[0], 0xFF) << name;
        // 0xFE masks the protection bit; 0xFA is the rest of the sync with MPEG-1 and Layer III.
        EXPECT_EQ(h[1] & 0xFE, 0xFA) << name;
        // Bits 2 and 3 hold the sampling-rate index, which is 0 for 44.1 kHz in MPEG-1.
        EXPECT_EQ((h[2] >> 2) & 3, 0) << name;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        // alen counts bytes, so 30 s is 44100 × 2 × 30 = 2,646,000 bytes.
        const double seconds = chunk->alen / 2.0 / 44100.0;
        EXPECT_GE(seconds, 30.0) << name;
        EXPECT_LT(seconds, 60.0) << name;
        Mix_FreeChunk(chunk);
    }
    EXPECT_EQ(hashes.size(), 8u);
    Mix_CloseAudio();
    SDL_Quit();
}
