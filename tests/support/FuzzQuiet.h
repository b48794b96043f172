// Quiet fuzz inputs: what the code under test prints while one input runs
// goes nowhere, and the standard streams come back after it. Sanitizer
// reports go to a copy of the real error stream taken once, so a fault found
// in the middle of an input is still reported. QOR_FUZZ_VERBOSE set in the
// environment leaves the streams alone (to replay a finding with its output).
#ifndef QOR_FUZZ_QUIET_H
#define QOR_FUZZ_QUIET_H

class CFuzzQuiet {
public:
    CFuzzQuiet();
    ~CFuzzQuiet();
    CFuzzQuiet(const CFuzzQuiet&) = delete;
    CFuzzQuiet& operator=(const CFuzzQuiet&) = delete;

    // A broken promise of the code under test: the message goes to the real
    // error stream, the streams come back, and the process traps so the
    // fuzzer keeps the input.
    [[noreturn]] static void Fail(const char* what);

private:
    bool m_bQuiet = false;
};

// Fails with the text of the condition when it does not hold.
#define QOR_FUZZ_CHECK(condition)                                                                                  \
    do {                                                                                                           \
        if (!(condition))                                                                                          \
            CFuzzQuiet::Fail("fuzz check failed: " #condition);                                                    \
    } while (0)

#endif
