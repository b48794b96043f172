// A track of 4 x 4 transform keys with their inverses, blended at a time:
// it moves the machine parts, the smoke paths and the camera along the paths.
#ifndef QOR_TRANSFORM_TRACK_H
#define QOR_TRANSFORM_TRACK_H

#include <Transform.h>
#include <Vec.h>

#include <vector>

class CTransformTrack {
public:
    explicit CTransformTrack(float fKeyRate = 30.0f) : m_fKeyRate(fKeyRate) {}

    // Replaces the keys with count keys of 16 floats each (OpenGL order) and
    // their inverses; the duration becomes count / key rate. A null table or
    // a count below 1 leaves the track empty.
    void Fill(const float* pKeys, int nCount);

    // Multiply the current OpenGL matrix by the key, or the inverse key, at
    // that time; an empty track does nothing.
    void ApplyAt(float fTime) const;
    void ApplyInverseAt(float fTime) const;

    // The blended key at that time; identity for an empty track.
    CTransform TransformAt(float fTime) const;
    CTransform InverseTransformAt(float fTime) const;
    // Elements 12 to 14 of the key at that time; (0, 0, 0) when empty.
    CVec PositionAt(float fTime) const;

    float GetDuration() const { return m_fDuration; }
    void SetDuration(float fDuration) { m_fDuration = fDuration; }
    float GetKeyRate() const { return m_fKeyRate; }
    void SetKeyRate(float fKeyRate) { m_fKeyRate = fKeyRate; }
    int GetKeyCount() const { return static_cast<int>(m_vKeys.size()); }
    bool IsEmpty() const { return m_vKeys.empty(); }

private:
    static CTransform Blend(const std::vector<CTransform>& vKeys, float fTime, float fDuration);

    std::vector<CTransform> m_vKeys;
    std::vector<CTransform> m_vInverseKeys;
    float m_fDuration = 0.0f;
    float m_fKeyRate;
};

#endif
