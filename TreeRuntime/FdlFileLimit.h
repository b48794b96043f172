// The largest tree file the runtime reads. Tree files are small; anything
// larger is refused before it is read whole. The tools that write or print
// tree files keep to the same bound.
#ifndef QOR_FDL_FILE_LIMIT_H
#define QOR_FDL_FILE_LIMIT_H

#include <cstddef>

const size_t g_uQorMaxTreeFileBytes = size_t(64) << 20;

#endif
