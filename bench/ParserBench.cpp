// Throughput of the text scanner on a large generated keyword text (from a
// buffer and from a mapped file) and of the parser's number readers on a
// large numeric table.
#include "QorParser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The keyword list passed to the scanner; it ends with an empty string.
std::string s_Keywords[] = {"mesh",    "group",  "material", "texture", "ambient", "diffuse", "specular",
                            "emission", "shine",  "verts",    "normals", "coords",  "strip",   "layer",
                            "blend",   "wrap",   "filter",   "name",    "flags",   "end",     ""};

// About `bytes` of model-like text: keywords, braces, names, strings,
// numbers of every form and both comment kinds. Fixed content, no randomness.
std::string MakeKeywordText(size_t bytes)
{
    // One block holds every number form the scanner must read: signed decimals, exponents, a
    // leading or trailing point, and k and M suffixes. It also holds both comment kinds.
    static const char* const kBlock =
        "group \"branch_%d\" {\n"
        "  material { ambient 0.2 0.2 0.2 1 diffuse 0.8 0.75 -0.5 1 shine 12.5 } // lit\n"
        "  texture \"textures/bark.tga\" flags 3 wrap 1 filter 2\n"
        "  /* vertex block */ verts %d ( 1.5 -2.25 3e2 ) ( .5 5. -1E+5 ) ( 4k 2M 7 )\n"
        "  strip 0 1 2 3 4 5 6 7 8 9 unknown_name another_one\n"
        "}\n";
    std::string text;
    text.reserve(bytes + 512);
    char block[512];
    // The loop stops at the first size of at least bytes, so the text overshoots by less than one
    // block. The extra 512 reserved covers that overshoot, because the block buffer limits each
    // block to 511 characters.
    for (int i = 0; text.size() < bytes; ++i) {
        std::snprintf(block, sizeof(block), kBlock, i, i * 3);
        text += block;
    }
    return text;
}

// Rows of eight numbers.
std::string MakeNumericTable(size_t bytes)
{
    std::string text;
    text.reserve(bytes + 256);
    char row[256];
    for (int i = 0; text.size() < bytes; ++i) {
        // For i = 3 the row is "3 0.7500 -0.3750 0.4286 3000 -3.003 3e-2 3", which is eight
        // numbers.
        std::snprintf(row, sizeof(row), "%d %.4f %.4f %.4f %g -%d.%03d %de-2 %d\n", i, i * 0.25, -i * 0.125,
                      i / 7.0, i * 1e3, i % 97, i % 1000, i % 50, i & 0xFF);
        text += row;
    }
    return text;
}

// 8 << 20 is 8,388,608 bytes of generated text.
const size_t kTextBytes = 8u << 20;

void CountTokens(CQorScanner& scanner, benchmark::State& state)
{
    size_t tokens = 0;
    // Counts one token per Match until the end symbol. The counter is overwritten each iteration
    // with the same count.
    while (scanner.GetCurrentToken() != CQorScanner::EofSym) {
        scanner.Match();
        ++tokens;
    }
    benchmark::DoNotOptimize(tokens);
    state.counters["tokens"] = static_cast<double>(tokens);
}

void BM_ScanKeywordTextFromBuffer(benchmark::State& state)
{
    std::string text = MakeKeywordText(kTextBytes);
    CQorScanner scanner(s_Keywords, -1);
    for (auto _ : state) {
        scanner.OpenBuffer(text);
        CountTokens(scanner, state);
        // The scanner is closed after each pass, so the next iteration opens the text anew.
        scanner.Close();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ScanKeywordTextFromBuffer)->Unit(benchmark::kMillisecond);

void BM_ScanKeywordTextFromFile(benchmark::State& state)
{
    std::string text = MakeKeywordText(kTextBytes);
    // The process id in the name keeps runs that happen at the same time from sharing a file.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("qor-parser-bench-" + std::to_string(getpid()) + ".txt"))
                           .string();
    {
        // The stream is scoped, so the file is written and closed before the scanner opens it.
        std::ofstream out(path, std::ios::binary);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    CQorScanner scanner(s_Keywords, -1);
    for (auto _ : state) {
        if (!scanner.OpenFile(path)) {
            state.SkipWithError("cannot open the generated file");
            // On failure the loop ends, but the file is still removed below.
            break;
        }
        CountTokens(scanner, state);
        scanner.Close();
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ScanKeywordTextFromFile)->Unit(benchmark::kMillisecond);

class CTableParser : public CQorParser {
public:
    std::vector<float> m_vValues;

protected:
    void OnParse() override
    {
        // The vector is cleared at the start of each parse, so after the loop both the vector and
        // the numbers counter reflect a single pass over the table.
        m_vValues.clear();
        while (GetCurrentToken() != EofSym)
            ParseFloats(m_vValues, 8);
    }
};

void BM_ParseNumericTable(benchmark::State& state)
{
    std::string text = MakeNumericTable(kTextBytes);
    CTableParser parser;
    for (auto _ : state) {
        parser.ParseBuffer(text);
        benchmark::DoNotOptimize(parser.m_vValues.data());
    }
    state.counters["numbers"] = static_cast<double>(parser.m_vValues.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseNumericTable)->Unit(benchmark::kMillisecond);

} // namespace
