// The key by which the combiner emulation finds a program without making its
// text: every setting the program text depends on must change the key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QorCombinerState.h"

namespace {

// Checks that the key by which programs are looked up tracks the program text. It builds one state
// that reads every setting, then applies each case's single change to a copy of it. The change
// must alter the text made by ToFragmentProgram, and ProgramKey must then differ from the base
// key. It must also differ from every earlier case's key whose text differs. Both calls take the
// state and an SUse holding the texture target of each unit and the fog mode, so every case may
// change either one.
typedef CQorCombinerState CState;

// Two stages writing spare 0 from textures, constants and colours, then a
// final combiner reading spare 0, E x F and the fog: every field below is read.
CState BaseState()
{
    CState s;
    s.m_bEnabled = true;
    s.m_nStages = 2;
    for (int st = 0; st < 2; ++st) {
        // The same four inputs and three outputs go into both the rgb and the alpha portion of
        // each stage, so a case can change one portion and leave the other as it was.
        for (CState::SPortion* p : {&s.m_stages[st].rgb, &s.m_stages[st].alpha}) {
            p->variables[0] = {GLenum(GL_TEXTURE0_ARB), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_RGB)};
            p->variables[1] = {GLenum(GL_CONSTANT_COLOR0_NV), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_RGB)};
            p->variables[2] = {GLenum(GL_PRIMARY_COLOR_NV), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_RGB)};
            p->variables[3] = {GLenum(GL_CONSTANT_COLOR1_NV), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_RGB)};
            // The alpha portion reads the alpha of each input; the rgb portion keeps GL_RGB. This
            // way the "stage 0 rgb usage" case, which sets GL_ALPHA, is a real change.
            if (p == &s.m_stages[st].alpha)
                for (CState::SInput& in : p->variables)
                    in.usage = GL_ALPHA;
            // The three outputs go to three different registers. The sum lands in spare 0, which
            // final A reads, so the stage results reach the text.
            p->abOutput = GL_SPARE1_NV;
            p->cdOutput = GL_SECONDARY_COLOR_NV;
            p->sumOutput = GL_SPARE0_NV;
        }
        // Both per-stage constants start at 0.25. They matter only once m_bPerStageConstants is
        // set, which the "stage 1 own constant" case relies on.
        for (int k = 0; k < 4; ++k)
            s.m_stages[st].constants[0][k] = s.m_stages[st].constants[1][k] = 0.25f;
    }
    // The red of global constant 0 is 0.5, so the "constant 0" case, which sets 0.75, changes a
    // value the text carries.
    s.m_fConstants[0][0] = 0.5f;
    // Final inputs are indexed A to G as 0 to 6, the order the cases rely on: index 3 is D, 4 is E
    // and 6 is G.
    s.m_final[0] = {GLenum(GL_SPARE0_NV), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_RGB)};
    s.m_final[1] = {GLenum(GL_E_TIMES_F_NV), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_RGB)};
    s.m_final[2] = {GLenum(GL_FOG), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_RGB)};
    s.m_final[3] = {GLenum(GL_SPARE0_PLUS_SECONDARY_COLOR_NV), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_RGB)};
    s.m_final[4] = {GLenum(GL_TEXTURE1_ARB), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_RGB)};
    s.m_final[5] = {GLenum(GL_PRIMARY_COLOR_NV), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_RGB)};
    // G reads an alpha (spare 1's), the one final input given GL_ALPHA usage.
    s.m_final[6] = {GLenum(GL_SPARE1_NV), GLenum(GL_UNSIGNED_IDENTITY_NV), GLenum(GL_ALPHA)};
    return s;
}

// Units 0 and 1 sample 2D textures. Units 2 and 3 and the fog mode keep SUse's defaults, which the
// unit 2, unit 3 and fog cases then change.
CState::SUse BaseUse()
{
    CState::SUse use;
    use.targets[0] = CState::Texture2D;
    use.targets[1] = CState::Texture2D;
    return use;
}

TEST(CombinerProgramKey, EverySettingTheTextReadsChangesTheKey)
{
    struct SCase {
        const char* name;
        std::function<void(CState&, CState::SUse&)> change;
    };
    // Each lambda changes exactly one setting of the state or the use, leaving the rest as the
    // base.
    const SCase cases[] = {
        {"unit 0 switched off", [](CState&, CState::SUse& u) { u.targets[0] = CState::NoTexture; }},
        {"unit 1 shadow", [](CState&, CState::SUse& u) { u.targets[1] = CState::Shadow2D; }},
        {"unit 2 cube", [](CState&, CState::SUse& u) { u.targets[2] = CState::TextureCube; }},
        {"unit 3 3D", [](CState&, CState::SUse& u) { u.targets[3] = CState::Texture3D; }},
        {"fog", [](CState&, CState::SUse& u) { u.fogMode = GL_LINEAR; }},
        {"fog mode", [](CState&, CState::SUse& u) { u.fogMode = GL_EXP2; }},
        {"per-stage constants", [](CState& s, CState::SUse&) { s.m_bPerStageConstants = true; }},
        {"colour sum clamp", [](CState& s, CState::SUse&) { s.m_bColorSumClamp = true; }},
        {"stage count", [](CState& s, CState::SUse&) { s.m_nStages = 1; }},
        {"constant 0", [](CState& s, CState::SUse&) { s.m_fConstants[0][0] = 0.75f; }},
        {"constant 1 alpha", [](CState& s, CState::SUse&) { s.m_fConstants[1][3] = 1.0f; }},
        {"stage 1 rgb input", [](CState& s, CState::SUse&) { s.m_stages[1].rgb.variables[2].input = GL_SPARE1_NV; }},
        {"stage 0 rgb mapping",
         [](CState& s, CState::SUse&) { s.m_stages[0].rgb.variables[0].mapping = GL_EXPAND_NORMAL_NV; }},
        {"stage 0 rgb usage", [](CState& s, CState::SUse&) { s.m_stages[0].rgb.variables[3].usage = GL_ALPHA; }},
        {"stage 1 alpha input",
         [](CState& s, CState::SUse&) { s.m_stages[1].alpha.variables[1].input = GL_PRIMARY_COLOR_NV; }},
        {"stage 0 ab output", [](CState& s, CState::SUse&) { s.m_stages[0].rgb.abOutput = GL_TEXTURE1_ARB; }},
        {"stage 0 cd output", [](CState& s, CState::SUse&) { s.m_stages[0].alpha.cdOutput = GL_DISCARD_NV; }},
        {"stage 1 sum output", [](CState& s, CState::SUse&) { s.m_stages[1].rgb.sumOutput = GL_DISCARD_NV; }},
        {"stage 0 scale", [](CState& s, CState::SUse&) { s.m_stages[0].rgb.scale = GL_SCALE_BY_TWO_NV; }},
        {"stage 1 bias",
         [](CState& s, CState::SUse&) { s.m_stages[1].alpha.bias = GL_BIAS_BY_NEGATIVE_ONE_HALF_NV; }},
        {"stage 0 ab dot", [](CState& s, CState::SUse&) { s.m_stages[0].rgb.abDot = true; }},
        {"stage 1 cd dot", [](CState& s, CState::SUse&) { s.m_stages[1].rgb.cdDot = true; }},
        {"stage 0 mux", [](CState& s, CState::SUse&) { s.m_stages[0].alpha.muxSum = true; }},
        {"stage 1 own constant",
         [](CState& s, CState::SUse&) {
             // Per-stage constants are switched on here too, so this text differs from the
             // "per-stage constants" case only in stage 1's constant. This is the pair that the
             // comparison against earlier cases must keep apart.
             s.m_bPerStageConstants = true;
             s.m_stages[1].constants[1][2] = 0.5f;
         }},
        {"final A", [](CState& s, CState::SUse&) { s.m_final[0].input = GL_SPARE1_NV; }},
        {"final D mapping", [](CState& s, CState::SUse&) { s.m_final[3].mapping = GL_UNSIGNED_INVERT_NV; }},
        {"final E", [](CState& s, CState::SUse&) { s.m_final[4].input = GL_TEXTURE0_ARB; }},
        {"final G", [](CState& s, CState::SUse&) { s.m_final[6].input = GL_TEXTURE0_ARB; }},
    };
    const CState base = BaseState();
    const CState::SUse baseUse = BaseUse();
    // The base key is made twice; the check after it requires ProgramKey to give the same key for
    // the same input.
    const std::string baseText = base.ToFragmentProgram(baseUse), baseKey = base.ProgramKey(baseUse);
    EXPECT_EQ(base.ProgramKey(baseUse), baseKey);
    // "per-stage constants" and "stage 1 own constant" differ in the text only
    // by that constant: each case against the others too.
    std::vector<std::pair<std::string, std::string>> made;
    for (const SCase& c : cases) {
        CState s = base;
        CState::SUse use = baseUse;
        c.change(s, use);
        std::string text = s.ToFragmentProgram(use), key = s.ProgramKey(use);
        // An ASSERT, so a case that fails to change the text stops the test. A key test on an
        // unchanged text would mean nothing.
        ASSERT_NE(text, baseText) << c.name << ": the change must show in the program";
        EXPECT_NE(key, baseKey) << c.name;
        for (const auto& other : made) {
            // Only cases with a different text must have a different key; two cases that happen to
            // give the same text may share a key.
            if (other.second != text)
                EXPECT_NE(other.first, key) << c.name;
        }
        // Stored as (key, text), so later cases compare against both.
        made.emplace_back(key, text);
    }
}

} // namespace
