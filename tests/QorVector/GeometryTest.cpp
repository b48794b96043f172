// Boxes, planes and rays.
#include <QorVector.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

TEST(Region, NewRegionIsEmptyAndGrowsFromItsFirstPoint)
{
    // A new region is empty, its longest extent is 0, and its midpoint has zero components.
    CRegion region;
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_EQ(region.LongestExtent(), 0.0f);
    CVec mid = region.Midpoint();
    EXPECT_EQ(mid.x, 0.0f);
    EXPECT_EQ(mid.z, 0.0f);

    // The first point added to an empty region becomes both corners.
    region ^= CVec(1, -2, 3);
    EXPECT_FALSE(region.IsEmpty());
    EXPECT_EQ(region.m_vMin, region.m_vMax);
    EXPECT_EQ(region.m_vMin.y, -2.0f);

    // Here x spans -1..1, y spans -2..4 and z stays at 3. So the longest extent is 6 and the
    // midpoint is (0, 1, 3).
    CRegion grown = region ^ CVec(-1, 4, 3);
    EXPECT_EQ(region.m_vMax.y, -2.0f) << "operator^ must not change its operand";
    EXPECT_EQ(grown.m_vMin.x, -1.0f);
    EXPECT_EQ(grown.m_vMax.x, 1.0f);
    EXPECT_EQ(grown.m_vMax.y, 4.0f);
    EXPECT_FLOAT_EQ(grown.LongestExtent(), 6.0f);
    CVec centre = grown.Midpoint();
    EXPECT_FLOAT_EQ(centre.x, 0.0f);
    EXPECT_FLOAT_EQ(centre.y, 1.0f);
    EXPECT_FLOAT_EQ(centre.z, 3.0f);

    // A stray NaN must not poison the box.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Adding a point with NaN components must leave both corners as they were.
    CRegion kept = grown ^ CVec(nan, 0, nan);
    EXPECT_EQ(kept.m_vMin, grown.m_vMin);
    EXPECT_EQ(kept.m_vMax, grown.m_vMax);

    grown.Initialize();
    EXPECT_TRUE(grown.IsEmpty());
}

TEST(Region, CallersWidenTheCornersByComparison)
{
    // The pattern callers use: raise the maximum and lower the minimum
    // component by component, starting from an empty region.
    const float points[][3] = {{2, 5, -1}, {-3, 7, 4}, {0, 6, 0}};
    CRegion region;
    for (const auto& p : points) {
        for (int i = 0; i < 3; ++i) {
            // Starting from an empty region, the first point must win both comparisons on every
            // axis. So the result is min (-3, 5, -1) and max (2, 7, 4), with no leftover corner
            // values.
            if (p[i] > region.m_vMax[i])
                region.m_vMax[i] = p[i];
            if (p[i] < region.m_vMin[i])
                region.m_vMin[i] = p[i];
        }
    }
    EXPECT_EQ(region.m_vMin, CVec(-3, 5, -1));
    EXPECT_EQ(region.m_vMax, CVec(2, 7, 4));
}

TEST(Region, UnionIgnoresEmptyOperands)
{
    // The union of (0,0,0)-(1,1,1) with the single point (5, -2, 0.5) spans (0,-2,0) to (5,1,1) in
    // either order. An empty operand leaves the other operand's corners as they are.
    CRegion a = CRegion() ^ CVec(0, 0, 0) ^ CVec(1, 1, 1);
    CRegion b = CRegion() ^ CVec(5, -2, 0.5f);
    CRegion empty;

    CRegion both = a + b;
    EXPECT_EQ(both.m_vMin, CVec(0, -2, 0));
    EXPECT_EQ(both.m_vMax, CVec(5, 1, 1));
    CRegion other = b + a;
    EXPECT_EQ(other.m_vMin, both.m_vMin);
    EXPECT_EQ(other.m_vMax, both.m_vMax);

    for (const CRegion& r : {a + empty, empty + a}) {
        EXPECT_EQ(r.m_vMin, a.m_vMin);
        EXPECT_EQ(r.m_vMax, a.m_vMax);
    }
    EXPECT_TRUE((empty + empty).IsEmpty());
}

TEST(Region, HugeCornersKeepAFiniteMidpoint)
{
    // Summing these corners would pass FLT_MAX. The midpoint must still come out as 0.75 ×
    // FLT_MAX, halfway between FLT_MAX and FLT_MAX/2.
    CRegion region = CRegion() ^ CVec(FLT_MAX, FLT_MAX, 0) ^ CVec(FLT_MAX / 2, FLT_MAX / 2, 0);
    CVec mid = region.Midpoint();
    EXPECT_FLOAT_EQ(mid.x, FLT_MAX * 0.75f);
}

TEST(Plane, SideOfAPointWithTolerance)
{
    // Counter-clockwise seen from +z: the normal points up.
    CPlane plane(CVec(0, 0, 0), CVec(1, 0, 0), CVec(0, 1, 0));
    CPlane flipped(CVec(0, 0, 0), CVec(0, 1, 0), CVec(1, 0, 0));
    CPlane raised(CVec(0, 0, 2), CVec(4, 0, 2), CVec(0, 4, 2));
    struct SCase {
        const CPlane* plane;
        CVec point;
        float tolerance;
        bool above;
    };
    // A point counts as above only when its signed height exceeds the tolerance. At tolerance 0.1,
    // height 0.05 fails and 0.15 passes. A negative tolerance of -0.1 lets height -0.05 pass.
    const SCase cases[] = {
        {&plane, CVec(5, 5, 1), 0.0f, true},
        {&plane, CVec(5, 5, -1), 0.0f, false},
        {&plane, CVec(0, 0, 0.05f), 0.1f, false},
        {&plane, CVec(0, 0, 0.15f), 0.1f, true},
        {&plane, CVec(0, 0, -0.05f), -0.1f, true},
        {&flipped, CVec(5, 5, 1), 0.0f, false},
        {&flipped, CVec(5, 5, -1), 0.0f, true},
        {&raised, CVec(0, 0, 2.5f), 0.0f, true},
        {&raised, CVec(0, 0, 1.5f), 0.0f, false},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.plane->IsAbove(c.point, c.tolerance), c.above) << c.point;
    // The plane lies at z = 2, so (9, 9, 5) is 3 away.
    EXPECT_FLOAT_EQ(raised.Distance(CVec(9, 9, 5)), 3.0f);
    EXPECT_FALSE(plane.IsDegenerate());
    CPlane standard;
    // A default plane puts (0, 0, 1) more than 0.5 above it.
    EXPECT_TRUE(standard.IsAbove(CVec(0, 0, 1), 0.5f));
}

TEST(Plane, CollinearPointsMakeADegeneratePlane)
{
    CPlane line(CVec(0, 0, 0), CVec(1, 1, 1), CVec(2, 2, 2));
    CPlane point(CVec(3, 3, 3), CVec(3, 3, 3), CVec(3, 3, 3));
    for (const CPlane& plane : {line, point}) {
        EXPECT_TRUE(plane.IsDegenerate());
        // Coincident or collinear points give a degenerate plane. Such a plane answers false even
        // with a tolerance of -1000.
        EXPECT_FALSE(plane.IsAbove(CVec(0, 0, 100), -1000.0f));
    }
}

TEST(Ray, TriangleHitsAndMisses)
{
    const CVec a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
    struct SCase {
        CVec origin, direction;
        bool hit;
        float distance;
    };
    // The triangle lies in z = 0. A hit distance is measured in length, not in direction
    // multiples: from z = 5 along (0, 0, -2) it is 5, not 2.5. In the last case, origin (1.25,
    // 1.25, 1) plus 1 × (-1, -1, -1) reaches (0.25, 0.25, 0), which is √3 away.
    const SCase cases[] = {
        {CVec(0.25f, 0.25f, 5), CVec(0, 0, -2), true, 5.0f},  // distance in length units
        {CVec(0.25f, 0.25f, -3), CVec(0, 0, 1), true, 3.0f},  // from the back side
        {CVec(0.25f, 0.25f, 5), CVec(0, 0, 1), false, 0},     // triangle behind
        {CVec(0.8f, 0.8f, 5), CVec(0, 0, -1), false, 0},      // beyond the hypotenuse
        {CVec(-0.1f, 0.5f, 5), CVec(0, 0, -1), false, 0},     // outside an edge
        {CVec(0, 0, 5), CVec(0, 0, -1), true, 5.0f},          // on a vertex
        {CVec(-1, 0.2f, 0), CVec(1, 0, 0), false, 0},         // in the plane
        {CVec(0.2f, 0.2f, 1), CVec(0, 0, 0), false, 0},       // no direction
        {CVec(1.25f, 1.25f, 1), CVec(-1, -1, -1), true, 1.7320508f},
    };
    for (const SCase& s : cases) {
        CRay ray(s.origin, s.direction);
        // Preset to -1 so the test can see whether a miss wrote to it.
        float distance = -1.0f;
        bool hit = ray.IntersectsTriangle(a, b, c, &distance);
        EXPECT_EQ(hit, s.hit) << s.origin << " " << s.direction;
        if (s.hit) {
            EXPECT_NEAR(distance, s.distance, 1e-5f) << s.origin;
        } else {
            EXPECT_EQ(distance, -1.0f) << "a miss must leave the distance alone";
        }
    }
    // This triangle's vertices are collinear, so the ray must miss it.
    EXPECT_FALSE(CRay(CVec(0.5f, 0.5f, 1), CVec(0, 0, -1))
                     .IntersectsTriangle(CVec(0, 0, 0), CVec(1, 1, 0), CVec(2, 2, 0)));
    // The distance argument may be left out.
    EXPECT_TRUE(CRay(CVec(0.2f, 0.2f, 1), CVec(0, 0, -1)).IntersectsTriangle(a, b, c));
}
