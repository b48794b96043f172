// Fault boxes by fork and exec of the box program, and the alarm watchdog.
#include "FaultBoxes.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <limits.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char kBoxProgramName[] = "QorErrorBox";

// The flags are sig_atomic_t so that code running inside a signal handler reads them whole.
volatile sig_atomic_t g_bOutOfProcess = 0;
volatile sig_atomic_t g_nWatchdogSeconds = 10;
// This is filled once at load; while it stays empty, RunBoxProgram declines at once.
char g_szBoxProgram[PATH_MAX] = "";

// The text goes straight to descriptor 2. A call interrupted by a signal is retried, and a partial
// write moves on past what was written; any other failure, or a zero return, drops the rest.
void WriteAll(const char* text, size_t length)
{
    while (length > 0) {
        ssize_t written = ::write(2, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

void WriteText(const char* text) { WriteAll(text, std::strlen(text)); }

bool IsProgram(const std::string& path)
{
    // The length test leaves room for the terminator when the path is copied into g_szBoxProgram.
    return !path.empty() && path.size() < sizeof(g_szBoxProgram) && ::access(path.c_str(), X_OK) == 0;
}

std::string FolderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    // A path with no slash yields ".", the current folder.
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Beside this library, in the programs' folder next to its folder, or beside
// the running program.
void FindBoxProgram()
{
    std::string candidates[3];
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&FindBoxProgram), &info) != 0 && info.dli_fname != nullptr) {
        char resolved[PATH_MAX];
        // realpath resolves symlinks to find the library's real folder; if it fails, the name from
        // dladdr is used as it is.
        std::string library = realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
        candidates[0] = FolderOf(library) + "/" + kBoxProgramName;
        candidates[1] = FolderOf(library) + "/../bin/" + kBoxProgramName;
    }
    char self[PATH_MAX];
    // One byte is kept back for the terminator added below; if readlink fails, the third candidate
    // stays empty, and IsProgram rejects it.
    ssize_t length = ::readlink("/proc/self/exe", self, sizeof(self) - 1);
    if (length > 0) {
        self[length] = '\0';
        candidates[2] = FolderOf(self) + "/" + kBoxProgramName;
    }
    // The candidates are tried in order, and the first executable one wins.
    for (const std::string& candidate : candidates)
        if (IsProgram(candidate)) {
            std::memcpy(g_szBoxProgram, candidate.c_str(), candidate.size() + 1);
            return;
        }
}

struct SFindAtLoad {
    SFindAtLoad() { FindBoxProgram(); }
} g_FindAtLoad;

// Decimal text of an unsigned value into a buffer of at least 11 bytes.
void ToDecimal(unsigned value, char* out)
{
    char digits[12];
    int count = 0;
    // The do-while makes 0 give "0". Digits are gathered lowest first and then reversed: 48 gives
    // '8', '4', then "48". Eleven bytes hold a 32-bit value's ten digits plus the terminator.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = 0; i < count; ++i)
        out[i] = digits[count - 1 - i];
    out[count] = '\0';
}

// True when the box program ran and ended normally.
bool RunBoxProgram(const char* text, const char* caption, UINT type)
{
    if (g_szBoxProgram[0] == '\0')
        return false;
    char typeText[12];
    ToDecimal(type, typeText);
    char* argv[] = {g_szBoxProgram, const_cast<char*>(caption), const_cast<char*>(text), typeText, nullptr};
    // A plain clone: no fork handlers run, so no lock of this process is taken.
    long child = ::syscall(SYS_clone, SIGCHLD, 0L, 0L, 0L, 0L);
    if (child < 0)
        return false;
    // The child calls only execve and _exit; exit code 127 marks an exec that failed.
    if (child == 0) {
        ::execve(g_szBoxProgram, argv, environ);
        ::_exit(127);
    }
    int status = 0;
    pid_t waited;
    do {
        waited = ::waitpid(static_cast<pid_t>(child), &status, 0);
    } while (waited < 0 && errno == EINTR);
    // An exit code of 127 counts as "did not run", so QorFaultBox falls back to standard error.
    return waited == child && WIFEXITED(status) && WEXITSTATUS(status) != 127;
}

void OnWatchdog(int)
{
    WriteText("Error log: the main window did not close in time; the program ends now.\n");
    ::_exit(1);
}

} // namespace

void QorSetFaultBoxesOutOfProcess(bool outOfProcess) { g_bOutOfProcess = outOfProcess ? 1 : 0; }

bool QorFaultBoxesOutOfProcess() { return g_bOutOfProcess != 0; }

const char* QorFaultBoxProgram() { return g_szBoxProgram; }

int QorFaultBox(HWND owner, const char* text, const char* caption, UINT type)
{
    // In process, the MessageBoxA result is returned. Out of process the answer is IDOK, whether
    // the box program ran or the text went to standard error.
    if (!g_bOutOfProcess)
        return MessageBoxA(owner, text, caption, type);
    if (RunBoxProgram(text, caption, type))
        return IDOK;
    WriteText(caption);
    WriteText(": ");
    WriteText(text);
    WriteText("\n");
    return IDOK;
}

void QorArmFaultWatchdog()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = OnWatchdog;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGALRM, &action, nullptr);
    sigset_t alarmOnly;
    sigemptyset(&alarmOnly);
    sigaddset(&alarmOnly, SIGALRM);
    ::sigprocmask(SIG_UNBLOCK, &alarmOnly, nullptr);
    unsigned seconds = static_cast<unsigned>(g_nWatchdogSeconds);
    ::alarm(seconds > 0 ? seconds : 1);
}

void QorDisarmFaultWatchdog() { ::alarm(0); }

void QorSetFaultWatchdogSeconds(unsigned seconds) { g_nWatchdogSeconds = static_cast<sig_atomic_t>(seconds); }
