// Running a program for a test (see the header).
#include "TestRunProgram.h"

#include <cstdio>
#include <sys/wait.h>
#include <thread>

// done is tested before the deadline on every pass, so a condition already true returns at once
// even with a zero limit, and done gets one last test after the deadline passes.
bool QorPollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Reads to end of file before pclose so the command finishes and its status is known; m_nStatus
// stays -1 when popen fails or the status is neither an exit nor a signal. A command killed by
// SIGKILL (9) gives 137.
SProgramRun QorRunProgram(const std::string& command)
{
    SProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.m_strOutput.append(buffer, got);
    const int status = pclose(pipe);
    if (WIFEXITED(status))
        run.m_nStatus = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.m_nStatus = 128 + WTERMSIG(status);
    return run;
}
