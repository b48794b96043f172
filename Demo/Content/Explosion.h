// The explosion: a camera-facing sprite standing on its base point that
// plays the 210 frames of its atlas at 30 frames a second once started.
#ifndef QOR_EXPLOSION_H
#define QOR_EXPLOSION_H

#include "AtlasCells.h"

#include <Vec.h>

class CExplosion {
public:
    static constexpr int kFrames = 210;

    CExplosion();
    virtual ~CExplosion() = default;

    // The atlas texture and cells, shared by every explosion.
    static void SetTexture(unsigned texture);
    static unsigned GetTexture();
    static CAtlasCells& Atlas();

    // Time, angle, active flag and start time to 0 (a new season).
    void Reset();
    void SetTime(float seconds) { m_fTime = seconds; }
    // Starts at the current time unless already playing.
    void Start();
    // Turns the quad's face towards the camera position (about z).
    void FaceCamera(const CVec& camera);
    // Frame = (time - start) x 30 + 0.5, truncated.
    void Update();
    // Nothing while inactive or for a frame before the start (the path ran
    // back); at frame 210 or later it ends and draws nothing.
    void Draw();

    bool IsActive() const { return m_bActive; }
    int GetFrame() const { return m_nFrame; }
    float GetAngle() const { return m_fAngle; }

    int m_nFrame = 0;
    CVec m_vPosition;
    float m_fWidth = 1400.0f;
    float m_fHeight = 1000.0f;

private:
    float m_fTime = 0.0f;
    float m_fAngle = 0.0f;
    bool m_bActive = false;
    float m_fStartTime = 0.0f;
};

#endif
