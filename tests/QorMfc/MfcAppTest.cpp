// Programs with one global CWinApp and the layer's main: InitInstance, the
// message loop and ExitInstance, whose value is the exit code.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

struct SRun {
    int m_nCode = -1;
    std::string m_sOutput;
};

SRun RunProbe(const std::string& arguments)
{
    SRun run;
    std::string command = std::string(QOR_APP_PROBE) + " " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char line[256];
    while (std::fgets(line, sizeof(line), pipe))
        run.m_sOutput += line;
    int status = pclose(pipe);
    run.m_nCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(MfcApp, InitInstanceLoopAndExitInstanceMakeTheExitCode)
{
    struct SCase {
        const char* m_pszArguments;
        int m_nCode;
        const char* m_pszOutput;
    } cases[] = {
        {"quit", 9, "exit 9 main gone\n"},        // the quit message's code through ExitInstance
        {"fail", 7, "exit 0 main gone\n"},        // InitInstance fails: no loop, ExitInstance still runs
        {"frame", 0, "closed\nexit 0 main gone\n"}, // closing the main window ends the loop
    };
    for (const SCase& test : cases) {
        SRun run = RunProbe(test.m_pszArguments);
        EXPECT_EQ(run.m_nCode, test.m_nCode) << test.m_pszArguments;
        EXPECT_EQ(run.m_sOutput, test.m_pszOutput) << test.m_pszArguments;
    }
}

} // namespace
