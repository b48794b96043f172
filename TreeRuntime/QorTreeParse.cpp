// Reading a tree-definition file into the tree's records, then computing the
// tree from them.
#include "QorTree.h"

#include "FdlReader.h"
#include "FdlTokenStream.h"
#include "QorTreeData.h"

void CQorTree::Parse(const unsigned char* bytes, size_t count, const std::string& path,
                     bool compute, int seed)
{
    SQorTreeData& data = Data();
    const size_t slash = path.find_last_of("/\\");
    data.m_fileFolder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);

    CFdlTokenStream stream(bytes, count);
    CFdlReader reader(data.m_general, data.m_levels, data.m_leafSet, data.m_wind);
    reader.Read(stream);
    stream.Release();

    ResolveBranchTexture(std::string(data.m_general.branchTextureName));
    SetLeafTexture(std::vector<SLeafTexture>(data.m_leafSet.textures));

    if (compute) {
        if (data.m_sizeOverride > -1.0f) {
            data.m_general.size = data.m_sizeOverride;
            data.m_general.sizeVariance = data.m_sizeVarianceOverride;
        }
        if (seed != -1)
            data.m_general.seed = seed;
        Compute(false);
        data.m_leafSet.Allocate(static_cast<int>(data.m_leafSet.textures.size()), false);
    }
}
