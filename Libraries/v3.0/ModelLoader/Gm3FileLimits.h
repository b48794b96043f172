// What the Gm3 reader takes of a compressed model, shared with the tool that
// writes sample models so that it writes none the reader would refuse.
#ifndef QOR_GM3_FILE_LIMITS_H
#define QOR_GM3_FILE_LIMITS_H

#include <cstddef>

// The largest text a compressed file may announce.
const size_t g_uQorGm3MaxCompressedText = size_t(256) << 20;

#endif
