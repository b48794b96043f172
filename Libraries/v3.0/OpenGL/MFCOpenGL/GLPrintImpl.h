// CGLPrint's private state and the packed-DIB builder its files share.
#ifndef QOR_GL_PRINT_IMPL_H
#define QOR_GL_PRINT_IMPL_H

#include "GLPrint.h"

struct SGLPrintImpl {
    int32_t m_nBits = 32;
    unsigned char* m_pSnapshot = nullptr;
    CGLPrint::SImageInfo m_SnapshotInfo;
};

// A movable block: header and rows padded to four bytes.
HGLOBAL QorPackedDib(const unsigned char* pixels, int width, int height, int bits);

#endif
