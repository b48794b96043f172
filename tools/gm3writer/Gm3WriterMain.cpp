// gm3writer: writes a sample Gm3 model, a flat textured grid, in the plain
// or the compressed form.
//   gm3writer OUT.gm3 [--compressed] [--grid COLUMNS ROWS] [--texture NAME]
#include "Gm3Writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: gm3writer OUT.gm3 [--compressed] [--grid COLUMNS ROWS] [--texture NAME]\n");
        return 2;
    }
    bool compressed = false;
    int columns = 8, rows = 8;
    const char* texture = nullptr;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--compressed") == 0) {
            compressed = true;
        } else if (std::strcmp(argv[i], "--grid") == 0 && i + 2 < argc) {
            columns = std::atoi(argv[++i]);
            rows = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--texture") == 0 && i + 1 < argc) {
            texture = argv[++i];
        } else {
            std::fprintf(stderr, "gm3writer: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (columns < 1 || rows < 1 || columns > 4096 || rows > 4096) {
        std::fprintf(stderr, "gm3writer: grid size out of range\n");
        return 2;
    }
    SGm3WriterGroup grid = CGm3Writer::MakeGrid(columns, rows, 1.0f);
    if (texture != nullptr)
        grid.m_vLayers.push_back(SGm3WriterLayer{texture, ""});
    std::string text = CGm3Writer::WriteText({grid});
    std::string bytes = compressed ? CGm3Writer::Compress(text) : text;
    if (!CGm3Writer::WriteFile(argv[1], bytes)) {
        std::fprintf(stderr, "gm3writer: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
