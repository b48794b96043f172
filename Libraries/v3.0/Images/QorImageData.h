// The private record behind CQorImage, shared by the handles copied from one
// another and freed with the last of them. Only the image library sees it.
#ifndef QOR_IMAGE_DATA_H
#define QOR_IMAGE_DATA_H

#include <cstdint>

class CQorBaseImage;

struct SQorImageData {
    CQorBaseImage* m_pCodec = nullptr; // null while the image is empty
    uint32_t m_nOptFlags = 0;
    float m_fXScale = 0.0f;
    float m_fYScale = 0.0f;
    int m_nHandles = 1;
};

// Destroys the codec, leaving the image empty.
void QorDiscardCodec(SQorImageData& data);

#endif
