// The runtime object's drawing operations: the process-wide extension and
// vertex-program set-up, the branch level-of-detail display lists, branch
// drawing, the leaf vertex-array switch and the leaf runs.
#include "FrondelRT.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BranchGenerator.h"
#include "FrondelRTData.h"
#include "FrondelRTGuard.h"
#include "LeafVAR.h"
#include "QorGlobals_v3.0.h"
#include "QorOpenGLExtensions.h"
#include "QorTree.h"
#include "QorTreeData.h"
#include "TreeGraphicsState.h"
#include "TreeMath.h"

// A block of display lists of one tree.
struct SBranchListRange {
    // Name of the first display list of the block; zero when glGenLists gave none.
    GLuint first = 0;
    // Number of lists the deleter frees; NewListRange sets it to zero when the first name is zero,
    // so nothing is deleted then.
    GLsizei count = 0;
};

namespace {

// The pieces of the four branch programs.
const char kProgramCore[] =
    "!!VP1.0ARL A0.x,v[1].x;MOV R0,c[0];MOV R1,c[1];MOV R2,c[2];DP4 R0.w,v[15],c[0];"
    "DP4 R1.w,v[15],c[1];DP4 R2.w,v[15],c[2];DP4 R3.x,R0,c[A0.x + 8];DP4 R3.y,R0,c[A0.x + 9];"
    "DP4 R3.z,R0,c[A0.x + 10];DP4 R3.w,R0,c[A0.x + 11];DP4 R4.x,R1,c[A0.x + 8];"
    "DP4 R4.y,R1,c[A0.x + 9];DP4 R4.z,R1,c[A0.x + 10];DP4 R4.w,R1,c[A0.x + 11];"
    "DP4 R5.x,R2,c[A0.x + 8];DP4 R5.y,R2,c[A0.x + 9];DP4 R5.z,R2,c[A0.x + 10];"
    "DP4 R5.w,R2,c[A0.x + 11];DP4 R6.x,v[OPOS],R0;DP4 R6.y,v[OPOS],R1;DP4 R6.z,v[OPOS],R2;"
    "DP4 R7.x,v[OPOS],R3;DP4 R7.y,v[OPOS],R4;DP4 R7.z,v[OPOS],R5;ADD R7, R7, -R6;"
    "MAD R6, R7, v[1].y, R6;MOV R6.w, v[OPOS].w;DP4 o[HPOS].x,R6,c[4];DP4 o[HPOS].y,R6,c[5];"
    "DP4 o[HPOS].z,R6,c[6];DP4 o[HPOS].w,R6,c[7];MOV o[TEX0],v[TEX0];MOV o[COL0],v[COL0];";
// Appended only to programs 0 and 2 by BranchProgramText.
const char kProgramShadow[] =
    "DP4 o[TEX3].x,R6,c[90];DP4 o[TEX3].y,R6,c[91];DP4 o[TEX3].z,R6,c[92];"
    "DP4 o[TEX3].w,R6,c[93];";
// Appended only to programs 0 and 1 by BranchProgramText.
const char kProgramFog[] =
    "MUL R1,R6,R6;ADD R3,R1.xxxx,R1.yyyy;ADD R4,R3,R1.zzzz;RSQ R5,R4.x;RCP R1,R5.x;"
    "MOV o[FOGC], R1.xxxx;";
const char kProgramEnd[] = "END";

// Builds program k as the core, then the shadow piece for 0 and 2, then the fog piece for 0 and 1,
// then END. So 0 has both pieces, 1 only fog, 2 only shadow and 3 neither. The core reads
// attribute 15, which RenderBranches sets to the tree position, and attribute 1, which
// BuildBranchLists sets per vertex.
std::string BranchProgramText(int program)
{
    std::string text = kProgramCore;
    if (program == 0 || program == 2)
        text += kProgramShadow;
    if (program == 0 || program == 1)
        text += kProgramFog;
    return text + kProgramEnd;
}

// All five NV entry points must be loaded; if any one is null, no program is made.
bool VertexProgramEntriesPresent()
{
    return glGenProgramsNV && glRequestResidentProgramsNV && glBindProgramNV && glLoadProgramNV &&
           glTrackMatrixNV;
}

void LoadBranchVertexPrograms()
{
    STreeGraphicsState& state = STreeGraphicsState::Get();
    // Programs are made once per process; a nonzero first name means they already exist.
    if (state.programs[0] != 0)
        return;
    if (!VertexProgramEntriesPresent()) {
        // Without the extension the programs stay unnamed; binding does nothing.
        for (int k = 0; k < 4; ++k)
            std::fputs("Error: glLoadProgramNV has returned an invalid operation!\n", stdout);
        std::fflush(stdout);
        return;
    }
    GLuint names[4] = {0, 0, 0, 0};
    glGenProgramsNV(4, names);
    for (int k = 0; k < 4; ++k) {
        const std::string text = BranchProgramText(k);
        // An error left by the host must not be taken for the load's.
        for (int guard = 0; guard < 64 && glGetError() != GL_NO_ERROR; ++guard) {
        }
        // Each program is bound and loaded under its own name, and the error check right after
        // tells whether this load failed.
        glRequestResidentProgramsNV(1, &names[k]);
        glBindProgramNV(GL_VERTEX_PROGRAM_NV, names[k]);
        glLoadProgramNV(GL_VERTEX_PROGRAM_NV, names[k], static_cast<GLsizei>(text.size()),
                        reinterpret_cast<const GLubyte*>(text.c_str()));
        if (glGetError() == GL_INVALID_OPERATION)
            std::fputs("Error: glLoadProgramNV has returned an invalid operation!\n", stdout);
        else
            std::fputs("Successfully loaded the branch vertex program\n", stdout);
        // Tracking puts the modelview matrix into constants 0 to 3 and the projection into 4 to 7,
        // which the core reads for the output position.
        glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 0, GL_MODELVIEW, GL_IDENTITY_NV);
        glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 4, GL_PROJECTION, GL_IDENTITY_NV);
    }
    std::fflush(stdout);
    // Names are stored only after all four loads, so the early return above fires only on a later
    // call.
    for (int k = 0; k < 4; ++k)
        state.programs[k] = names[k];
    // Program 0 is left bound when set-up ends.
    glBindProgramNV(GL_VERTEX_PROGRAM_NV, names[0]);
}

void InitExtensions()
{
    // Extensions are loaded before the programs, because LoadBranchVertexPrograms tests the entry
    // points for null.
    QorULoadAllExt(false);
    LoadBranchVertexPrograms();
    // Weighting counts as available only when glVertexWeightfEXT was loaded; BuildBranchLists
    // reads this flag.
    STreeGraphicsState::Get().vertexWeighting = glVertexWeightfEXT != nullptr;
}

// Sets up the leaf arrays the first time the switch is on with a context
// current; a failure there turns the switch off for good.
void EnsureLeafArrays()
{
    STreeGraphicsState& state = STreeGraphicsState::Get();
    // Nothing to do when the switch is off or the arrays already exist.
    if (!state.useVertexArrayRange || CLeafVAR::Instance().IsInitialized())
        return;
    if (state.leafArraysFailed) {
        state.useVertexArrayRange = false;
        return;
    }
    // Without a context the set-up is put off, not failed, and a later call retries it.
    if (!QorTreeContextIsCurrent())
        return;
    // A true return from Init counts as failure here.
    if (CLeafVAR::Instance().Init()) {
        state.leafArraysFailed = true;
        state.useVertexArrayRange = false;
    }
}

// Walks the branch tree depth first and raises maximum to the largest sizeMeasure found; a null
// handle or node ends that branch.
void MaxSizeMeasure(const SBranchHandle* handle, float& maximum)
{
    if (!handle || !handle->node)
        return;
    maximum = std::max(maximum, handle->node->sizeMeasure);
    for (const SBranchChild& child : handle->node->children)
        MaxSizeMeasure(child.child.get(), maximum);
}

// Restores the generation's pass maximum when the build ends, however it ends.
class CPassMaximumScope {
public:
    // Saves the generator's current maximum before replacing it with this tree's.
    explicit CPassMaximumScope(float treeMaximum)
        : m_fSaved(CBranchGenerator::Statics().maxSizeMeasure)
    {
        CBranchGenerator::Statics().maxSizeMeasure = treeMaximum;
    }
    // Runs on normal exit and when an exception leaves the build, so the saved value always comes
    // back.
    ~CPassMaximumScope() { CBranchGenerator::Statics().maxSizeMeasure = m_fSaved; }
    CPassMaximumScope(const CPassMaximumScope&) = delete;
    CPassMaximumScope& operator=(const CPassMaximumScope&) = delete;

private:
    float m_fSaved;
};

// The deleter frees the lists only if count is positive and a context is current; otherwise it
// frees just the record.
std::shared_ptr<SBranchListRange> NewListRange(GLuint first, GLsizei count)
{
    return std::shared_ptr<SBranchListRange>(new SBranchListRange{first, count},
                                             [](SBranchListRange* range) {
                                                 if (range->count > 0 && QorTreeContextIsCurrent())
                                                     glDeleteLists(range->first, range->count);
                                                 delete range;
                                             });
}

// The ten branch lists; throws when the branch geometry is gone.
void BuildBranchLists(SFrondelRTData& data)
{
    CQorTree& tree = QorTreeOf(&data);
    SQorTreeData& model = tree.Data();
    if (!model.trunk)
        throw QorSystemError("the branch geometry was already released");
    // GetBranchVertices may fill or replace the buffer pointer, so it is written back to data,
    // where InitGraphics clears it.
    float* vertices = data.branchVertices;
    int floatCount = 0;
    tree.GetBranchVertices(vertices, floatCount);
    data.branchVertices = vertices;
    // Nine floats per vertex, so 90 floats give 10 vertices, indices 0 to 9. A null buffer or no
    // floats gives zero vertices, and then any strip index fails the range check below.
    const size_t vertexCount = vertices && floatCount > 0 ? static_cast<size_t>(floatCount) / 9 : 0;
    // At least one level, even when branchLodCount is zero or negative.
    const int count = std::max(1, data.branchLodCount);

    // The size test of every level compares with this tree's largest branch,
    // not with whatever tree the process generated last.
    float treeMaximum = 0.0f;
    MaxSizeMeasure(model.trunk.get(), treeMaximum);
    CPassMaximumScope passMaximum(treeMaximum);

    // The old lists are freed before new names are taken.
    data.branchLists.reset();
    data.branchLodTriangles.clear();
    const GLuint first = glGenLists(count);
    // A zero first name gives a zero count, so the deleter frees nothing, and every level then
    // records zero triangles.
    data.branchLists = NewListRange(first, first ? count : 0);
    data.firstBranchList = first;
    // Weights are sent only when both the weighting flag and the attribute entry point exist.
    const bool weighting = STreeGraphicsState::Get().vertexWeighting && glVertexAttrib2fNV;
    for (int i = 0; i < count; ++i) {
        // Level i uses fraction i/(count-1): with ten levels, level 3 gets 0.333 and level 9 gets
        // 1. A single level gets 1.
        const float fraction = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        std::vector<SBranchStrip> strips;
        tree.CollectBranchStrips(strips, fraction);
        int triangles = 0;
        // All indices are checked before glNewList, so a throw never leaves a list open.
        if (!strips.empty() && first != 0) {
            for (const SBranchStrip& strip : strips)
                for (int k = 0; k < strip.indexCount; ++k)
                    if (!strip.indices || strip.indices[k] < 0 ||
                        static_cast<size_t>(strip.indices[k]) >= vertexCount)
                        throw QorSystemError(FormatString("branch strip index out of range at level %d", i));
            glNewList(first + static_cast<GLuint>(i), GL_COMPILE);
            for (const SBranchStrip& strip : strips) {
                glBegin(GL_TRIANGLE_STRIP);
                for (int k = 0; k < strip.indexCount; ++k) {
                    // Vertex layout: floats 0-1 are the texture coordinate, 2-4 the normal or
                    // colour, 5-7 the position, and 8 feeds the weight.
                    const float* v = vertices + static_cast<size_t>(strip.indices[k]) * 9;
                    if (weighting)
                        glVertexAttrib2fNV(1, static_cast<float>(strip.windIndex * 4), 1.0f - v[8]);
                    glTexCoord2fv(v);
                    // Lighting method 0 sends the same three floats as a colour; any other method
                    // sends them as a normal.
                    if (data.branchLightingMethod != 0)
                        glNormal3fv(v + 2);
                    else
                        glColor3fv(v + 2);
                    glVertex3fv(v + 5);
                }
                glEnd();
                // A strip of n indices gives n-2 triangles, and none for fewer than three indices.
                triangles += std::max(0, strip.indexCount - 2);
            }
            glEndList();
        }
        // One count is pushed per level even when nothing was compiled, so RenderBranches' index
        // stays in range.
        data.branchLodTriangles.push_back(triangles);
    }
}

} // namespace

// Sets up the process-wide extensions once, then builds this tree's leaf lists and branch lists,
// then releases the branch geometry. Any throw is reported and gives false.
bool CFrondelRT::InitGraphics()
{
    bool result = false;
    QOR_RT_GRAPHICS_GUARD("InitGraphics", [&] {
        CQorTree& tree = QorTreeOf(m_pData);
        if (!QorTreeContextIsCurrent())
            throw QorOpenGLError("no OpenGL context is current");
        STreeGraphicsState& state = STreeGraphicsState::Get();
        if (!state.graphicsSetUp) {
            InitExtensions();
            state.graphicsSetUp = true;
        }
        EnsureLeafArrays();
        // Leaf lighting method 1 is passed as true, any other method as false.
        tree.SetLeafLightingMethod(m_pData->leafLightingMethod == 1);
        tree.BuildSortedLeafLists();
        BuildBranchLists(*m_pData);
        tree.ReleaseBranchGeometry();
        m_pData->branchVertices = nullptr;
        result = true;
    });
    // Cleared whether or not the body threw, so no later build starts from the old pointer.
    if (m_pData)
        m_pData->branchVertices = nullptr;
    return result;
}

// Rebuilds the branch lists without InitGraphics' context check; it throws, and reports, when the
// branch geometry is gone.
void CFrondelRT::BuildBranchLodDisplayLists()
{
    QOR_RT_GRAPHICS_GUARD("BuildBranchLodDisplayLists", [&] {
        if (!m_pData)
            throw QorSystemError("the tree object was not constructed");
        BuildBranchLists(*m_pData);
    });
}

// Picks the level as trunc(fraction*count), clamped: with ten levels, fraction 0.55 gives list 5,
// and 1.0 gives 10, clamped to 9.
void CFrondelRT::RenderBranches(int)
{
    QOR_RT_GRAPHICS_GUARD("RenderBranches", [&] {
        CQorTree& tree = QorTreeOf(m_pData);
        const int count = static_cast<int>(m_pData->branchLodTriangles.size());
        // Nothing is drawn before any lists are built.
        if (!m_pData->branchLists || count == 0)
            return;
        const float f = tree.GetLodFraction();
        const int index = std::clamp(QorTruncToInt(double(f) * count), 0, count - 1);
        m_pData->branchTriangles = m_pData->branchLodTriangles[static_cast<size_t>(index)];
        float position[3];
        tree.GetPosition(position);
        // The tree position goes to attribute 15 for the bound program.
        if (glVertexAttrib4fNV)
            glVertexAttrib4fNV(15, position[0], position[1], position[2], 1.0f);
        glCallList(m_pData->firstBranchList + static_cast<GLuint>(index));
    });
}

// Maps type 1 to program 1, 2 to 2, 3 to 0, and any other type to 3, the core-only program. A
// missing program or entry point makes this do nothing.
void CFrondelRT::BindBranchVertexProgram(int type)
{
    const STreeGraphicsState& state = STreeGraphicsState::Get();
    int program = 3;
    switch (type) {
    case 1: program = 1; break;
    case 2: program = 2; break;
    case 3: program = 0; break;
    default: break;
    }
    const GLuint name = state.programs[program];
    if (name == 0 || !glBindProgramNV || !glRequestResidentProgramsNV)
        return;
    glBindProgramNV(GL_VERTEX_PROGRAM_NV, name);
    glRequestResidentProgramsNV(1, &name);
}

// Once the leaf arrays have failed, the switch cannot be turned on again. Set-up is tried here
// only after InitGraphics has run.
void CFrondelRT::SetUseVertexArrayRange(bool use)
{
    STreeGraphicsState& state = STreeGraphicsState::Get();
    state.useVertexArrayRange = use && !state.leafArraysFailed;
    if (state.useVertexArrayRange && state.graphicsSetUp)
        EnsureLeafArrays();
}

// Enables the range client state once per process, tracked by rangeClientStateEnabled, then the
// colour, texture-coordinate and vertex arrays. Returns quietly when the arrays are off or not set
// up.
void CFrondelRT::RenderLeavesStart()
{
    QOR_RT_GRAPHICS_GUARD("RenderLeavesStart", [&] {
        EnsureLeafArrays();
        STreeGraphicsState& state = STreeGraphicsState::Get();
        CLeafVAR& arrays = CLeafVAR::Instance();
        if (!state.useVertexArrayRange || !arrays.IsInitialized())
            return;
        if (!state.rangeClientStateEnabled && arrays.UsesRange()) {
            glEnableClientState(GL_VERTEX_ARRAY_RANGE_NV);
            state.rangeClientStateEnabled = true;
        }
        arrays.EnableVAR();
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_VERTEX_ARRAY);
    });
}

// Undoes RenderLeavesStart's array state and calls Finish. The same check makes it do nothing when
// Start did nothing.
void CFrondelRT::RenderLeavesEnd()
{
    QOR_RT_GRAPHICS_GUARD("RenderLeavesEnd", [&] {
        const STreeGraphicsState& state = STreeGraphicsState::Get();
        CLeafVAR& arrays = CLeafVAR::Instance();
        if (!state.useVertexArrayRange || !arrays.IsInitialized())
            return;
        arrays.DisableVAR();
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        arrays.Finish();
    });
}
