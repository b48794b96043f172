// What the runtime reads of a tree file, shared with the tools that write or
// print tree files so that they write none it would refuse.
#ifndef QOR_FDL_LIMITS_H
#define QOR_FDL_LIMITS_H

#include <cstddef>
#include <cstdint>

// Tree files are small; anything larger is refused before it is read whole.
const size_t g_uQorMaxTreeFileBytes = size_t(64) << 20;

// A level or leaf texture costs the file a few bytes but the records far
// more (a level owns nine sampled curves), so the counts have ceilings well
// above any real tree; a block beyond one is malformed.
const int32_t g_nQorMaxTreeLevels = 1024;
const int32_t g_nQorMaxLeafTextures = 4096;

#endif
