// Reads the token stream of a tree-definition file into the parameter
// records: general section with its branch block, leaf section with its leaf
// textures, wind section. Format errors throw QorFileError.
#ifndef FRONDEL_FDL_READER_H
#define FRONDEL_FDL_READER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "FdlLimits.h"
#include "FdlTokenStream.h"
#include "LeafSet.h"
#include "TreeParams.h"

// The four records a file fills, for callers that read without a tree.
struct SFdlRecords {
    SGeneralParams general;
    std::vector<SBranchLevel> levels;
    CLeafSet leafSet;
    SWindParams wind;
};

class CFdlReader {
public:
    enum EToken : int32_t {
        BeginFile = 1000,
        EndFile = 1001,
        BeginGeneral = 1002,
        EndGeneral = 1003,
        BeginLeaf = 1004,
        EndLeaf = 1005,
        EndLeafTexture = 1008,
        BeginLeafTextures = 1009,
        BeginWind = 1011,
        EndWind = 1012,
        BeginBranches = 1014,
        EndBranches = 1015,
        BeginLevel = 1016,
        EndLevel = 1017
    };

    static const char kHeader[];

    // The counts' ceilings (FdlLimits.h); a block beyond one is malformed.
    static constexpr int32_t kMaxLevels = g_nQorMaxTreeLevels;
    static constexpr int32_t kMaxLeafTextures = g_nQorMaxLeafTextures;

    CFdlReader(SGeneralParams& general, std::vector<SBranchLevel>& levels, CLeafSet& leafSet,
               SWindParams& wind);

    // Reads from the start of the stream to its end token. On an error the
    // records keep what was read before it.
    void Read(CFdlTokenStream& stream);

    static void ReadRecords(const uint8_t* bytes, size_t count, SFdlRecords& records);

    // On (the start value): the file must open with the begin token and the
    // header. Off: a file may also start directly with its first section.
    static void SetMarkerCheck(bool on);
    static bool GetMarkerCheck();

private:
    void ReadGeneral(CFdlTokenStream& stream);
    void ReadBranchBlock(CFdlTokenStream& stream);
    void ReadLevelItem(CFdlTokenStream& stream, int32_t id, SBranchLevel& level);
    void ReadLeaf(CFdlTokenStream& stream);
    void ReadLeafTextures(CFdlTokenStream& stream);
    void ReadLeafTextureItem(CFdlTokenStream& stream, int32_t id, SLeafTexture& texture);
    void ReadWind(CFdlTokenStream& stream);

    SGeneralParams& m_general;
    std::vector<SBranchLevel>& m_levels;
    CLeafSet& m_leafSet;
    SWindParams& m_wind;
};

#endif
