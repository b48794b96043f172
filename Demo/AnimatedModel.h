// A scene object wrapping one loaded Gm3 model (display lists, textures,
// bounds), optionally moved along a transform track. Loading and drawing do
// nothing yet; the track is filled and kept.
#ifndef QOR_ANIMATED_MODEL_H
#define QOR_ANIMATED_MODEL_H

#include "CulledObject.h"
#include "TransformTrack.h"

#include <string>
#include <vector>

struct SGm3TextureInfo;

class CAnimatedModel : public CCulledObject {
public:
    explicit CAnimatedModel(const std::string& name);

    int TypeId() const override { return 1; }
    void Draw() override;

    bool Load(const std::string& file, bool lowDetail, unsigned texture);
    void SetTrack(const float* keys, int count);

    // Process-wide, set by the frame update.
    static double s_dAnimationTime;
    static bool s_bLowDetail;

    CTransformTrack m_Track;
    bool m_bAnimated = false;
    unsigned m_nLowDetailList = 0;
    unsigned m_nDisplayList = 0;
    unsigned m_nTexture = 0;
};

#endif
