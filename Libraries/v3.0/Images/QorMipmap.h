// One mipmap level handed out or taken in by an image. The pixel buffer
// belongs to whoever made the record; the library makes its buffers with
// new[], so the caller frees them with delete[].
#ifndef QOR_MIPMAP_H
#define QOR_MIPMAP_H

struct SQorMipmap {
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nDepth = 0; // bytes per pixel
    unsigned char* m_pPixels = nullptr; // rows bottom first
};

#endif
