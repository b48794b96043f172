// A scene object wrapping one loaded Gm3 model (display lists, textures,
// bounds), optionally moved along a transform track: the church, graves,
// bridge, the machine's parts, the missile, skies and grounds.
#ifndef QOR_ANIMATED_MODEL_H
#define QOR_ANIMATED_MODEL_H

#include "CulledObject.h"
#include "TransformTrack.h"

#include <Gm3ModelLoader.h>

#include <string>
#include <vector>

class CAnimatedModel : public CCulledObject {
public:
    explicit CAnimatedModel(const std::string& name);

    int TypeId() const override { return 1; }
    void Draw() override;

    // The full model: display list, textures, triangle count and bounds,
    // with "<file>, triangle count: <n>" on the error stream. The low-detail
    // model only gives the low-detail list. A missing or bad file loads as
    // an empty model whose list draws nothing; true while a list was made.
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
    std::vector<SGm3TextureInfo> m_vTextures;
};

#endif
