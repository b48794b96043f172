// Windows-shaped types, constants and calls for our code on POSIX: files and
// their mapping into memory, folder listing, existence tests, caseless
// compares, and the path resolver every opened file goes through.
#ifndef QOR_WIN32_H
#define QOR_WIN32_H

#include <cstddef>
#include <cstdint>
#include <string>

typedef uint32_t DWORD;
typedef int BOOL;
typedef void* HANDLE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define INVALID_HANDLE_VALUE ((HANDLE)(intptr_t)-1)
#define MAX_PATH 260

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        int32_t HighPart;
    } u;
    int64_t QuadPart;
};

// CreateFileA: access rights, sharing, creation dispositions, attributes.
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define CREATE_NEW 1u
#define CREATE_ALWAYS 2u
#define OPEN_EXISTING 3u
#define OPEN_ALWAYS 4u
#define TRUNCATE_EXISTING 5u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u

// File mapping: only read-only mappings are supported.
#define PAGE_READONLY 0x02u
#define FILE_MAP_READ 0x0004u

struct WIN32_FIND_DATAA {
    DWORD dwFileAttributes;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    char cFileName[MAX_PATH];
};

// Failures set errno (and keep the one the system reported).
HANDLE CreateFileA(const char* name, DWORD access, DWORD shareMode, void* security, DWORD creation,
                   DWORD flags, HANDLE templ);
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);

// The mapping keeps the file open on its own, so the file handle may be
// closed first. An empty file gives a valid mapping and a view pointer that
// must not be read.
HANDLE CreateFileMappingA(HANDLE file, void* security, DWORD protect, DWORD maxHigh, DWORD maxLow,
                          const char* name);
void* MapViewOfFile(HANDLE mapping, DWORD access, DWORD offHigh, DWORD offLow, size_t bytes);
BOOL UnmapViewOfFile(const void* view);

// Closes a file, a mapping, a folder listing or a started program's handle.
BOOL CloseHandle(HANDLE h);

// Folder listing. The pattern is a folder path plus a last component with
// '*' and '?' (matched without regard to case; "*.*" matches every name).
// '.' and '..' come first when they match, then the other names in name order.
HANDLE FindFirstFileA(const char* pattern, WIN32_FIND_DATAA* data);
BOOL FindNextFileA(HANDLE find, WIN32_FIND_DATAA* data);
BOOL FindClose(HANDLE find);

// mode 0 exists, 2 writable, 4 readable, 6 both; 0 on success, -1 otherwise.
int _access(const char* path, int mode);
// Compares without regard to ASCII case: <0, 0, >0.
int _strcmpi(const char* a, const char* b);

// Turns '\' into '/' and matches each component without regard to case when
// the exact name does not exist; components that match nothing stay as given.
std::string QorResolvePath(const std::string& path);

#endif
