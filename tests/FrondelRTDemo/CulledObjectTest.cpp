// Culling without a context: bounds and radius, creation slots, the
// staggered occlusion rhythm against a fake query source (74 pixels hidden,
// 75 seen), and the frustum planes of a known projection.
#include "CulledObject.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace {

// Answers queries from a script of pixel counts and counts the queries.
class CFakeQueries : public CQorOcclusionQuerySource {
public:
    bool IsAvailable() const override { return m_bAvailable; }
    int Issue(const float[3], const float[3], unsigned& query, bool) override
    {
        ++m_nIssued;
        if (query == 0) {
            query = ++m_nNames;
            return INT_MAX;
        }
        if (m_Counts.empty())
            return 1000;
        const int count = m_Counts.front();
        m_Counts.pop_front();
        return count;
    }
    bool m_bAvailable = true;
    int m_nIssued = 0;
    unsigned m_nNames = 0;
    std::deque<int> m_Counts;
};

class CCountingObject : public CCulledObject {
public:
    CCountingObject() : CCulledObject("box") {}
    void Draw() override { ++m_nDraws; }
    int m_nDraws = 0;
};

class CulledObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pPrevious = CCulledObject::SetQuerySource(&m_Queries);
        CCulledObject::SetFrustumCulling(true);
        CCulledObject::SetOcclusionCulling(true);
        // A wide orthographic view: everything near the origin is inside.
        CTransform projection;
        projection[0] = 0.001f;
        projection[5] = 0.001f;
        projection[10] = -0.001f;
        CCulledObject::UpdateFrustum(CTransform(), projection);
    }
    void TearDown() override { CCulledObject::SetQuerySource(m_pPrevious); }

    // One frame: the previous states move on, then the object is tested.
    static void Frame(CCulledObject& object)
    {
        CTransform projection;
        projection[0] = 0.001f;
        projection[5] = 0.001f;
        projection[10] = -0.001f;
        CCulledObject::UpdateFrustum(CTransform(), projection);
        object.UpdateVisibility(false);
    }

    CFakeQueries m_Queries;
    CQorOcclusionQuerySource* m_pPrevious = nullptr;
};

TEST_F(CulledObjectTest, BoundsGiveCentreHalfExtentAndFastRadius)
{
    CCountingObject object;
    object.SetBounds(CVec3(0.0f, 0.0f, 0.0f), CVec3(2.0f, 2.0f, 2.0f));
    EXPECT_EQ(1.0f, object.m_fCentre[0]);
    EXPECT_EQ(1.0f, object.m_fCentre[2]);
    EXPECT_EQ(1.0f, object.m_fHalfExtent);
    // The bit-shift root of 3 is within a few percent of 1.732.
    EXPECT_NEAR(std::sqrt(3.0f), object.m_fRadius, 0.06f);

    object.SetBounds(CVec3(-10.0f, 0.0f, 5.0f), CVec3(10.0f, 4.0f, 6.0f));
    EXPECT_EQ(10.0f, object.m_fHalfExtent);
    EXPECT_EQ(0.0f, object.m_fCentre[0]);
    EXPECT_EQ(2.0f, object.m_fCentre[1]);
}

TEST_F(CulledObjectTest, FastSquareRootStaysClose)
{
    for (float s : {0.25f, 1.0f, 2.0f, 100.0f, 12345.0f, 1e8f})
        EXPECT_NEAR(std::sqrt(s), QorFastSqrt(s), 0.07f * std::sqrt(s)) << s;
    EXPECT_EQ(2.0f, QorFastSqrt(4.0f));
}

TEST_F(CulledObjectTest, CreationRegistersAndStaggersInTens)
{
    const size_t before = CCulledObject::Registry().size();
    const int loaded = CCulledObject::GetLoadedCount();
    std::vector<std::unique_ptr<CCountingObject>> objects;
    for (int i = 0; i < 11; ++i)
        objects.emplace_back(new CCountingObject());
    EXPECT_EQ(before + 11, CCulledObject::Registry().size());
    EXPECT_EQ(loaded + 11, CCulledObject::GetLoadedCount());
    EXPECT_EQ(objects[0]->m_nStaggerSlot, objects[10]->m_nStaggerSlot);
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ((objects[0]->m_nStaggerSlot + i) % 10, objects[static_cast<size_t>(i)]->m_nStaggerSlot);
    objects.clear();
    EXPECT_EQ(before, CCulledObject::Registry().size());
}

TEST_F(CulledObjectTest, SeventyFourPixelsStayHiddenSeventyFiveShow)
{
    CCountingObject object;
    object.SetBounds(CVec3(5000.0f, 5000.0f, -1.0f), CVec3(5002.0f, 5002.0f, 1.0f));
    Frame(object);
    EXPECT_EQ(CCulledObject::OutsideFrustum, object.m_nState);
    // Frame 1: back inside, coming from outside, a query starts and the object draws.
    object.SetBounds(CVec3(-1.0f, -1.0f, -1.0f), CVec3(1.0f, 1.0f, 1.0f));
    Frame(object);
    EXPECT_EQ(CCulledObject::Drawn, object.m_nState);
    EXPECT_TRUE(object.m_bQueryPending);
    // Frame 2: the pending query reads 74: occluded.
    m_Queries.m_Counts = {74};
    Frame(object);
    EXPECT_EQ(CCulledObject::Occluded, object.m_nState);
    EXPECT_EQ(1, object.m_nDraws);
    // Frames 3 and 4: occluded objects are queried every test; 74 keeps it hidden.
    m_Queries.m_Counts = {74, 75};
    Frame(object);
    EXPECT_EQ(CCulledObject::Occluded, object.m_nState);
    Frame(object);
    EXPECT_EQ(CCulledObject::Drawn, object.m_nState);
    EXPECT_EQ(2, object.m_nDraws);
    EXPECT_EQ(75, object.m_nLastPixelCount);
}

TEST_F(CulledObjectTest, VisibleObjectIsRequeriedOnceInTenTests)
{
    // An object in stagger slot 5, so both of its turns fall inside the run.
    std::vector<std::unique_ptr<CCountingObject>> objects;
    do
        objects.emplace_back(new CCountingObject());
    while (objects.back()->m_nStaggerSlot != 5);
    CCountingObject& object = *objects.back();
    object.SetBounds(CVec3(-1.0f, -1.0f, -1.0f), CVec3(1.0f, 1.0f, 1.0f));
    // Tests 0 to 19 of a visible object: its slot comes round at tests 5
    // and 15, each time a query starts and the next test reads it.
    for (int i = 0; i < 20; ++i) {
        const int before = m_Queries.m_nIssued;
        Frame(object);
        const bool queried = m_Queries.m_nIssued > before;
        EXPECT_EQ(i == 5 || i == 6 || i == 15 || i == 16, queried) << "test " << i;
    }
    EXPECT_EQ(20, object.m_nDraws);
}

TEST_F(CulledObjectTest, SwitchesAndMissingQueries)
{
    CCountingObject object;
    object.SetBounds(CVec3(5000.0f, 5000.0f, -1.0f), CVec3(5002.0f, 5002.0f, 1.0f));
    Frame(object);
    EXPECT_EQ(CCulledObject::OutsideFrustum, object.m_nState);
    EXPECT_EQ(0, object.m_nDraws);

    // Frustum culling off: never state 1, and the planes stay as they were.
    CCulledObject::SetFrustumCulling(false);
    float planes[6][4];
    for (int p = 0; p < 6; ++p)
        for (int k = 0; k < 4; ++k)
            planes[p][k] = CCulledObject::GetFrustumPlanes()[p][k];
    CTransform moved;
    moved.Translate(100.0f, 0.0f, 0.0f);
    CCulledObject::UpdateFrustum(moved, CTransform());
    for (int p = 0; p < 6; ++p)
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(planes[p][k], CCulledObject::GetFrustumPlanes()[p][k]);
    m_Queries.m_bAvailable = false;
    object.UpdateVisibility(false);
    EXPECT_EQ(CCulledObject::Drawn, object.m_nState);

    // Without queries an object is never occluded.
    CCulledObject::SetFrustumCulling(true);
    m_Queries.m_Counts = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
        Frame(object);
    EXPECT_NE(CCulledObject::Occluded, object.m_nState);

    // Culling disabled: drawn on every call, state 0.
    CCountingObject always;
    always.SetBounds(CVec3(9000.0f, 9000.0f, 0.0f), CVec3(9001.0f, 9001.0f, 1.0f));
    always.m_bCullingEnabled = false;
    for (int i = 0; i < 3; ++i)
        Frame(always);
    EXPECT_EQ(3, always.m_nDraws);
    EXPECT_EQ(CCulledObject::Drawn, always.m_nState);
    // A forced draw tests nothing.
    const int issued = m_Queries.m_nIssued;
    object.UpdateVisibility(true);
    EXPECT_EQ(issued, m_Queries.m_nIssued);
}

TEST_F(CulledObjectTest, PlanesOfAPerspectiveView)
{
    // A symmetric frustum of 90 degrees, near 1, far 100, looking down -z.
    const double n = 1.0;
    const double f = 100.0;
    double projection[16] = {};
    projection[0] = 1.0;
    projection[5] = 1.0;
    projection[10] = -(f + n) / (f - n);
    projection[11] = -1.0;
    projection[14] = -2.0 * f * n / (f - n);
    double view[16] = {};
    view[0] = view[5] = view[10] = view[15] = 1.0;
    float planes[6][4];
    CCulledObject::ComputePlanes(projection, view, planes);
    const float s = static_cast<float>(1.0 / std::sqrt(2.0));
    // W - X: the right side plane x = -z, normal towards -x.
    EXPECT_NEAR(-s, planes[0][0], 1e-6f);
    EXPECT_NEAR(-s, planes[0][2], 1e-6f);
    // W + X: the left side.
    EXPECT_NEAR(s, planes[1][0], 1e-6f);
    // W + Y and W - Y: bottom and top.
    EXPECT_NEAR(s, planes[2][1], 1e-6f);
    EXPECT_NEAR(-s, planes[3][1], 1e-6f);
    // W - Z: the far plane z = -100, W + Z: the near plane z = -1.
    EXPECT_NEAR(1.0f, planes[4][2], 1e-6f);
    EXPECT_NEAR(100.0f, planes[4][3], 1e-3f);
    EXPECT_NEAR(-1.0f, planes[5][2], 1e-6f);
    EXPECT_NEAR(-1.0f, planes[5][3], 1e-5f);
    for (int p = 0; p < 6; ++p)
        EXPECT_NEAR(1.0f, std::sqrt(planes[p][0] * planes[p][0] + planes[p][1] * planes[p][1] + planes[p][2] * planes[p][2]),
                    1e-6f);
}

TEST_F(CulledObjectTest, SphereAgainstTheFrustum)
{
    CTransform projection;
    // 90-degree perspective, near 1, far 100.
    projection[10] = -101.0f / 99.0f;
    projection[11] = -1.0f;
    projection[14] = -200.0f / 99.0f;
    projection[15] = 0.0f;
    CCulledObject::UpdateFrustum(CTransform(), projection);
    struct {
        float x, y, z, r;
        bool outside;
    } cases[] = {
        {0, 0, -50, 1, false},   // straight ahead
        {0, 0, 10, 1, true},     // behind the eye
        {0, 0, -150, 1, true},   // past the far plane
        {0, 0, -100.5f, 1, false}, // crossing the far plane
        {60, 0, -50, 1, true},   // off to the right
        {50.5f, 0, -50, 1, false}, // touching the right side
    };
    for (const auto& c : cases) {
        CCountingObject object;
        object.SetBounds(CVec3(c.x - c.r, c.y - c.r, c.z - c.r), CVec3(c.x + c.r, c.y + c.r, c.z + c.r));
        EXPECT_EQ(c.outside, object.OutsideFrustumTest()) << c.x << " " << c.y << " " << c.z;
    }
}

} // namespace
