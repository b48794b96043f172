// Transform track: filling keys and blending the two keys round a time.
#include "TransformTrack.h"

#include <GL/gl.h>

#include <cmath>
#include <cstddef>

void CTransformTrack::Fill(const float* pKeys, int nCount)
{
    m_vKeys.clear();
    m_vInverseKeys.clear();
    if (pKeys == nullptr || nCount < 1) {
        m_fDuration = 0.0f;
        return;
    }
    const std::size_t nKeys = static_cast<std::size_t>(nCount);
    m_vKeys.reserve(nKeys);
    m_vInverseKeys.reserve(nKeys);
    for (std::size_t k = 0; k < nKeys; ++k) {
        CTransform key;
        for (int e = 0; e < 16; ++e)
            key.m_fElements[e] = pKeys[k * 16 + static_cast<std::size_t>(e)];
        CTransform inverse = key;
        // A singular key keeps itself as its inverse, as the vector library leaves it.
        inverse.Invert();
        m_vKeys.push_back(key);
        m_vInverseKeys.push_back(inverse);
    }
    m_fDuration = static_cast<float>(nCount) / m_fKeyRate;
}

CTransform CTransformTrack::Blend(const std::vector<CTransform>& vKeys, float fTime, float fDuration)
{
    if (vKeys.empty())
        return CTransform();
    const std::size_t nLast = vKeys.size() - 1;
    // A zero duration or a time that is no number has no place on the track:
    // the first key, rather than a NaN matrix.
    if (nLast == 0 || fDuration == 0.0f || !std::isfinite(fTime))
        return vKeys[0];
    double dPos = static_cast<double>(fTime) / static_cast<double>(fDuration) * static_cast<double>(nLast);
    if (!(dPos > 0.0))
        return vKeys[0];
    if (dPos >= static_cast<double>(nLast))
        return vKeys[nLast];
    const std::size_t i = static_cast<std::size_t>(dPos);
    const float fFrac = static_cast<float>(dPos - static_cast<double>(i));
    const CTransform& a = vKeys[i];
    const CTransform& b = vKeys[i + 1];
    CTransform result;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 3; ++r) {
            const int e = c * 4 + r;
            result.m_fElements[e] = a.m_fElements[e] + (b.m_fElements[e] - a.m_fElements[e]) * fFrac;
        }
    }
    return result;
}

CTransform CTransformTrack::TransformAt(float fTime) const
{
    return Blend(m_vKeys, fTime, m_fDuration);
}

CTransform CTransformTrack::InverseTransformAt(float fTime) const
{
    return Blend(m_vInverseKeys, fTime, m_fDuration);
}

CVec CTransformTrack::PositionAt(float fTime) const
{
    const CTransform key = TransformAt(fTime);
    return CVec(key.m_fElements[12], key.m_fElements[13], key.m_fElements[14]);
}

void CTransformTrack::ApplyAt(float fTime) const
{
    if (m_vKeys.empty())
        return;
    glMultMatrixf(TransformAt(fTime).GetData());
}

void CTransformTrack::ApplyInverseAt(float fTime) const
{
    if (m_vInverseKeys.empty())
        return;
    glMultMatrixf(InverseTransformAt(fTime).GetData());
}
