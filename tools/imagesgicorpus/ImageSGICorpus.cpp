// Writes small SGI files of every layout the reader knows into a folder:
// imagesgicorpus <folder>. The fuzz target of the SGI reader starts from them.
#include <cstdio>
#include <string>

#include "QorWholeFile.h"
#include "SGIFixtures.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: imagesgicorpus <folder>\n");
        return 2;
    }
    // Each file name is joined to the folder with "/".
    const std::string folder = argv[1];
    // Fields in order: name, run-length encoding, little-endian byte order, bytes per channel,
    // dimension, width, height, depth.
    struct {
        const char* name;
        bool rle, littleEndian;
        int bytesPerChannel, dimension, width, height, depth;
    } files[] = {
        {"verbatim-rgb.sgi", false, false, 1, 3, 5, 4, 3},
        {"rle-rgba.sgi", true, false, 1, 3, 6, 3, 4},
        {"rle-grey.sgi", true, false, 1, 3, 4, 4, 1},
        {"verbatim-16bit.sgi", false, false, 2, 3, 3, 2, 2},
        {"rle-16bit.sgi", true, false, 2, 3, 3, 3, 3},
        {"little-endian-rle.sgi", true, true, 1, 3, 4, 2, 3},
        {"little-endian-verbatim.sgi", false, true, 2, 3, 2, 2, 1},
        {"one-row.sgi", false, false, 1, 1, 8, 1, 1},
        {"one-channel-dim2.sgi", true, false, 1, 2, 4, 3, 1},
    };
    for (const auto& f : files) {
        // The pattern takes only the size; the layout fields are set on it before MakeSgiFile
        // builds the bytes.
        SSgiFixture fixture = MakeSgiPattern(f.width, f.height, f.depth);
        fixture.rle = f.rle;
        fixture.littleEndian = f.littleEndian;
        fixture.bytesPerChannel = f.bytesPerChannel;
        fixture.dimension = f.dimension;
        std::string bytes = MakeSgiFile(fixture);
        std::string error;
        // The first failed write stops the run with exit 1; files written before it stay.
        if (!QorWriteWholeFile(folder + "/" + f.name, bytes, &error)) {
            std::fprintf(stderr, "imagesgicorpus: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
