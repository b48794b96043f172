// Frames per second of a small forest on the software renderer: 50 copies of
// a medium tree (about 5,000 leaves) at 640 x 480, branches and swaying
// leaves, with and without level of detail, leaves in immediate mode or
// streamed through the leaf vertex arrays.
#include <GL/gl.h>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "FrondelRT.h"
#include "FrondelRTData.h"
#include "ModelTestTrees.h"
#include "QorTree.h"
#include "TestGLContext.h"

namespace {

const int kWidth = 640;
const int kHeight = 480;
const int kInstances = 50;

// One tree drawn at each of the positions; ready stays false until InitGraphics succeeds, and
// BM_Forest skips every case while it is false.
struct SForest {
    // Members are built in declaration order, so the context exists before the constructor body
    // computes the tree and makes its graphics.
    CTestGLContext context{kWidth, kHeight};
    CFrondelRT tree;
    std::vector<std::array<float, 3>> positions;
    bool ready = false;

    SForest()
    {
        if (!context.IsValid())
            return;
        CQorTree& model = *tree.GetData()->tree;
        SetupTestTree(model, ETestTree::Medium);
        ComputeTree(model);
        tree.ComputeLeafLighting(500.0f, -500.0f, 800.0f, 0.2f);
        // Set before InitGraphics; Frame sets it again on every frame to the case's streaming
        // flag.
        CFrondelRT::SetUseVertexArrayRange(true);
        ready = tree.InitGraphics();
        // The instances stand from 80 to 710 units ahead of the camera and up to 120 to either
        // side.
        tree.SetLodLimits(60.0f, 900.0f);
        std::vector<SWindMatrix> wind;
        // Four rotations about z by 0.02, 0.04, 0.06 and 0.08 radians, written as 3 x 3 matrices
        // row by row.
        for (int i = 0; i < 4; ++i) {
            const float a = 0.02f * float(i + 1);
            wind.push_back(SWindMatrix{{std::cos(a), std::sin(a), 0, -std::sin(a), std::cos(a), 0, 0, 0, 1}});
        }
        CFrondelRT::SetWindMatrices(wind);
        // Ten rows of five, receding from the camera.
        for (int row = 0; row < 10; ++row)
            for (int column = 0; column < 5; ++column)
                positions.push_back({(float(column) - 2.0f) * 60.0f, 80.0f + float(row) * 70.0f, 0.0f});
    }
};

SForest& Forest()
{
    // Built on the first call, so the tree is computed and its graphics made once and shared by
    // all four cases.
    static SForest forest;
    return forest;
}

// Moves the one tree to an instance's place and picks its level there.
void PlaceTree(CFrondelRT& tree, const std::array<float, 3>& p, bool lod)
{
    // One CFrondelRT serves every instance, so its position and level must be set again before
    // each instance in both passes.
    tree.SetTreePos(p[0], p[1], p[2]);
    if (lod)
        tree.ComputeLod();
    else
        tree.SetLodLevel(1.0f);
}

void Frame(SForest& forest, bool lod, bool streamed)
{
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.5f, 0.6f, 0.8f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-0.8, 0.8, -0.6, 0.6, 1.0, 2000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Vertices are moved by -30 in z, then rotated: world +y becomes the view direction and +z
    // becomes up, so the eye sits at (0, 0, 30) looking along +y.
    glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    glTranslatef(0.0f, 0.0f, -30.0f);
    // Gives the tree the same eye and view direction that the matrices above set up.
    CFrondelRT::SetCameraPos(0.0f, 0.0f, 30.0f, 0.0f, 1.0f, 0.0f);
    CFrondelRT& tree = forest.tree;
    tree.SetLodMethod(lod ? 9 : 0);
    for (const std::array<float, 3>& p : forest.positions) {
        PlaceTree(tree, p, lod);
        // Each instance's translation is pushed and popped, so the next instance starts from the
        // camera matrix.
        glPushMatrix();
        glTranslatef(p[0], p[1], p[2]);
        glColor3f(0.4f, 0.3f, 0.2f);
        tree.RenderBranches(-1);
        glPopMatrix();
    }
    CFrondelRT::SetUseVertexArrayRange(streamed);
    // In the streamed case, the whole leaf pass is bracketed once per frame rather than once per
    // tree.
    if (streamed)
        CFrondelRT::RenderLeavesStart();
    for (const std::array<float, 3>& p : forest.positions) {
        // Placement is repeated because the branch pass left the tree at the last instance.
        PlaceTree(tree, p, lod);
        tree.AdvanceWind();
        tree.RenderLeaves(true);
    }
    if (streamed)
        CFrondelRT::RenderLeavesEnd();
    // Waits until the renderer has drawn everything, so the timed frame includes the rendering and
    // not only the queued commands.
    glFinish();
}

void BM_Forest(benchmark::State& state)
{
    SForest& forest = Forest();
    if (!forest.ready) {
        state.SkipWithError("no headless OpenGL context or the tree's graphics failed");
        return;
    }
    const bool lod = state.range(0) != 0;
    const bool streamed = state.range(1) != 0;
    long long leafTriangles = 0;
    for (auto _ : state) {
        Frame(forest, lod, streamed);
        int branches = 0, leaves = 0;
        forest.tree.GetTriangleCounts(branches, leaves);
        // Only the counts after the last frame's last instance survive, hence the counter's name.
        leafTriangles = leaves;
    }
    // With UseRealTime the rate is iterations per wall-clock second, which here means frames per
    // second.
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["leafTrianglesLastTree"] = double(leafTriangles);
}
BENCHMARK(BM_Forest)
    ->ArgNames({"lod", "vertexArrays"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
