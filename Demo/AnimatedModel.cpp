// Scene models: the track is kept; loading only advances the loading screen.
#include "AnimatedModel.h"

double CAnimatedModel::s_dAnimationTime = 0.0;
bool CAnimatedModel::s_bLowDetail = false;

CAnimatedModel::CAnimatedModel(const std::string& name) : CCulledObject(name), m_Track(30.0f) {}

bool CAnimatedModel::Load(const std::string&, bool, unsigned texture)
{
    CCulledObject::AdvanceLoading();
    m_nTexture = texture;
    return true;
}

void CAnimatedModel::SetTrack(const float* keys, int count)
{
    m_Track.Fill(keys, count);
    m_bAnimated = true;
}

void CAnimatedModel::Draw() {}
