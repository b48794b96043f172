// Smoke emission along the source's path, ageing and back-to-front drawing.
#include "SmokeEmitter.h"

#include "RangeNormal.h"

#include "QorRandom.h"

#include <algorithm>
#include <cmath>

namespace {

CQorRandom& EmitterRandom()
{
    // One generator serves every emitter; it is made on first use.
    static CQorRandom s_Random(true);
    return s_Random;
}

} // namespace

CSmokeEmitter::~CSmokeEmitter()
{
    // The emitter owns the particles it created and deletes them here.
    Clear();
}

void CSmokeEmitter::SetTime(float seconds)
{
    // Also sets the clock every particle ages by and takes its birth time from, so all emitters
    // share it.
    m_fTime = seconds;
    CSmokeParticle::SetSmokeTime(seconds);
}

void CSmokeEmitter::Add(const CVec& position, float halfWidth, float halfHeight, float lifetime)
{
    // Particles past 10000 are dropped without notice.
    if (m_vParticles.size() >= kMostHeld)
        return;
    m_vParticles.push_back(new CSmokeParticle(position, halfWidth, halfHeight, lifetime));
}

void CSmokeEmitter::Emit()
{
    CQorRandom& random = EmitterRandom();
    if (!m_bPaused) {
        // The clock went backwards, so emission starts afresh.
        if (m_fTime < m_fLastEmit)
            m_fLastEmit = 0.0f;
        // The first emission after Clear or a reset adds one particle at the current position. Its
        // lifetime is 0.5 to 1.5 times m_fLifetime.
        if (m_fLastEmit <= 0.0f) {
            Add(m_vPosition, m_fWidth, m_fHeight, static_cast<float>(GetNormalInRange(random, 0.5, 1.5)) * m_fLifetime);
            m_fLastEmit = m_fTime;
            m_vLastPosition = m_vPosition;
        } else {
            // With a path duration of 30, PathScale is 2, so 0.01 s counts as 0.02. At rate 150
            // and a draw of 1 that wants 3 particles.
            const float elapsed = (m_fTime - m_fLastEmit) * CSmokeParticle::PathScale();
            const double wanted = GetNormalInRange(random, 0.5, 1.5) * elapsed * m_fRate;
            // The negated test also sends NaN to 0. When count is 0 the last-emit time stays put,
            // so elapsed time builds up until a particle is due.
            const int count = !(wanted >= 1.0) ? 0 : wanted >= kMostPerCall ? kMostPerCall : static_cast<int>(wanted);
            if (count >= 1) {
                // Particles spread from the current position back toward the last one. With count
                // 4, k = 3 sits three quarters of the way back.
                const CVec step = (m_vLastPosition - m_vPosition) / static_cast<float>(count);
                for (int k = 0; k < count; ++k) {
                    // The size factor, 1 to m_fSizeSpread, scales both half-extents. The lifetime
                    // factor is 1 to m_fLifetimeSpread.
                    const float size = static_cast<float>(GetNormalInRange(random, 1.0, m_fSizeSpread));
                    const float lifetime =
                        static_cast<float>(GetNormalInRange(random, 1.0, m_fLifetimeSpread)) * m_fLifetime;
                    Add(m_vPosition + step * static_cast<float>(k), size * m_fWidth, size * m_fHeight, lifetime);
                }
                m_vLastPosition = m_vPosition;
                m_fLastEmit = m_fTime;
            }
        }
    }
    // Ageing runs even while paused. Dead particles are deleted here, and the survivors keep their
    // order.
    std::vector<CSmokeParticle*> living;
    living.reserve(m_vParticles.size());
    for (CSmokeParticle* particle : m_vParticles) {
        particle->Update();
        if (particle->IsDead())
            delete particle;
        else
            living.push_back(particle);
    }
    m_vParticles.swap(living);
}

void CSmokeEmitter::SortAndDraw()
{
    for (CSmokeParticle* particle : m_vParticles)
        particle->ComputeDistance();
    // Farthest first so nearer smoke blends over farther smoke. The stable sort keeps emission
    // order among equal distances.
    std::stable_sort(m_vParticles.begin(), m_vParticles.end(),
                     [](const CSmokeParticle* a, const CSmokeParticle* b) { return a->m_fDistance > b->m_fDistance; });
    // The batch opens one GL_QUADS block, each particle adds its four vertices, and EndBatch
    // closes the block.
    CSmokeParticle::BeginBatch();
    for (const CSmokeParticle* particle : m_vParticles)
        particle->Draw();
    CSmokeParticle::EndBatch();
}

void CSmokeEmitter::Clear()
{
    for (CSmokeParticle* particle : m_vParticles)
        delete particle;
    m_vParticles.clear();
    // -1 sends the next Emit down the first-emission path.
    m_fLastEmit = -1.0f;
}
