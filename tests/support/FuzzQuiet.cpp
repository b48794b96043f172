// Quiet fuzz inputs; see FuzzQuiet.h.
#include "FuzzQuiet.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

// Present when a sanitizer runtime is linked in.
extern "C" __attribute__((weak)) void __sanitizer_set_report_fd(void* fd);

namespace {

// Process-wide streams state made once: copies of the original standard output and error, and
// /dev/null, each above descriptor 2 and close-on-exec, so pointing 1 and 2 elsewhere never loses
// the originals.
struct SStreams {
    bool m_bVerbose = std::getenv("QOR_FUZZ_VERBOSE") != nullptr;
    int m_nOut = -1; // copies of the streams as the process got them
    int m_nErr = -1;
    int m_nNull = -1;

    SStreams()
    {
        if (m_bVerbose)
            return;
        // F_DUPFD_CLOEXEC with 3 takes the lowest free descriptor from 3 up, out of the way of the
        // three standard ones.
        m_nOut = fcntl(1, F_DUPFD_CLOEXEC, 3);
        m_nErr = fcntl(2, F_DUPFD_CLOEXEC, 3);
        m_nNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // While an input runs, descriptor 2 goes to /dev/null, so sanitizer reports are sent to
        // the saved copy instead.
        if (m_nErr >= 0 && __sanitizer_set_report_fd != nullptr)
            __sanitizer_set_report_fd(reinterpret_cast<void*>(static_cast<intptr_t>(m_nErr)));
    }

    // False in verbose mode or when any descriptor could not be made; then inputs run with their
    // output left alone.
    bool CanSilence() const { return !m_bVerbose && m_nOut >= 0 && m_nErr >= 0 && m_nNull >= 0; }

    // Flushes first so output buffered while silenced goes to /dev/null rather than onto the
    // restored streams.
    void Restore() const
    {
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(m_nOut, 1);
        dup2(m_nErr, 2);
    }
};

SStreams& Streams()
{
    static SStreams streams;
    return streams;
}

} // namespace

CFuzzQuiet::CFuzzQuiet()
{
    const SStreams& streams = Streams();
    if (!streams.CanSilence())
        return;
    std::fflush(stdout);
    std::fflush(stderr);
    // Quiet only when both redirects succeed; if the second fails, Restore undoes the first.
    m_bQuiet = dup2(streams.m_nNull, 1) >= 0 && dup2(streams.m_nNull, 2) >= 0;
    if (!m_bQuiet)
        streams.Restore();
}

CFuzzQuiet::~CFuzzQuiet()
{
    if (m_bQuiet)
        Streams().Restore();
}

// Restores the streams whether or not a CFuzzQuiet is alive, so the message is seen, then traps so
// the process ends as a fault instead of exiting.
void CFuzzQuiet::Fail(const char* what)
{
    const SStreams& streams = Streams();
    if (streams.CanSilence())
        streams.Restore();
    std::fprintf(stderr, "%s\n", what);
    std::fflush(stderr);
    __builtin_trap();
}
