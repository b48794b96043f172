// Shared pieces of the drawing tests.
#include "GraphicsFixtures.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "BranchNode.h"
#include "FdlWriter.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TestGLContext.h"

// Built once on the first call; made current on every call so a test that switched contexts draws
// into this one again.
CTestGLContext& SharedContext()
{
    static CTestGLContext context(kViewSize, kViewSize);
    context.MakeCurrent();
    return context;
}

// Other helpers edit this text by exact substrings such as "size 20" and the bark name, so
// changing its spacing or values breaks them.
const char kFixtureTree[] = R"(
begin_file
header "__QorFdl_02_"
general
  branchTextureName "bark.png"
  seed 77
  size 20
  branches 3
    level
      sides 6 segments 3 childStart 0.4 childEnd 1 childDensity 10
      lengthCurve "BezierSpline 1 1 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
      radiusCurve "BezierSpline 0.05 0.05 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
      angleCurve "BezierSpline -90 -90 0 { 2 0 0 1 0 0.1 1 0 1 0 0.1 }"
      flexCurve "BezierSpline 0.3 0.3 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
      jitterCurve "BezierSpline 0 0 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
    end_level
    level
      sides 4 segments 2 childStart 0.2 childEnd 1 childDensity 30
      lengthCurve "BezierSpline 0.4 0.4 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
      radiusCurve "BezierSpline 0.02 0.02 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
      angleCurve "BezierSpline 50 50 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
      flexCurve "BezierSpline 0.6 0.6 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
      jitterCurve "BezierSpline 0 0 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
    end_level
    level sides 3 segments 1
      lengthCurve "BezierSpline 0.02 0.02 0 { 2 0 1 1 0 0.1 1 1 1 0 0.1 }"
    end_level
  end_branches
end_general
leaf
  spacingMode 0
  dimming 0
  textures 0 1
    texture 0 fileName "leaf.png" color 0.4 0.8 0.3 leafSize 0.08 0.08 0 scaledSize 1.6 1.6 0 end_texture
  end_textures 0
end_leaf
wind windEnabled 0 end_wind
end_file
)";

// Returns what dir.Write returns, which the texture tests pass to LoadTree as the path.
std::string WriteFixtureTree(const CTestTempDir& dir, const std::string& name,
                             const std::string& description)
{
    const std::vector<uint8_t> bytes = CFdlWriter::FromDescription(description);
    return dir.Write(name, std::string(bytes.begin(), bytes.end()));
}

// Copies because, per the header, the graphics set-up later releases the tree's arrays; a null
// pointer or a count of zero or less leaves vertices empty.
SBranchCopy CopyBranches(CQorTree& tree)
{
    SBranchCopy copy;
    float* vertices = nullptr;
    int count = 0;
    tree.GetBranchVertices(vertices, count);
    if (vertices && count > 0)
        copy.vertices.assign(vertices, vertices + count);
    std::vector<SBranchStrip> strips;
    tree.CollectBranchStrips(strips, 1.0f);
    for (const SBranchStrip& strip : strips) {
        SBranchCopy::SStrip s;
        s.indices.assign(strip.indices, strip.indices + strip.indexCount);
        s.windIndex = strip.windIndex;
        copy.strips.push_back(s);
    }
    return copy;
}

// Changes only the first "size 20", the general size; std::string::replace throws
// std::out_of_range if it is absent.
std::string BiggerTree()
{
    std::string text = kFixtureTree;
    const size_t at = text.find("size 20");
    return text.replace(at, 7, "size 90");
}

// Fraction i is i / (count - 1), so count 3 collects at 0, 0.5 and 1; count must be at least 2.
std::vector<std::vector<std::vector<int>>> LevelStrips(CQorTree& tree, int count)
{
    std::vector<std::vector<std::vector<int>>> levels;
    for (int i = 0; i < count; ++i) {
        std::vector<SBranchStrip> strips;
        tree.CollectBranchStrips(strips, float(i) / float(count - 1));
        levels.emplace_back();
        for (const SBranchStrip& strip : strips)
            levels.back().emplace_back(strip.indices, strip.indices + strip.indexCount);
    }
    return levels;
}

// A strip of n indices draws n - 2 triangles; strips of 5, 4 and 2 indices give 3 + 2 + 0 = 5.
std::vector<int> ExpectedListTriangles(CQorTree& tree, int count)
{
    std::vector<int> triangles;
    for (const std::vector<std::vector<int>>& level : LevelStrips(tree, count)) {
        int sum = 0;
        for (const std::vector<int>& strip : level)
            sum += std::max(0, int(strip.size()) - 2);
        triangles.push_back(sum);
    }
    return triangles;
}

// Projection holds the whole view and modelview stays identity, so vertices are drawn in world
// coordinates.
void SView::Apply() const
{
    glViewport(0, 0, kViewSize, kViewSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Looking along +y: x to the right, z up.
    glOrtho(left, right, bottom, top, -10000.0, 10000.0);
    // Rotating -90 degrees about x maps (x, y, z) to (x, z, -y): world z becomes vertical and
    // larger y lies farther away.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Same mapping as Apply, in pixels from the bottom-left: with left -1 and right 1, world x 0 lands
// at 64.
void SView::ToWindow(const float world[3], float& x, float& y) const
{
    x = (world[0] - left) / (right - left) * float(kViewSize);
    y = (world[2] - bottom) / (top - bottom) * float(kViewSize);
}

SView ViewAround(const std::vector<std::array<float, 3>>& points)
{
    SView view;
    if (points.empty())
        return view;
    float minX = points[0][0], maxX = minX, minZ = points[0][2], maxZ = minZ;
    for (const std::array<float, 3>& p : points) {
        minX = std::min(minX, p[0]);
        maxX = std::max(maxX, p[0]);
        minZ = std::min(minZ, p[2]);
        maxZ = std::max(maxZ, p[2]);
    }
    // Square, with a margin, so nothing is clipped.
    const float half = 0.55f * std::max(maxX - minX, maxZ - minZ) + 0.01f;
    const float cx = 0.5f * (minX + maxX), cz = 0.5f * (minZ + maxZ);
    view.left = cx - half;
    view.right = cx + half;
    view.bottom = cz - half;
    view.top = cz + half;
    return view;
}

// Marks pixels whose centre lies inside or on the triangle, testing only its clamped bounding box;
// marks are never cleared, so calls accumulate.
void CCoverage::AddTriangle(const SView& view, const float a[3], const float b[3], const float c[3])
{
    float x[3], y[3];
    view.ToWindow(a, x[0], y[0]);
    view.ToWindow(b, x[1], y[1]);
    view.ToWindow(c, x[2], y[2]);
    // Twice the signed area; zero means collinear corners, which cover nothing.
    const double area = double(x[1] - x[0]) * (y[2] - y[0]) - double(x[2] - x[0]) * (y[1] - y[0]);
    if (area == 0.0)
        return;
    const int x0 = std::max(0, int(std::floor(std::min({x[0], x[1], x[2]}))));
    const int x1 = std::min(kViewSize - 1, int(std::ceil(std::max({x[0], x[1], x[2]}))));
    const int y0 = std::max(0, int(std::floor(std::min({y[0], y[1], y[2]}))));
    const int y1 = std::min(kViewSize - 1, int(std::ceil(std::max({y[0], y[1], y[2]}))));
    for (int py = y0; py <= y1; ++py)
        for (int px = x0; px <= x1; ++px) {
            const double cx = px + 0.5, cy = py + 0.5;
            double e[3];
            for (int k = 0; k < 3; ++k) {
                const int j = (k + 1) % 3;
                e[k] = (double(x[j]) - x[k]) * (cy - y[k]) - (double(y[j]) - y[k]) * (cx - x[k]);
            }
            // Matching the sign of area accepts either winding, and inclusive tests let a centre
            // on a shared edge count for both triangles.
            const bool inside = area > 0 ? (e[0] >= 0 && e[1] >= 0 && e[2] >= 0)
                                         : (e[0] <= 0 && e[1] <= 0 && e[2] <= 0);
            if (inside)
                m_vMask[size_t(py) * kViewSize + size_t(px)] = 1;
        }
}

// Splits along a to c, so the corners must go in order around the outline.
void CCoverage::AddQuad(const SView& view, const float a[3], const float b[3], const float c[3],
                        const float d[3])
{
    AddTriangle(view, a, b, c);
    AddTriangle(view, a, c, d);
}

// Alpha is skipped because ClearView sets it to 1; any non-zero red, green or blue counts as
// covered.
CCoverage CCoverage::FromFramebuffer()
{
    const std::vector<uint8_t> pixels = ReadPixels();
    CCoverage coverage;
    for (size_t i = 0; i < coverage.m_vMask.size(); ++i)
        coverage.m_vMask[i] = (pixels[4 * i] | pixels[4 * i + 1] | pixels[4 * i + 2]) != 0;
    return coverage;
}

int CCoverage::Count() const
{
    return int(std::count(m_vMask.begin(), m_vMask.end(), uint8_t(1)));
}

// Tolerates one pixel of offset; the count is one-sided, so a.Unmatched(b) can differ from
// b.Unmatched(a).
int CCoverage::Unmatched(const CCoverage& other) const
{
    int unmatched = 0;
    for (int y = 0; y < kViewSize; ++y)
        for (int x = 0; x < kViewSize; ++x) {
            if (!At(x, y))
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < kViewSize && ny < kViewSize && other.At(nx, ny);
                }
            unmatched += near ? 0 : 1;
        }
    return unmatched;
}

void ClearView()
{
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Alignment 1 keeps the 128 * 128 * 4 bytes tightly packed, so pixel i starts at byte 4 * i,
// bottom row first.
std::vector<uint8_t> ReadPixels()
{
    std::vector<uint8_t> pixels(size_t(kViewSize) * kViewSize * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kViewSize, kViewSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}
