// Starting programs in Win32 shape. No call runs a shell or waits: the
// program is started with posix_spawn, inherits only the standard streams,
// and is reaped by a detached thread when it ends, so none stays a zombie.
#ifndef QOR_PROCESS_H
#define QOR_PROCESS_H

#include "QorResources.h"
#include "QorWin32Gdi.h"

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_BAD_FORMAT 11u
#define SE_ERR_NOASSOC 31

#define SEE_MASK_NOCLOSEPROCESS 0x00000040u
#define STILL_ACTIVE 259u

// The command is split at blanks (spaces and tabs; no quoting). The first
// word is looked for in the current folder, then in each folder of PATH
// (a word holding a '/' or '\' is a path, resolved without regard to case);
// a name ending ".exe" that is not found is tried without the ending. The
// words are the program's argv. Above 31 once started; ERROR_FILE_NOT_FOUND
// (2) when no such program, ERROR_BAD_FORMAT (11) when it cannot be run,
// 0 for an empty command or no resources.
UINT WinExec(const char* commandLine, UINT show);

// Opens the file or address with xdg-open, which gets it as its one
// argument (the operation, parameters and folder are not used). Above 32
// once started, else SE_ERR_NOASSOC (31) when xdg-open cannot be run or
// ERROR_FILE_NOT_FOUND (2) for a null or empty file.
HINSTANCE ShellExecuteA(HWND window, const char* operation, const char* file, const char* parameters,
                        const char* folder, int show);

struct SHELLEXECUTEINFOA {
    DWORD cbSize;
    DWORD fMask;
    HWND hwnd;
    const char* lpVerb;
    const char* lpFile;
    const char* lpParameters;
    const char* lpDirectory;
    int nShow;
    HINSTANCE hInstApp; // what ShellExecuteA would return
    HANDLE hProcess;    // with SEE_MASK_NOCLOSEPROCESS: the opener, once started
};
// ShellExecuteA on a record; TRUE once the opener is started. With
// SEE_MASK_NOCLOSEPROCESS the opener's process comes back in hProcess, for
// GetExitCodeProcess until CloseHandle.
BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

// STILL_ACTIVE while the process runs, then its exit status (128 and the
// signal's number for one a signal ended, as shells report it).
BOOL GetExitCodeProcess(HANDLE process, DWORD* code);

#endif
