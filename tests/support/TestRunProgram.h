// Runs a command line through the shell for tests of programs: its exit
// status and what it printed on the streams the command line sends to the pipe.
#ifndef QOR_TEST_RUN_PROGRAM_H
#define QOR_TEST_RUN_PROGRAM_H

#include <chrono>
#include <functional>
#include <string>

struct SProgramRun {
    int m_nStatus = -1;  // the exit status; 128 + the signal when one ended it
    std::string m_strOutput;
};

// command is a shell command line; add "2>&1" to read the errors too.
SProgramRun QorRunProgram(const std::string& command);

// Looks every few milliseconds until done holds, for the state of a program
// that runs on its own; false when it still does not after the limit.
bool QorPollUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

#endif
