// Opening, sizing and read-only mapping of files through handles.
#include "QorWin32.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens an existing file for reading only and lets others read it. Every test here that needs a
// plain file handle uses it.
HANDLE OpenForReading(const std::string& name)
{
    return CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The file's bytes through a whole-file view, closing everything after.
std::string ReadMapped(const std::string& name)
{
    // Uses EXPECT rather than ASSERT because this function returns a value. A failure is recorded,
    // and the later steps run on whatever came back.
    HANDLE file = OpenForReading(name);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    EXPECT_TRUE(GetFileSizeEx(file, &size));
    // A size of 0, 0 maps the whole file.
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    EXPECT_NE(mapping, nullptr);
    // The mapping outlives the file handle.
    EXPECT_TRUE(CloseHandle(file));
    // Offset 0 with length 0 views the mapping from its start to its end.
    const char* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
    EXPECT_NE(view, nullptr);
    // For an empty file the view is never read, and the result is the empty string.
    std::string bytes = size.QuadPart > 0 ? std::string(view, static_cast<size_t>(size.QuadPart))
                                          : std::string();
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(CloseHandle(mapping));
    return bytes;
}

TEST(FileMapping, ViewShowsTheFileBytes)
{
    CTestTempDir dir;
    // The explicit length of 20 keeps everything after the embedded NUL: the 19 written characters
    // plus the literal's closing NUL.
    std::string bytes("tree {\n\0 binary \xff\n}", 20);
    dir.Write("Trees/Oak.tre", bytes);
    EXPECT_EQ(ReadMapped(dir / "Trees/Oak.tre"), bytes);
    // The name goes through the resolver.
    EXPECT_EQ(ReadMapped(dir / "TREES\\oak.TRE"), bytes);
}

TEST(FileMapping, EmptyFileGivesAValidMapping)
{
    CTestTempDir dir;
    std::string name = dir.Write("empty.txt", "");
    HANDLE file = OpenForReading(name);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;
    // Set to -1 first, so a call that reports success without writing the size fails the check.
    size.QuadPart = -1;
    ASSERT_TRUE(GetFileSizeEx(file, &size));
    EXPECT_EQ(size.QuadPart, 0);
    // A zero-byte file still maps, and the whole-file view of it is a real address that unmaps.
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);
    void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    EXPECT_NE(view, nullptr);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_TRUE(CloseHandle(mapping));
    EXPECT_TRUE(CloseHandle(file));
}

TEST(FileMapping, ViewsAtAnOffsetAndOfAPart)
{
    CTestTempDir dir;
    // View offsets must fall on page boundaries, so the sizes are built from the system page size.
    size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    std::string bytes(2 * page + 100, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 251);
    std::string name = dir.Write("big.bin", bytes);

    HANDLE file = OpenForReading(name);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);

    // A view from one page in with length 0 runs to the file's end, which is page + 100 bytes.
    const char* tail = static_cast<const char*>(
        MapViewOfFile(mapping, FILE_MAP_READ, 0, static_cast<DWORD>(page), 0));
    ASSERT_NE(tail, nullptr);
    EXPECT_EQ(std::memcmp(tail, bytes.data() + page, page + 100), 0);
    const char* part = static_cast<const char*>(
        MapViewOfFile(mapping, FILE_MAP_READ, 0, static_cast<DWORD>(page), 10));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(std::memcmp(part, bytes.data() + page, 10), 0);
    EXPECT_TRUE(UnmapViewOfFile(tail));
    EXPECT_TRUE(UnmapViewOfFile(part));

    // Offsets off a page boundary, past the end, and views longer than the rest.
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 1, 0), nullptr);
    // 3 x page starts past the file's 2 x page + 100 bytes.
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, static_cast<DWORD>(3 * page), 0), nullptr);
    // A high offset word of 1 puts the start at 4 GiB, far past the end.
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 1, 0, 0), nullptr);
    // Asks for one byte more than the page + 100 bytes left after the offset.
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, static_cast<DWORD>(page), page + 101),
              nullptr);
    EXPECT_TRUE(CloseHandle(mapping));

    // A mapping smaller than the file limits its views; a larger one is refused.
    mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 50, nullptr);
    ASSERT_NE(mapping, nullptr);
    // The 50-byte mapping limits its views: 51 bytes is refused, while length 0 below gives
    // exactly the first 50 bytes.
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 51), nullptr);
    const char* head = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(std::memcmp(head, bytes.data(), 50), 0);
    EXPECT_TRUE(UnmapViewOfFile(head));
    EXPECT_TRUE(CloseHandle(mapping));
    // A read-only mapping cannot grow the file. One byte over the file's size fails, and so does a
    // high size word of 1.
    EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0,
                                 static_cast<DWORD>(bytes.size() + 1), nullptr),
              nullptr);
    EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READONLY, 1, 0, nullptr), nullptr);
    EXPECT_TRUE(CloseHandle(file));
}

TEST(FileMapping, OpeningFailures)
{
    CTestTempDir dir;
    dir.MakeDir("Folder");
    std::string name = dir.Write("exists.txt", "abc");

    errno = 0;
    // errno is cleared first, so ENOENT shows that the failed open set it.
    EXPECT_EQ(OpenForReading(dir / "missing.txt"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(errno, ENOENT);
    // "folder" finds the Folder directory despite the different case, and a directory does not
    // open as a file.
    EXPECT_EQ(OpenForReading(dir / "folder"), INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenForReading(""), INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(nullptr, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, 99, 0, nullptr),
              INVALID_HANDLE_VALUE);
    // CREATE_NEW fails when the name already exists.
    EXPECT_EQ(CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

TEST(FileMapping, PipeNeitherHangsNorMaps)
{
    CTestTempDir dir;
    std::string name = dir / "pipe";
    // A FIFO with no writer. The test passes as long as opening returns, whether or not it gives a
    // handle.
    ASSERT_EQ(mkfifo(name.c_str(), 0600), 0);
    HANDLE file = OpenForReading(name);
    if (file != INVALID_HANDLE_VALUE) {
        // Any mapping that is made may give at most an empty view, and every handle made is
        // closed.
        HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
        if (mapping != nullptr) {
            // Nothing to map: at most the empty view.
            void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
            EXPECT_TRUE(view == nullptr || UnmapViewOfFile(view));
            EXPECT_TRUE(CloseHandle(mapping));
        }
        EXPECT_TRUE(CloseHandle(file));
    }
}

TEST(FileMapping, CreationDispositions)
{
    CTestTempDir dir;
    std::string name = dir.Write("Out/data.bin", "old contents");
    // Reports -1 when GetFileSizeEx leaves the size unwritten.
    auto sizeOf = [](HANDLE h) {
        LARGE_INTEGER size;
        size.QuadPart = -1;
        GetFileSizeEx(h, &size);
        return size.QuadPart;
    };

    // OPEN_ALWAYS on the existing file, named in another case and with a backslash, keeps its 12
    // bytes of "old contents".
    HANDLE h = CreateFileA((dir / "OUT\\DATA.BIN").c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                           nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(sizeOf(h), 12);
    EXPECT_TRUE(CloseHandle(h));

    // CREATE_ALWAYS on the existing file cuts it to zero bytes.
    h = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_EQ(sizeOf(h), 0);
    EXPECT_TRUE(CloseHandle(h));

    // A new file in a folder named in another case lands in that folder.
    h = CreateFileA((dir / "out\\New.bin").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0,
                    nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(h));
    struct stat st;
    // The new file exists under the folder's real name, Out, so no second folder named out was
    // made.
    EXPECT_EQ(stat((dir / "Out/New.bin").c_str(), &st), 0);
}

TEST(FileMapping, HandlesOfTheWrongKindOrClosedAreRefused)
{
    CTestTempDir dir;
    std::string name = dir.Write("a.txt", "abc");
    HANDLE file = OpenForReading(name);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((dir / "*").c_str(), &data);
    ASSERT_NE(find, INVALID_HANDLE_VALUE);
    LARGE_INTEGER size;

    // Each refusal of a handle says why: errno EBADF.
    auto badHandle = [](bool refused) { return refused && errno == EBADF; };
    errno = 0;
    EXPECT_TRUE(badHandle(!GetFileSizeEx(mapping, &size)));
    errno = 0;
    EXPECT_TRUE(badHandle(!GetFileSizeEx(find, &size)));
    // A null size pointer fails even with a good file handle.
    EXPECT_FALSE(GetFileSizeEx(file, nullptr));
    // A mapping, a listing and the invalid handle are each refused as the file behind a mapping.
    for (HANDLE notAFile : {mapping, find, INVALID_HANDLE_VALUE}) {
        errno = 0;
        EXPECT_TRUE(badHandle(CreateFileMappingA(notAFile, nullptr, PAGE_READONLY, 0, 0, nullptr) == nullptr));
    }
    // Only read-only, unnamed mappings exist here.
    EXPECT_EQ(CreateFileMappingA(file, nullptr, 0x04, 0, 0, nullptr), nullptr);
    EXPECT_EQ(CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, "shared"), nullptr);
    errno = 0;
    // A file handle is not a mapping, so no view is made from it.
    EXPECT_TRUE(badHandle(MapViewOfFile(file, FILE_MAP_READ, 0, 0, 0) == nullptr));
    EXPECT_EQ(MapViewOfFile(mapping, 0x0002, 0, 0, 0), nullptr);
    errno = 0;
    // A file handle is not a listing either, for both the next-entry call and the close call.
    EXPECT_TRUE(badHandle(!FindNextFileA(file, &data)));
    errno = 0;
    EXPECT_TRUE(badHandle(!FindClose(file)));

    char local = 0;
    // A stack address, null and a second unmap of a view already unmapped all fail.
    EXPECT_FALSE(UnmapViewOfFile(&local));
    EXPECT_FALSE(UnmapViewOfFile(nullptr));
    const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(UnmapViewOfFile(view));
    EXPECT_FALSE(UnmapViewOfFile(view));

    // Each kind of handle closes once, and closing it again fails with EBADF.
    for (HANDLE h : {file, mapping, find}) {
        EXPECT_TRUE(CloseHandle(h));
        errno = 0;
        EXPECT_TRUE(badHandle(!CloseHandle(h)));
    }
    // A closed handle stays dead even after new handles are made.
    HANDLE again = OpenForReading(name);
    EXPECT_NE(again, file);
    errno = 0;
    EXPECT_TRUE(badHandle(!GetFileSizeEx(file, &size)));
    EXPECT_TRUE(CloseHandle(again));
    // Neither the invalid handle nor null closes.
    EXPECT_FALSE(CloseHandle(INVALID_HANDLE_VALUE));
    EXPECT_FALSE(CloseHandle(nullptr));
}

} // namespace
