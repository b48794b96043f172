// Reading a tree-definition file into the tree's records, then computing the
// tree from them.
#include "QorTree.h"

#include <cstdint>

#include "FdlReader.h"
#include "FdlTokenStream.h"
#include "QorTreeData.h"

// Reads the file's fields into the general, level, leaf-set and wind records, hands the branch and
// leaf textures on, and only when compute is set applies the size override and seed and then
// computes the tree.
void CQorTree::Parse(const uint8_t* bytes, size_t count, const std::string& path,
                     bool compute, int seed)
{
    SQorTreeData& data = Data();
    const size_t slash = path.find_last_of("/\\");
    // The folder keeps its trailing separator: "a/b/tree.fdl" gives "a/b/", and a path with no
    // slash or backslash gives an empty folder.
    data.fileFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);

    CFdlTokenStream stream(bytes, count);
    CFdlReader reader(data.general, data.levels, data.leafSet, data.wind);
    reader.Read(stream);
    stream.Release();

    ResolveBranchTexture(std::string(data.general.branchTextureName));
    SetLeafTexture(std::vector<SLeafTexture>(data.leafSet.textures));

    if (compute) {
        // The override takes effect only above its default of -1, so -1 leaves the file's size and
        // variance in place.
        if (data.sizeOverride > -1.0f) {
            data.general.size = data.sizeOverride;
            data.general.sizeVariance = data.sizeVarianceOverride;
        }
        // A seed of -1 keeps the seed read from the file.
        if (seed != -1)
            data.general.seed = seed;
        Compute(false);
        data.leafSet.Allocate(static_cast<int>(data.leafSet.textures.size()), false);
    }
}
