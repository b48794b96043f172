// gm3writer: writes a sample Gm3 model, a flat textured grid, in the plain
// or the compressed form.
//   gm3writer OUT.gm3 [--compressed] [--grid COLUMNS ROWS] [--texture NAME]
#include "Gm3FileLimits.h"
#include "Gm3Writer.h"
#include "QorToolFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>

namespace {

// Exit code 2 marks a misused command line, as main does for every bad argument.
int Usage()
{
    std::fprintf(stderr, "usage: gm3writer OUT.gm3 [--compressed] [--grid COLUMNS ROWS] [--texture NAME]\n");
    return 2;
}

// A grid count: a whole number from 1 to 4096 and nothing after it.
bool ReadCount(const char* text, int& value)
{
    // errno is cleared so an out-of-range strtol result is seen; the end checks refuse "" and
    // "12x". strtol skips leading blanks and takes a sign, so " +8" counts as 8, while "-3" fails
    // the range test.
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || number < 1 || number > 4096)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // The output comes first: an option there would become the file's name.
    if (argc < 2 || argv[1][0] == '-')
        return Usage();
    bool compressed = false;
    // Without --grid the model is an 8 x 8 grid.
    int columns = 8, rows = 8;
    const char* texture = nullptr;
    // Options may come in any order and repeat; a later --grid or --texture replaces an earlier
    // one.
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--compressed") == 0) {
            compressed = true;
        } else if (std::strcmp(argv[i], "--grid") == 0) {
            // Both numbers must follow: "--grid 4" at the end of the line stops here.
            if (i + 2 >= argc) {
                std::fprintf(stderr, "gm3writer: --grid needs COLUMNS and ROWS\n");
                return 2;
            }
            // Each ++i takes the next argument, so argv[i] in the message is the one refused, and
            // the loop's own ++i then moves past ROWS.
            for (int* count : {&columns, &rows})
                if (!ReadCount(argv[++i], *count)) {
                    std::fprintf(stderr, "gm3writer: --grid takes whole numbers from 1 to 4096, not \"%s\"\n",
                                 argv[i]);
                    return 2;
                }
        } else if (std::strcmp(argv[i], "--texture") == 0) {
            // An empty word, or one starting with '-', counts as a missing NAME, so a texture name
            // cannot begin with a dash.
            if (i + 1 >= argc || argv[i + 1][0] == '\0' || argv[i + 1][0] == '-') {
                std::fprintf(stderr, "gm3writer: --texture needs a NAME\n");
                return 2;
            }
            texture = argv[++i];
            if (!CGm3Writer::CanQuote(texture)) {
                std::fprintf(stderr,
                             "gm3writer: a texture name in a model cannot hold a double quote or a line break, "
                             "so \"%s\" would not read back\n",
                             texture);
                return 2;
            }
        } else {
            std::fprintf(stderr, "gm3writer: unknown option %s\n", argv[i]);
            return Usage();
        }
    }
    // The largest grid takes a few GiB while it is made.
    try {
        // With cells of size 1 the grid spans columns x rows units from the origin.
        SGm3WriterGroup grid = CGm3Writer::MakeGrid(columns, rows, 1.0f);
        if (texture != nullptr)
            grid.m_vLayers.push_back(SGm3WriterLayer{texture, ""});
        const std::string text = CGm3Writer::WriteText({grid});
        // Only the compressed form has a size limit; plain text is written whatever its length.
        if (compressed && text.size() > g_uQorGm3MaxCompressedText) {
            std::fprintf(stderr,
                         "gm3writer: the model text would be %zu bytes, more than the %s a compressed model may "
                         "hold; write it plain or with fewer cells\n",
                         text.size(), QorSizeText(g_uQorGm3MaxCompressedText).c_str());
            return 1;
        }
        std::string error;
        // Compress throws std::runtime_error when zlib fails; the handler below reports it and
        // exits 1.
        if (!CGm3Writer::WriteFile(argv[1], compressed ? CGm3Writer::Compress(text) : text, &error)) {
            std::fprintf(stderr, "gm3writer: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::bad_alloc&) {
        // bad_alloc comes first because it derives from std::exception and would otherwise be
        // caught by the general handler.
        std::fprintf(stderr, "gm3writer: not enough memory for a grid of %d x %d cells\n", columns, rows);
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "gm3writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
