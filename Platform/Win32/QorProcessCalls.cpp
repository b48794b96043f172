// Temporary folder and sleep on POSIX.
#include "QorProcessCalls.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

DWORD GetTempPathA(DWORD size, char* buffer)
{
    // A null buffer with size 0 falls through as a size query that returns the needed length.
    if (buffer == nullptr && size != 0)
        return 0;
    const char* env = std::getenv("TMPDIR");
    std::string path = (env != nullptr && env[0] != '\0') ? env : "/tmp";
    if (path.back() != '/')
        path += '/';
    // Example: TMPDIR unset gives "/tmp/", length 5; size 5 returns 6 and writes nothing, size 6
    // copies it and returns 5.
    if (path.size() + 1 > size)
        return static_cast<DWORD>(path.size() + 1);
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
