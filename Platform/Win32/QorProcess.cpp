// WinExec and ShellExecuteA on posix_spawn; see QorProcess.h.
#include "QorProcess.h"

#include "QorWin32.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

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
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) {
        candidates.push_back(QorResolvePath(name));
    } else {
        if (currentFolderFirst)
            candidates.push_back(QorResolvePath("./" + name));
        const char* path = std::getenv("PATH");
        std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
        size_t start = 0;
        for (;;) {
            size_t colon = folders.find(':', start);
            std::string folder = folders.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            if (!folder.empty())
                candidates.push_back(folder + "/" + name);
            if (colon == std::string::npos)
                break;
            start = colon + 1;
        }
    }
    for (const std::string& candidate : candidates) {
        if (IsRunnable(candidate))
            return candidate;
        if (Exists(candidate))
            found = true;
    }
    return std::string();
}

// Starts the program with only the standard streams, and leaves a thread
// that reaps it when it ends.
int Spawn(const std::string& program, const std::vector<std::string>& words)
{
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0)
        return ENOMEM;
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    pid_t pid = 0;
    int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return error;
    try {
        std::thread([pid]() {
            int status;
            while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the program still runs; only its exit status lingers.
    }
    return 0;
}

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
    if (program.empty() && !found && words[0].size() > ending.size() &&
        _strcmpi(words[0].c_str() + words[0].size() - ending.size(), ending.c_str()) == 0)
        program = FindProgram(words[0].substr(0, words[0].size() - ending.size()), true, found);
    if (program.empty())
        return found ? ERROR_BAD_FORMAT : ERROR_FILE_NOT_FOUND;
    int error = Spawn(program, words);
    if (error == 0)
        return kStarted;
    return error == ENOMEM || error == EAGAIN ? 0u : ERROR_BAD_FORMAT;
}

HINSTANCE ShellExecuteA(HWND /*window*/, const char* /*operation*/, const char* file, const char* /*parameters*/,
                        const char* /*folder*/, int /*show*/)
{
    if (file == nullptr || file[0] == '\0')
        return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(ERROR_FILE_NOT_FOUND));
    bool found = false;
    // Only PATH: a file of that name in the current folder is not the opener.
    std::string opener = FindProgram("xdg-open", false, found);
    // The address is one argument of its own, never parsed by a shell.
    if (opener.empty() || Spawn(opener, {"xdg-open", file}) != 0)
        return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(SE_ERR_NOASSOC));
    return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(42));
}
