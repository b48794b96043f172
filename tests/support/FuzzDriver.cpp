// A small stand-in for libFuzzer's driver so fuzz targets run in the ordinary
// sanitizer build: every corpus file is run as it stands, then mutated copies
// (bit flips, byte changes, truncations, splices, extreme integers) until the
// time or run budget ends. Same seed, same inputs. An input that ends the
// process with a fault is kept as the file "fuzz-failure-input" in the
// working folder, to replay alone.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

// Defined by the fuzz target linked with this driver; every input goes through RunOne, and main
// ignores the returned value.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Present when a sanitizer runtime is linked in.
extern "C" __attribute__((weak)) void __sanitizer_set_death_callback(void (*callback)(void));

namespace {

// The bytes of the input being run, set by RunOne just before each call so KeepInput can write
// them from a signal handler or the sanitizer's death callback; they only describe a live input
// while that call runs.
const uint8_t* g_pInput = nullptr;
size_t g_nInputSize = 0;

// Only calls that are safe in a signal handler.
void KeepInput()
{
    // The name is relative, so the file lands in the process's working folder, and O_TRUNC
    // replaces a finding left there by an earlier run.
    static const char kName[] = "fuzz-failure-input";
    int fd = open(kName, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // write may take fewer bytes than asked, so this loops until all are out; an error or a
    // zero-byte write stops it and keeps what was written so far.
    for (size_t done = 0; done < g_nInputSize;) {
        ssize_t n = write(fd, g_pInput + done, g_nInputSize - done);
        if (n <= 0)
            break;
        done += size_t(n);
    }
    close(fd);
    // sizeof counts the closing zero byte, hence the minus one when writing.
    static const char kNote[] = "fuzz: the failing input is kept in fuzz-failure-input\n";
    ssize_t ignored = write(2, kNote, sizeof(kNote) - 1);
    (void)ignored;
}

// After keeping the input, this restores the default action and raises the same signal again, so
// the process still ends by that signal and its exit status shows which one.
void OnFault(int signal)
{
    KeepInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// The globals are set before the call, because a fault inside the target never returns here.
int RunOne(const std::vector<uint8_t>& input)
{
    g_pInput = input.data();
    g_nInputSize = input.size();
    return LLVMFuzzerTestOneInput(input.data(), input.size());
}

// A small 64-bit generator: each Next advances state and returns a mixed form of it, so one seed
// always yields the same sequence and with it the same mutated inputs.
struct SSplitMix {
    uint64_t state;
    uint64_t Next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A value in 0..n-1 by remainder, e.g. Below(4) is Next() % 4; 0 when n is 0, so callers can
    // pass the size of an empty input without dividing by zero.
    size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
};

// A folder adds every regular file under it at any depth, sorted by path so the corpus order, and
// with it the whole run, is the same each time; a plain file adds itself; anything else adds
// nothing.
void ReadInputs(const std::string& arg, std::vector<std::vector<uint8_t>>& corpus)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    auto readOne = [&](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    // The error_code overloads report a missing or unreadable path through ec instead of throwing,
    // and such a path adds no input.
    if (fs::is_directory(arg, ec)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(arg, ec))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            readOne(f);
    } else if (fs::is_regular_file(arg, ec)) {
        readOne(arg);
    }
}

// Applies one to four edits in a row, each picked from seven kinds; an edit that needs bytes the
// input lacks does nothing, and the edits that grow the input stop once it reaches 1u << 20 bytes.
void Mutate(std::vector<uint8_t>& data, SSplitMix& rng, const std::vector<std::vector<uint8_t>>& corpus)
{
    // Boundary values of 8, 16 and 32-bit integers, copied in as four bytes in the machine's byte
    // order.
    static const uint32_t kExtremes[] = {0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000u,
                                         0xFFFFFFFFu};
    int steps = 1 + static_cast<int>(rng.Below(4));
    for (int s = 0; s < steps; ++s) {
        switch (rng.Below(7)) {
        case 0:
            if (!data.empty())
                data[rng.Below(data.size())] ^= static_cast<uint8_t>(1u << rng.Below(8));
            break;
        case 1:
            if (!data.empty())
                data[rng.Below(data.size())] = static_cast<uint8_t>(rng.Next());
            break;
        case 2:
            // Cuts to a length in 0..size, so the input may shrink to nothing or keep its length;
            // an empty input stays empty.
            data.resize(rng.Below(data.size() + 1));
            break;
        case 3: {
            uint32_t v = kExtremes[rng.Below(sizeof(kExtremes) / sizeof(kExtremes[0]))];
            // at lies in 0..size-4 so all four bytes fall inside the data: with 10 bytes, at is
            // 0..6 and the last possible write covers bytes 6..9.
            if (data.size() >= 4) {
                size_t at = rng.Below(data.size() - 3);
                std::memcpy(&data[at], &v, 4);
            }
            break;
        }
        case 4:
            if (data.size() < (1u << 20))
                data.insert(data.begin() + static_cast<std::ptrdiff_t>(rng.Below(data.size() + 1)),
                            static_cast<uint8_t>(rng.Next()));
            break;
        case 5:
            if (!corpus.empty()) {
                const auto& other = corpus[rng.Below(corpus.size())];
                if (!other.empty() && data.size() < (1u << 20)) {
                    size_t from = rng.Below(other.size());
                    // from is in 0..size-1 and len in 1..size-from, so the slice is never empty
                    // and ends inside other: with 5 bytes and from 3, len is 1 or 2.
                    size_t len = 1 + rng.Below(other.size() - from);
                    size_t at = rng.Below(data.size() + 1);
                    data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                                other.begin() + static_cast<std::ptrdiff_t>(from + len));
                }
            }
            break;
        // The seventh kind removes one byte, only while more than one is left.
        default:
            if (data.size() > 1) {
                size_t at = rng.Below(data.size());
                data.erase(data.begin() + static_cast<std::ptrdiff_t>(at));
            }
            break;
        }
    }
}

} // namespace

// Flags take libFuzzer's spelling: -max_total_time in seconds (5 by default), -runs as a total
// that counts the seed runs too (negative means no limit), and -seed for the generator. Arguments
// not starting with '-' are corpus files or folders, and unknown flags are ignored.
int main(int argc, char** argv)
{
    double seconds = 5.0;
    long runs = -1;
    uint64_t seed = 1;
    std::vector<std::vector<uint8_t>> corpus;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // rfind at position 0 tests for a prefix, and the offsets 16 and 6 are the prefix lengths,
        // skipping to the value.
        if (arg.rfind("-max_total_time=", 0) == 0)
            seconds = std::atof(arg.c_str() + 16);
        else if (arg.rfind("-runs=", 0) == 0)
            runs = std::atol(arg.c_str() + 6);
        else if (arg.rfind("-seed=", 0) == 0)
            seed = std::strtoull(arg.c_str() + 6, nullptr, 10);
        else if (arg[0] != '-')
            ReadInputs(arg, corpus);
    }
    // With no seeds read, one empty input stands in, so the mutation loop always has an input to
    // pick.
    if (corpus.empty())
        corpus.emplace_back();

    // Sanitizer reports end through their death callback; traps and aborts
    // through a signal.
    if (__sanitizer_set_death_callback != nullptr)
        __sanitizer_set_death_callback(KeepInput);
    for (int signal : {SIGILL, SIGABRT, SIGSEGV, SIGBUS, SIGFPE})
        std::signal(signal, OnFault);

    // executed counts the seed runs too, so with -runs=3 and five seeds every seed still runs once
    // and no mutated input follows.
    long executed = 0;
    for (const auto& input : corpus) {
        RunOne(input);
        ++executed;
    }
    // The generator is seeded only after the seed runs, so the mutation sequence depends on the
    // seed value alone.
    SSplitMix rng{seed};
    auto start = std::chrono::steady_clock::now();
    // The time limit is measured from here, after the seed runs, and checked before each input, so
    // one slow input can run past it.
    while (runs < 0 || executed < runs) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
            break;
        // A copy of a random seed; mutated inputs are never added back, so each one is at most
        // four edits away from a seed.
        std::vector<uint8_t> data = corpus[rng.Below(corpus.size())];
        Mutate(data, rng, corpus);
        RunOne(data);
        ++executed;
    }
    // Reached only when no input ended the process.
    std::printf("fuzz: %ld inputs from %zu seeds, no fault\n", executed, corpus.size());
    return 0;
}
