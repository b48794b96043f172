// Shared pieces of the drawing tests: one OpenGL context kept for the whole
// test program (the branch programs are made once per process), a small tree
// file, copies of the geometry taken before the graphics set-up releases it,
// and a coverage mask rasterised on the processor for comparison.
#ifndef GRAPHICS_FIXTURES_H
#define GRAPHICS_FIXTURES_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "FrondelRT.h"
#include "TestTempDir.h"

class CTestGLContext;
class CQorTree;

const int kViewSize = 128;

// The context of the test program, made current.
CTestGLContext& SharedContext();

// A trunk, limbs with flex (so branch wind weights vary) and leaf stems, one leaf texture.
extern const char kFixtureTree[];
// The same tree grown larger, so the generation's pass maximum differs.
std::string BiggerTree();
std::string WriteFixtureTree(const CTestTempDir& dir, const std::string& name,
                             const std::string& description);

// Branch geometry copied from a computed tree.
struct SBranchCopy {
    std::vector<float> vertices; // 9 floats each
    struct SStrip {
        std::vector<int> indices;
        int windIndex = 0;
    };
    std::vector<SStrip> strips; // at full detail
};
SBranchCopy CopyBranches(CQorTree& tree);
// Copies of the strips collected at each of count fractions i / (count - 1).
std::vector<std::vector<std::vector<int>>> LevelStrips(CQorTree& tree, int count);
// (indexCount - 2) summed over the strips of each of those fractions.
std::vector<int> ExpectedListTriangles(CQorTree& tree, int count);

// Orthographic view along +y: window x from world x, window y from world z.
struct SView {
    float left = -1, right = 1, bottom = -1, top = 1;
    void Apply() const; // projection and identity modelview, viewport kViewSize
    void ToWindow(const float world[3], float& x, float& y) const;
};
SView ViewAround(const std::vector<std::array<float, 3>>& points);

// Coverage of triangles at pixel centres, kViewSize x kViewSize, row 0 at the bottom.
class CCoverage {
public:
    CCoverage() : m_vMask(size_t(kViewSize) * kViewSize, 0) {}
    void AddTriangle(const SView& view, const float a[3], const float b[3], const float c[3]);
    void AddQuad(const SView& view, const float a[3], const float b[3], const float c[3],
                 const float d[3]);
    static CCoverage FromFramebuffer(); // pixels that differ from black
    int Count() const;
    // Pixels set here with no set pixel within one pixel in other.
    int Unmatched(const CCoverage& other) const;
    bool At(int x, int y) const { return m_vMask[size_t(y) * kViewSize + size_t(x)] != 0; }

private:
    std::vector<uint8_t> m_vMask;
};

void ClearView();
std::vector<uint8_t> ReadPixels();

#endif
