// The launcher's capability check as the execute button runs it: hidden
// window, closest pixel format, context, the sixteen tests, release. Needs
// an X server; without one the program runs itself under a virtual one.
#include "LauncherSystemCheck.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Before main: with no display, start again under the virtual X server.
const bool g_bDisplayChecked = [] {
    const char* display = std::getenv("DISPLAY");
    if ((display && *display) || std::getenv("QOR_LAUNCHER_BENCH_REEXEC"))
        return true;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    for (size_t start = 0; start < all.size();) {
        const size_t end = all.find('\0', start);
        words.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    std::vector<char*> argv;
    std::string script = QOR_XVFB_RUN;
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0)
        return false;
    std::string self(path, static_cast<size_t>(length));
    argv.push_back(&script[0]);
    argv.push_back(&self[0]);
    for (size_t i = 1; i < words.size(); ++i)
        argv.push_back(&words[i][0]);
    argv.push_back(nullptr);
    setenv("QOR_LAUNCHER_BENCH_REEXEC", "1", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    execv(script.c_str(), argv.data());
    return false;
}();

void BM_CheckSystem(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no X server: run under tests/support/run-under-xvfb.sh");
        return;
    }
    for (auto _ : state) {
        std::string missing = LauncherRunCheck();
        benchmark::DoNotOptimize(missing);
        if (!missing.empty()) {
            state.SkipWithError(("features missing: " + missing).c_str());
            return;
        }
    }
}
BENCHMARK(BM_CheckSystem)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
