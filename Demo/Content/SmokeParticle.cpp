// Smoke particle ageing, drawing and the state all particles share.
#include "SmokeParticle.h"

#include "RangeNormal.h"

#include "QorOpenGLExtensions.h"
#include "QorRandom.h"

#include <algorithm>
#include <cmath>

namespace {

// State shared by every particle of every emitter: generator, texture, atlas, camera, drift, clock
// and path duration.
struct SSmokeShared {
    CQorRandom m_Random{true};
    unsigned m_nTexture = 0;
    CAtlasCells m_Atlas;
    CVec m_vCamera{0.0f, 0.0f, 0.0f};
    // Only the pointer is kept, so the transform must outlive the drawing that uses it.
    const CTransform* m_pRotation = nullptr;
    CVec m_vDrift{0.0f, 0.0f, 0.0f};
    float m_fDriftFactor = 0.0f;
    float m_fTime = 0.0f;
    // The default of 60 gives a PathScale of 1.
    float m_fPathDuration = 60.0f;
};

SSmokeShared& Shared()
{
    static SSmokeShared s_Shared;
    return s_Shared;
}

} // namespace

// The birth time comes from the shared clock, so SetSmokeTime must run before particles are made.
CSmokeParticle::CSmokeParticle(const CVec& position, float halfWidth, float halfHeight, float lifetime)
    : m_fBaseWidth(halfWidth), m_fBaseHeight(halfHeight), m_vStart(position), m_vPosition(position),
      m_fLifetime(lifetime), m_fBirthTime(Shared().m_fTime), m_fWidth(halfWidth), m_fHeight(halfHeight)
{
    // Quarter turns: a draw of 2.7 gives 2, -0.6 truncates to 0, and 4.0 clamps to 3.
    const double turns = std::trunc(GetNormalInRange(Shared().m_Random, -1.0, 4.0));
    m_nOrientation = static_cast<int>(std::min(3.0, std::max(0.0, turns)));
}

void CSmokeParticle::Update()
{
    const SSmokeShared& shared = Shared();
    const float age = (shared.m_fTime - m_fBirthTime) * PathScale();
    // A lifetime of 0 or less, a negative age (the clock went back) or a NaN age marks the
    // particle spent.
    if (!(m_fLifetime > 0.0f) || !(age >= 0.0f) || !std::isfinite(age)) {
        m_bSpent = true;
        return;
    }
    // With lifetime 2 and age 1, a = 0.5, so frame = 27.5, giving cell 27, and the size is 4 times
    // its base. Frames past kLastFrame + 1 are held there, which IsDead counts as dead.
    const float a = age / m_fLifetime;
    const float frame = a * 54.0f + 0.5f;
    m_nFrame = frame > static_cast<float>(kLastFrame + 1) ? kLastFrame + 1 : static_cast<int>(frame);
    m_fWidth = m_fBaseWidth * (1.0f + 6.0f * a);
    m_fHeight = m_fBaseHeight * (1.0f + 6.0f * a);
    // Drift grows with the square of the age: factor 0.5 and age 2 move the particle 2 times the
    // direction.
    m_vPosition = m_vStart + shared.m_vDrift * (shared.m_fDriftFactor * age * age);
}

bool CSmokeParticle::IsDead() const
{
    return m_bSpent || m_nFrame > kLastFrame;
}

void CSmokeParticle::ComputeDistance()
{
    // Used only to order the drawing.
    m_fDistance = m_vPosition.Distance(Shared().m_vCamera);
}

int CSmokeParticle::CornerOf(int vertex, int quarterTurns)
{
    // Vertex 0 with 1 turn gives ((-1) % 4 + 4) % 4 = 3. Adding 4 before the second % keeps
    // negative differences in 0..3.
    return ((vertex - quarterTurns) % 4 + 4) % 4;
}

void CSmokeParticle::Draw() const
{
    const SAtlasCell* cell = Shared().m_Atlas.Cell(m_nFrame);
    // A frame with no atlas cell, or a dead particle, adds no vertices, so every quad in the batch
    // keeps its four.
    if (cell == nullptr || IsDead())
        return;
    // Texture corners in the same order as the signs: bottom-left, bottom-right, top-right,
    // top-left.
    const float s[4] = {cell->m_fLeft, cell->m_fRight, cell->m_fRight, cell->m_fLeft};
    const float t[4] = {cell->m_fBottom, cell->m_fBottom, cell->m_fTop, cell->m_fTop};
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const CTransform* rotation = Shared().m_pRotation;
    for (int j = 0; j < 4; ++j) {
        CVec offset(signs[j][0] * m_fWidth, signs[j][1] * m_fHeight, 0.0f);
        if (rotation != nullptr) {
            // A direction: rotation only, no translation.
            const float* m = rotation->GetData();
            // The offset is laid along the first two columns of the matrix. Without a rotation the
            // quad lies in the x-y plane.
            offset = CVec(m[0] * offset.x + m[4] * offset.y, m[1] * offset.x + m[5] * offset.y,
                          m[2] * offset.x + m[6] * offset.y);
        }
        // Shifting which texture corner each vertex takes turns the image by quarter turns while
        // the quad stays put.
        const int corner = CornerOf(j, m_nOrientation);
        glTexCoord2f(s[corner], t[corner]);
        glVertex3f(m_vPosition.x + offset.x, m_vPosition.y + offset.y, m_vPosition.z + offset.z);
    }
}

CQorRandom& CSmokeParticle::Random() { return Shared().m_Random; }
void CSmokeParticle::SetTexture(unsigned texture) { Shared().m_nTexture = texture; }
CAtlasCells& CSmokeParticle::Atlas() { return Shared().m_Atlas; }
void CSmokeParticle::SetCameraPosition(const CVec& camera) { Shared().m_vCamera = camera; }
void CSmokeParticle::SetCameraRotation(const CTransform* rotation) { Shared().m_pRotation = rotation; }

void CSmokeParticle::SetDrift(const CVec& direction, float factor)
{
    Shared().m_vDrift = direction;
    Shared().m_fDriftFactor = factor;
}

void CSmokeParticle::SetSmokeTime(float seconds) { Shared().m_fTime = seconds; }
float CSmokeParticle::GetSmokeTime() { return Shared().m_fTime; }
void CSmokeParticle::SetPathDuration(float seconds) { Shared().m_fPathDuration = seconds; }

float CSmokeParticle::PathScale()
{
    const float duration = Shared().m_fPathDuration;
    // A duration of 30 gives 2. Zero, a negative or a non-finite duration gives 1.
    return duration > 0.0f && std::isfinite(duration) ? 60.0f / duration : 1.0f;
}

void CSmokeParticle::BeginBatch()
{
    glColor4f(1, 1, 1, 0.5f);
    // The texel's own colour acts as its opacity. Blending itself is not enabled here; the
    // caller's state decides that.
    glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR);
    glBindTexture(GL_TEXTURE_2D, Shared().m_nTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glNormal3f(0, 0, 1);
    glBegin(GL_QUADS);
}

void CSmokeParticle::EndBatch()
{
    glEnd();
    // Restores the usual alpha blend function for later drawing.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
