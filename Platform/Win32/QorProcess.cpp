// WinExec, ShellExecuteA and ShellExecuteExA on posix_spawn, and the exit
// status of a started opener; see QorProcess.h.
#include "QorProcess.h"

#include "QorHandleTable.h"
#include "QorWin32.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

// environ is passed to posix_spawn, so the started program gets this process's environment
// unchanged.
extern char** environ;

namespace {

// Splits at runs of spaces and tabs, so "a  b\tc" gives "a", "b" and "c"; leading, trailing and
// repeated blanks yield no empty words, and quotes are ordinary characters.
std::vector<std::string> SplitAtBlanks(const char* text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* p = text; *p != '\0'; ++p) {
        if (*p == ' ' || *p == '\t') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += *p;
        }
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

// stat follows symlinks, so a link to a regular executable file counts; a folder with its execute
// bit set does not.
bool IsRunnable(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The program file of a command's first word, "" when none is found; sets
// found when a file of that name exists (even if it cannot be run).
std::string FindProgram(const std::string& name, bool currentFolderFirst, bool& found)
{
    found = false;
    std::vector<std::string> candidates;
    // A name holding either slash is tried only as that path, with backslashes turned to slashes
    // and case resolved; PATH is not searched.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        candidates.push_back(QorResolvePath(name));
    } else {
        if (currentFolderFirst)
            candidates.push_back(QorResolvePath("./" + name));
        const char* path = std::getenv("PATH");
        // With PATH unset a fixed list is searched; a set but empty PATH yields one empty folder,
        // which is skipped, so no folder is searched.
        std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
        size_t start = 0;
        for (;;) {
            size_t colon = folders.find(':', start);
            std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            // Empty folders, from "::" or a leading or trailing colon, are skipped rather than
            // read as the current folder.
            if (!folder.empty())
                candidates.push_back(folder + "/" + name);
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    // Candidates are tried in order and the first runnable one wins; an existing one that cannot
    // be run sets found, which lets WinExec tell ERROR_BAD_FORMAT from ERROR_FILE_NOT_FOUND.
    for (const std::string& candidate : candidates) {
        if (IsRunnable(candidate))
            return candidate;
        if (Exists(candidate))
            found = true;
    }
    return std::string();
}

// The status GetExitCodeProcess reports for a waitpid status.
DWORD ExitCode(int status)
{
    // Example: a child killed by signal 9 reports 137, and one that called exit(3) reports 3.
    if (WIFSIGNALED(status))
        return 128u + static_cast<DWORD>(WTERMSIG(status));
    return static_cast<DWORD>(WEXITSTATUS(status));
}

// Starts the program with only the standard streams, and leaves a thread
// that reaps it when it ends (and records its status in end, when given).
int Spawn(const std::string& program, const std::vector<std::string>& words,
          const std::shared_ptr<SQorProcessEnd>& end = nullptr)
{
    // argv points into the strings of words, which outlive the posix_spawn call that reads them.
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return ENOMEM;
    // In the child, every descriptor from 3 up is closed, leaving only standard input, output and
    // error.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    // program is the resolved path, since posix_spawn does no PATH search; argv[0] stays the word
    // as written.
    int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return error;
    try {
        // The thread holds its own copy of end, so the record stays alive until the reaper writes
        // to it, whoever else drops it.
        std::thread([pid, end]() {
            int status = 0;
            int reaped = 0;
            // Retries only when a signal interrupts waitpid; any other failure leaves reaped
            // negative.
            while ((reaped = ::waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
            }
            if (end) {
                // A status another reaper took is not known: no failure.
                std::lock_guard<std::mutex> lock(end->m_Mutex);
                end->m_dwStatus = reaped == pid ? ExitCode(status) : 0u;
                // Status and flag are set under the record's mutex, so GetExitCodeProcess never
                // sees one without the other.
                end->m_bEnded = true;
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the program still runs; its exit status lingers
        // until a caller asks for it.
        if (end) {
            std::lock_guard<std::mutex> lock(end->m_Mutex);
            // Only this path records the pid, so GetExitCodeProcess can reap the program itself
            // with a non-blocking wait.
            end->m_iPid = pid;
        }
    }
    // Zero means started, even when no reaper thread could be made.
    return 0;
}

// The header promises a value above 31 once WinExec has started the program.
const UINT kStarted = 33;

} // namespace

UINT WinExec(const char* commandLine, UINT /*show*/)
{
    if (commandLine == nullptr)
        return 0;
    std::vector<std::string> words = SplitAtBlanks(commandLine);
    if (words.empty())
        return 0;
    bool found = false;
    std::string program = FindProgram(words[0], true, found);
    const std::string ending = ".exe";
    // The ".exe" retry runs only when no candidate existed at all; "Tool.EXE" (the ending matches
    // without regard to case) is retried as "Tool", while ".exe" alone is too short to strip.
    if (program.empty() && !found && words[0].size() > ending.size() &&
        _strcmpi(words[0].c_str() + words[0].size() - ending.size(), ending.c_str()) == 0)
        program = FindProgram(words[0].substr(0, words[0].size() - ending.size()), true, found);
    if (program.empty())
        return found ? ERROR_BAD_FORMAT : ERROR_FILE_NOT_FOUND;
    int error = Spawn(program, words);
    if (error == 0)
        return kStarted;
    // Out of memory or processes gives 0; any other spawn error, such as ENOEXEC or EACCES, gives
    // ERROR_BAD_FORMAT.
    return error == ENOMEM || error == EAGAIN ? 0u : ERROR_BAD_FORMAT;
}

HINSTANCE ShellExecuteA(HWND window, const char* operation, const char* file, const char* parameters,
                        const char* folder, int show)
{
    // The zeroed record has fMask 0, so no process handle is asked for.
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof(info);
    info.hwnd = window;
    info.lpVerb = operation;
    info.lpFile = file;
    info.lpParameters = parameters;
    info.lpDirectory = folder;
    info.nShow = show;
    ShellExecuteExA(&info);
    // The code travels in hInstApp; the BOOL result is not needed.
    return info.hInstApp;
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info)
{
    if (info == nullptr)
        return FALSE;
    // Cleared first so every failure path leaves a null handle.
    info->hProcess = nullptr;
    // Stores the code and maps it to a BOOL: ERROR_FILE_NOT_FOUND (2) and SE_ERR_NOASSOC (31) give
    // FALSE, 42 gives TRUE.
    auto answer = [info](uintptr_t result) {
        info->hInstApp = reinterpret_cast<HINSTANCE>(result);
        return result > 32 ? TRUE : FALSE;
    };
    if (info->lpFile == nullptr || info->lpFile[0] == '\0')
        return answer(ERROR_FILE_NOT_FOUND);
    bool found = false;
    // Only PATH: a file of that name in the current folder is not the opener.
    const std::string opener = FindProgram("xdg-open", false, found);
    if (opener.empty())
        return answer(SE_ERR_NOASSOC);
    // Without SEE_MASK_NOCLOSEPROCESS, end stays null and the reaper records nothing.
    std::shared_ptr<SQorProcessEnd> end;
    if (info->fMask & SEE_MASK_NOCLOSEPROCESS)
        end = std::make_shared<SQorProcessEnd>();
    // The address is one argument of its own, never parsed by a shell.
    if (Spawn(opener, {"xdg-open", info->lpFile}, end) != 0)
        return answer(SE_ERR_NOASSOC);
    if (end) {
        SQorHandleEntry entry;
        entry.m_eKind = SQorHandleEntry::Process;
        entry.m_pEnd = end;
        CQorHandleTable& table = CQorHandleTable::Instance();
        std::lock_guard<std::mutex> lock(table.Mutex());
        // The entry shares end with the reaper thread, so the handle sees the status the thread
        // records.
        info->hProcess = table.Add(std::move(entry));
    }
    return answer(42);
}

BOOL GetExitCodeProcess(HANDLE process, DWORD* code)
{
    // A null code pointer fails through errno, not a Win32 last error.
    if (code == nullptr) {
        errno = EINVAL;
        return FALSE;
    }
    std::shared_ptr<SQorProcessEnd> end;
    {
        CQorHandleTable& table = CQorHandleTable::Instance();
        std::lock_guard<std::mutex> lock(table.Mutex());
        SQorHandleEntry* entry = table.Get(process, SQorHandleEntry::Process);
        if (entry == nullptr)
            return FALSE;
        // end is copied out under the table's lock, then its own mutex is taken after that lock is
        // released, so the two are never held together.
        end = entry->m_pEnd;
    }
    std::lock_guard<std::mutex> lock(end->m_Mutex);
    int status = 0;
    // Polls only for a positive m_iPid, which Spawn stores when no reaper thread could start;
    // WNOHANG keeps this from blocking, and a still-running program leaves the record unchanged.
    if (!end->m_bEnded && end->m_iPid > 0 && ::waitpid(end->m_iPid, &status, WNOHANG) == end->m_iPid) {
        end->m_dwStatus = ExitCode(status);
        end->m_bEnded = true;
    }
    *code = end->m_bEnded ? end->m_dwStatus : STILL_ACTIVE;
    return TRUE;
}
