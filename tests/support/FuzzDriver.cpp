// A small stand-in for libFuzzer's driver so fuzz targets run in the ordinary
// sanitizer build: every corpus file is run as it stands, then mutated copies
// (bit flips, byte changes, truncations, splices, extreme integers) until the
// time or run budget ends. Same seed, same inputs.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct SSplitMix {
    uint64_t state;
    uint64_t Next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t n) { return n ? static_cast<size_t>(Next() % n) : 0; }
};

void ReadInputs(const std::string& arg, std::vector<std::vector<uint8_t>>& corpus)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    auto readOne = [&](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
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

void Mutate(std::vector<uint8_t>& data, SSplitMix& rng, const std::vector<std::vector<uint8_t>>& corpus)
{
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
            data.resize(rng.Below(data.size() + 1));
            break;
        case 3: {
            uint32_t v = kExtremes[rng.Below(sizeof(kExtremes) / sizeof(kExtremes[0]))];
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
                    size_t len = 1 + rng.Below(other.size() - from);
                    size_t at = rng.Below(data.size() + 1);
                    data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), other.begin() + static_cast<std::ptrdiff_t>(from),
                                other.begin() + static_cast<std::ptrdiff_t>(from + len));
                }
            }
            break;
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

int main(int argc, char** argv)
{
    double seconds = 5.0;
    long runs = -1;
    uint64_t seed = 1;
    std::vector<std::vector<uint8_t>> corpus;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg.rfind("-max_total_time=", 0) == 0)
            seconds = std::atof(arg.c_str() + 16);
        else if (arg.rfind("-runs=", 0) == 0)
            runs = std::atol(arg.c_str() + 6);
        else if (arg.rfind("-seed=", 0) == 0)
            seed = std::strtoull(arg.c_str() + 6, nullptr, 10);
        else if (arg[0] != '-')
            ReadInputs(arg, corpus);
    }
    if (corpus.empty())
        corpus.emplace_back();

    long executed = 0;
    for (const auto& input : corpus) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++executed;
    }
    SSplitMix rng{seed};
    auto start = std::chrono::steady_clock::now();
    while (runs < 0 || executed < runs) {
        if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
            break;
        std::vector<uint8_t> data = corpus[rng.Below(corpus.size())];
        Mutate(data, rng, corpus);
        LLVMFuzzerTestOneInput(data.data(), data.size());
        ++executed;
    }
    std::printf("fuzz: %ld inputs from %zu seeds, no fault\n", executed, corpus.size());
    return 0;
}
