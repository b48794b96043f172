// Sets of the vertex memory manager: which requests get room, that every
// filled set reaches DrawSet with its own data, block reuse, real drawing of
// the 24-byte colour/texture/position layout, and blocks refilled at once
// where the range is client memory.
#include <GL/gl.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "QorVertexArrayMgr.h"
#include "TestGLContext.h"

namespace {

// Keeps a copy of every set it is handed.
class CRecordingArrays : public CQorVertexArrayMgr {
public:
    using CQorVertexArrayMgr::CQorVertexArrayMgr;
    std::vector<std::vector<float>> m_vSets;

protected:
    void DrawSet(const float* data, int vertexCount) override
    {
        m_vSets.emplace_back(data, data + static_cast<size_t>(vertexCount) * GetFloatsPerVertex());
    }
};

// Draws quads from packed colour, s, t, x, y, z vertices.
class CQuadArrays : public CQorVertexArrayMgr {
public:
    using CQorVertexArrayMgr::CQorVertexArrayMgr;

protected:
    void DrawSet(const float* data, int vertexCount) override
    {
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
        glColorPointer(4, GL_UNSIGNED_BYTE, 24, bytes);
        glTexCoordPointer(2, GL_FLOAT, 24, bytes + 4);
        glVertexPointer(3, GL_FLOAT, 24, bytes + 12);
        glDrawArrays(GL_QUADS, 0, vertexCount);
    }
};

void PutVertex(float* out, uint32_t rgba, float x, float y)
{
    const unsigned char colour[4] = {static_cast<unsigned char>(rgba >> 24),
                                     static_cast<unsigned char>(rgba >> 16),
                                     static_cast<unsigned char>(rgba >> 8),
                                     static_cast<unsigned char>(rgba)};
    std::memcpy(out, colour, 4);
    out[1] = 0.0f;
    out[2] = 0.0f;
    out[3] = x;
    out[4] = y;
    out[5] = 0.0f;
}

void PutQuad(float* out, uint32_t rgba, float x0, float x1)
{
    PutVertex(out, rgba, x0, -1.0f);
    PutVertex(out + 6, rgba, x1, -1.0f);
    PutVertex(out + 12, rgba, x1, 1.0f);
    PutVertex(out + 18, rgba, x0, 1.0f);
}

TEST(VertexArrayMgrTest, InitNeedsAContextAndSizes)
{
    {
        CRecordingArrays arrays(8, 6);
        EXPECT_TRUE(arrays.Init()) << "no context is current yet";
        EXPECT_FALSE(arrays.IsInitialized());
        EXPECT_EQ(arrays.NextSet(4, 6), nullptr);
    }
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    struct SCase {
        int vertices, floats;
        bool fails;
    } cases[] = {{8, 6, false}, {0, 6, true}, {-4, 6, true}, {8, 0, true}, {1 << 30, 1 << 30, true}};
    for (const SCase& c : cases) {
        CRecordingArrays arrays(c.vertices, c.floats);
        EXPECT_EQ(arrays.Init(), c.fails) << c.vertices << " x " << c.floats;
        EXPECT_EQ(arrays.IsInitialized(), !c.fails);
        arrays.Release();
    }
}

TEST(VertexArrayMgrTest, SetRequestsThatGetRoom)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    CRecordingArrays arrays(40, 6);
    ASSERT_FALSE(arrays.Init());
    struct SCase {
        int vertices, floats;
        bool room;
    } cases[] = {{1, 6, true}, {40, 6, true}, {41, 6, false}, {0, 6, false},
                 {-1, 6, false}, {4, 5, false}, {4, 7, false}};
    for (const SCase& c : cases)
        EXPECT_EQ(arrays.NextSet(c.vertices, c.floats) != nullptr, c.room)
            << c.vertices << " vertices of " << c.floats;
    arrays.Release();
}

TEST(VertexArrayMgrTest, EverySetReachesDrawSetWithItsOwnData)
{
    CTestGLContext ctx;
    QOR_REQUIRE_GL_CONTEXT(ctx);
    CRecordingArrays arrays(4, 6);
    ASSERT_FALSE(arrays.Init());
    // More sets than blocks, so every block is filled again after its fence.
    const int sets = 3 * CQorVertexArrayMgr::kBlocks + 1;
    std::vector<float*> rooms;
    for (int k = 0; k < sets; ++k) {
        float* room = arrays.NextSet(k % 4 + 1, 6);
        ASSERT_NE(room, nullptr);
        for (int i = 0; i < (k % 4 + 1) * 6; ++i)
            room[i] = float(100 * k + i);
        rooms.push_back(room);
        if (k % 2 == 0)
            arrays.DrawPendingSet(); // the odd ones are drawn by the next NextSet
    }
    EXPECT_NE(rooms[0], rooms[1]) << "consecutive sets share a block";
    EXPECT_EQ(rooms[0], rooms[CQorVertexArrayMgr::kBlocks]) << "blocks are used in turn";
    arrays.Finish(); // the last set was never handed over
    ASSERT_EQ(arrays.m_vSets.size(), size_t(sets));
    EXPECT_EQ(arrays.GetDrawnSetCount(), sets);
    for (int k = 0; k < sets; ++k) {
        ASSERT_EQ(arrays.m_vSets[k].size(), size_t((k % 4 + 1) * 6)) << "set " << k;
        for (size_t i = 0; i < arrays.m_vSets[k].size(); ++i)
            ASSERT_EQ(arrays.m_vSets[k][i], float(100 * k + int(i))) << "set " << k << " float " << i;
    }
    arrays.DrawPendingSet();
    arrays.Finish();
    EXPECT_EQ(arrays.m_vSets.size(), size_t(sets)) << "a set was drawn twice";
    arrays.Release();
    EXPECT_EQ(arrays.NextSet(1, 6), nullptr) << "released memory handed out";
    ASSERT_FALSE(arrays.Init());
    EXPECT_NE(arrays.NextSet(1, 6), nullptr);
    arrays.Release();
}

TEST(VertexArrayMgrTest, SetsDrawQuadsWithTheirColours)
{
    CTestGLContext ctx(32, 32);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    glViewport(0, 0, 32, 32);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    CQuadArrays arrays(4, 6);
    ASSERT_FALSE(arrays.Init());
    arrays.EnableVAR();
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    float* left = arrays.NextSet(4, 6);
    ASSERT_NE(left, nullptr);
    PutQuad(left, 0xFF0000FFu, -1.0f, 0.0f);
    arrays.DrawPendingSet();
    float* right = arrays.NextSet(4, 6);
    ASSERT_NE(right, nullptr);
    PutQuad(right, 0x00FF00FFu, 0.0f, 1.0f);
    arrays.DrawPendingSet();
    arrays.DisableVAR();
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    arrays.Finish();
    unsigned char pixels[32 * 32 * 4];
    glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // Pixel centres away from the seam: exact colours expected.
    const unsigned char* l = pixels + (16 * 32 + 4) * 4;
    const unsigned char* r = pixels + (16 * 32 + 27) * 4;
    EXPECT_EQ(l[0], 255);
    EXPECT_EQ(l[1], 0);
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[1], 255);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    arrays.Release();
}

// The extension library's range is client memory, read by the time a draw
// returns: a block is filled again without waiting, and what was drawn from
// it keeps its colours.
TEST(VertexArrayMgrTest, ClientRangeBlocksAreRefilledAtOnce)
{
    CTestGLContext ctx(32, 32);
    QOR_REQUIRE_GL_CONTEXT(ctx);
    glViewport(0, 0, 32, 32);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    CQuadArrays arrays(4, 6);
    ASSERT_FALSE(arrays.Init());
    ASSERT_TRUE(arrays.UsesRange());
    EXPECT_FALSE(arrays.WaitsForDrawnSets());
    arrays.EnableVAR();
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    // Red on the left, green on the right, then the red set's block again
    // with a blue quad that covers nothing of the picture (x beyond 1).
    const struct {
        uint32_t rgba;
        float x0, x1;
    } quads[3] = {{0xFF0000FFu, -1.0f, 0.0f}, {0x00FF00FFu, 0.0f, 1.0f}, {0x0000FFFFu, 2.0f, 3.0f}};
    std::vector<float*> rooms;
    for (const auto& q : quads) {
        float* room = arrays.NextSet(4, 6);
        ASSERT_NE(room, nullptr);
        PutQuad(room, q.rgba, q.x0, q.x1);
        arrays.DrawPendingSet();
        rooms.push_back(room);
    }
    EXPECT_EQ(rooms[0], rooms[2]);
    arrays.DisableVAR();
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
    arrays.Finish();
    unsigned char pixels[32 * 32 * 4];
    glReadPixels(0, 0, 32, 32, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    const unsigned char* l = pixels + (16 * 32 + 4) * 4;
    const unsigned char* r = pixels + (16 * 32 + 27) * 4;
    EXPECT_EQ(l[0], 255);
    EXPECT_EQ(l[2], 0);
    EXPECT_EQ(r[1], 255);
    arrays.Release();
}

} // namespace
