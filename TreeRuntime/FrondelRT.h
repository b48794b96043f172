// The public face of the tree runtime: one object is one loaded tree species
// that the host draws at many positions. No operation lets an exception out;
// failures are written to the error stream and give a neutral value.
#ifndef FRONDEL_RT_H
#define FRONDEL_RT_H

#include <vector>

#include "BranchLighting.h"

struct SFrondelRTData;

// One wind rotation, nine floats in storage order m0..m8.
struct SWindMatrix {
    float m[9];
};

class CFrondelRT {
public:
    static constexpr int kLightSlots = 16;

    CFrondelRT();
    ~CFrondelRT();
    CFrondelRT(const CFrondelRT&) = delete;
    CFrondelRT& operator=(const CFrondelRT&) = delete;

    // Loading; a seed of -1 keeps the file's seed.
    bool LoadTree(const char* path, int seed);
    void OverrideTreeSize(float size, float variance);
    void SetTreePos(float x, float y, float z);
    void SetBranchWindLevel(int level);
    static void SetMarkerCheck(int on);

    // Graphics (need a current OpenGL context).
    bool InitGraphics();
    void LoadTextures(bool branches, bool leaves);
    void SetLeafTexCoords(int index, const float* coords);
    void RenderBranches(int unused);
    void RenderLeaves(bool windy);
    static void RenderLeavesStart();
    static void RenderLeavesEnd();
    static void SetUseVertexArrayRange(bool use);
    static void BindBranchVertexProgram(int type);
    void BuildBranchLodDisplayLists();

    // Queries; the texts stay valid while the tree lives and is not reloaded.
    const char* QueryBranchTextureFilename();
    int QueryLeafTextureCount();
    const char* QueryLeafTextureFilenames(int index);
    void GetOrthoBoundingBox(float& minX, float& minY, float& minZ, float& maxX, float& maxY,
                             float& maxZ);

    // Lighting.
    static void SetLight(int index, const SLightParams& light);
    static void EnableLight(int index);
    void SetBranchMaterial(const SMaterialParams& material);
    void SetBranchLightingMethod(int method);
    void SetLeafLightingMethod(int method);
    void ComputeLeafLighting(float x, float y, float z, float ambient);
    void ComputeManualLighting();

    // Wind and time.
    static void SetWindDirection(float x, float y, float z);
    static void SetWindStrength(float strength);
    static void SetWindMode(int mode);
    static void SetWindMatrices(const std::vector<SWindMatrix>& matrices);
    void AdvanceWind();
    float GetTime();
    void SetTime(float time);

    // Camera and level of detail.
    static void SetCameraPos(float x, float y, float z, float dirX, float dirY, float dirZ);
    void ComputeLod();
    void SetLodLimits(float nearDistance, float farDistance);
    void SetLodMethod(int method);
    void SetLodLevel(float fraction);
    void SetLeafLodTransition(int transition);
    void SetAlphaTestValue(float value);

    void GetTriangleCounts(int& branchTriangles, int& leafTriangles);

    // Process-wide state, read by the drawing code and by tests.
    static const std::vector<SWindMatrix>& GetWindMatrices();
    static void GetCameraPos(float position[3]);
    static void GetWind(float direction[3], float& strength, int& mode);
    static const SLightParams& GetLight(int index);
    static bool IsLightEnabled(int index);

    // The private record, for the runtime's own sources and tests.
    SFrondelRTData* GetData() { return m_pData; }

private:
    SFrondelRTData* m_pData = nullptr;
};

#endif
