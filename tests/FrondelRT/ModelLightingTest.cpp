// Leaf lighting from one point and the baked branch lighting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "BillboardLeaf.h"
#include "BranchLighting.h"
#include "ModelTestTrees.h"
#include "QorRuntimeReset.h"
#include "QorTree.h"
#include "QorTreeData.h"

namespace {

TEST(LeafLighting, FactorRunsFromAmbientAwayToOneTowardsTheLight)
{
    const float centre[3] = {0.0f, 0.0f, 0.0f};
    const float light[3] = {0.0f, 0.0f, 100.0f};
    struct SCase {
        float position[3];
        float ambient;
        float factor;
    };
    const SCase cases[] = {
        {{0, 0, 5}, 0.1f, 1.0f},    // on the line towards the light
        {{0, 0, -5}, 0.1f, 0.1f},   // opposite side: ambient only
        {{5, 0, 0}, 0.2f, 0.6f},    // side on: half way
        {{0, 0, 0}, 0.3f, 0.3f},    // at the centre: no direction, ambient
        {{3, -4, 1}, 1.0f, 1.0f},   // full ambient
    };
    for (const SCase& c : cases) {
        CBillboardLeaf leaf(c.position, 255, 0.0f, 0, 1.0f, 0);
        leaf.SetColor(1.0f, 1.0f, 1.0f);
        EXPECT_NEAR(leaf.LightStep(centre, light, c.ambient), c.factor, 1e-3f) << c.position[0];
    }
    // A light at the centre has no direction either.
    CBillboardLeaf leaf(cases[0].position, 255, 0.0f, 0, 1.0f, 0);
    EXPECT_FLOAT_EQ(leaf.LightStep(centre, centre, 0.25f), 0.25f);
}

TEST(LeafLighting, TreeColoursScaleWithinAmbientAndOne)
{
    QorResetTreeRuntime();
    CQorTree tree;
    SetupTestTree(tree, ETestTree::Small);
    ComputeTree(tree);
    const SQorTreeData& d = tree.Data();
    std::vector<std::vector<uint32_t>> before(4);
    for (int k = 0; k < 4; ++k)
        for (const CBillboardLeaf* leaf : d.lodLeaves[k])
            before[size_t(k)].push_back(leaf->m_nColor);
    // A second pass with full ambient shows the factor the first pass used.
    const float ambient = 0.2f;
    tree.ComputeLeafLighting(0.0f, 500.0f, 300.0f, ambient);
    const float centre[3] = {d.general.center.x, d.general.center.y, d.general.center.z};
    const float light[3] = {0.0f, 500.0f, 300.0f};
    int lit = 0;
    for (int k = 0; k < 4; ++k)
        for (size_t i = 0; i < d.lodLeaves[k].size(); ++i) {
            CBillboardLeaf probe = *d.lodLeaves[k][i];
            probe.m_nColor = 0xFFFFFFFFu;
            probe.m_nBrightness = 255;
            const float factor = probe.LightStep(centre, light, ambient);
            ASSERT_GE(factor, ambient - 1e-6f);
            ASSERT_LE(factor, 1.0f + 1e-6f);
            // Each channel: old byte / 255 x factor x brightness / 255, truncated.
            const CBillboardLeaf* leaf = d.lodLeaves[k][i];
            for (int channel = 0; channel < 3; ++channel) {
                const float old = float((before[size_t(k)][i] >> (8 * channel)) & 255u) / 255.0f;
                const float expected = old * factor * float(leaf->m_nBrightness) / 255.0f;
                const float now = float((leaf->m_nColor >> (8 * channel)) & 255u) / 255.0f;
                EXPECT_NEAR(now, std::min(1.0f, expected), 1.5f / 255.0f);
            }
            ++lit;
        }
    EXPECT_EQ(lit, int(d.lodLeaves[0].size() + d.lodLeaves[1].size() + d.lodLeaves[2].size() +
                       d.lodLeaves[3].size()));
}

SLightParams Light(float x, float y, float z)
{
    SLightParams light{};
    light.position[0] = x;
    light.position[1] = y;
    light.position[2] = z;
    light.attenuationSwitch = 1.0f;
    return light;
}

// Vertices: s, t, normal, position, weight.
std::vector<float> Vertices(std::initializer_list<std::array<float, 6>> list)
{
    std::vector<float> v;
    for (const auto& n : list)
        v.insert(v.end(), {0.0f, 0.0f, n[0], n[1], n[2], n[3], n[4], n[5], 1.0f});
    return v;
}

TEST(BranchLighting, WorkedCases)
{
    SLightParams lights[16] = {};
    bool enabled[16] = {};
    SMaterialParams material{};
    material.ambient[0] = material.ambient[1] = material.ambient[2] = 0.4f;
    material.diffuse[0] = material.diffuse[1] = material.diffuse[2] = 1.0f;

    // No light: black.
    std::vector<float> v = Vertices({{0, 0, 1, 0, 0, 0}, {1, 0, 0, 2, 0, 0}});
    QorBakeBranchLighting(v.data(), int(v.size()), lights, enabled, material);
    for (int i : {2, 3, 4, 11, 12, 13})
        EXPECT_EQ(v[size_t(i)], 0.0f);

    // Ambient only: every vertex gets light ambient x material ambient.
    lights[0] = Light(0, 0, 10);
    lights[0].ambient[0] = lights[0].ambient[1] = lights[0].ambient[2] = 1.0f;
    enabled[0] = true;
    v = Vertices({{0, 0, 1, 0, 0, 0}, {0, 1, 0, 5, 5, 5}});
    QorBakeBranchLighting(v.data(), int(v.size()), lights, enabled, material);
    for (int i : {2, 3, 4, 11, 12, 13})
        EXPECT_FLOAT_EQ(v[size_t(i)], 0.4f);

    // Diffuse along the direction from the light to the vertex: a normal
    // turned to the light gets nothing, one turned away gets it all.
    lights[0].diffuse[0] = lights[0].diffuse[1] = lights[0].diffuse[2] = 0.5f;
    v = Vertices({{0, 0, 1, 0, 0, 0}, {0, 0, -1, 0, 0, 0}, {1, 0, 0, 0, 0, 0}});
    QorBakeBranchLighting(v.data(), int(v.size()), lights, enabled, material);
    EXPECT_FLOAT_EQ(v[2], 0.4f);
    EXPECT_FLOAT_EQ(v[11], 0.4f + 0.5f);
    EXPECT_FLOAT_EQ(v[20], 0.4f);

    // Two lights add the material's added colour twice; nothing is clamped.
    material.added[1] = 0.75f;
    lights[3] = lights[0];
    enabled[3] = true;
    v = Vertices({{0, 0, -1, 0, 0, 0}});
    QorBakeBranchLighting(v.data(), int(v.size()), lights, enabled, material);
    EXPECT_FLOAT_EQ(v[2], 2.0f * 0.9f);
    EXPECT_FLOAT_EQ(v[3], 2.0f * (0.9f + 0.75f));
}

TEST(BranchLighting, AttenuationUsesTheApproximateDistance)
{
    SLightParams lights[16] = {};
    bool enabled[16] = {};
    SMaterialParams material{};
    material.ambient[0] = 1.0f;
    lights[0] = Light(0, 0, 16);
    lights[0].ambient[0] = 1.0f;
    lights[0].attenuationSwitch = 0.0f;
    lights[0].constantAttenuation = 1.0f;
    lights[0].linearAttenuation = 0.5f;
    lights[0].quadraticAttenuation = 0.25f;
    enabled[0] = true;
    // Distance 16 (a power of four, where the approximate root is exact):
    // 1 / (1 + 16 x (0.5 + 16 x 0.25)).
    std::vector<float> v = Vertices({{0, 0, 1, 0, 0, 0}});
    QorBakeBranchLighting(v.data(), int(v.size()), lights, enabled, material);
    EXPECT_FLOAT_EQ(v[2], 1.0f / (1.0f + 16.0f * (0.5f + 16.0f * 0.25f)));
}

TEST(BranchLighting, BakesTheWholeBufferOfAComputedTree)
{
    QorResetTreeRuntime();
    CQorTree tree;
    SetupTestTree(tree, ETestTree::Small);
    ComputeTree(tree);
    float* vertices = nullptr;
    int count = 0;
    tree.GetBranchVertices(vertices, count);
    ASSERT_GT(count, 0);
    SLightParams lights[16] = {};
    bool enabled[16] = {};
    lights[0] = Light(-100, 0, 300);
    lights[0].ambient[0] = lights[0].ambient[1] = lights[0].ambient[2] = 0.2f;
    lights[0].diffuse[0] = lights[0].diffuse[1] = lights[0].diffuse[2] = 0.8f;
    enabled[0] = true;
    SMaterialParams material{};
    for (int k = 0; k < 3; ++k)
        material.ambient[k] = material.diffuse[k] = 1.0f;
    QorBakeBranchLighting(vertices, count, lights, enabled, material);
    // Unit normals and unit factors: every channel within [ambient, ambient + diffuse].
    for (int i = 0; i < count; i += 9)
        for (int k = 2; k < 5; ++k) {
            ASSERT_GE(vertices[i + k], 0.2f - 1e-6f);
            ASSERT_LE(vertices[i + k], 1.0f + 1e-5f);
        }
}

} // namespace
