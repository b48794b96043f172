// Culling: registry, bounds, frustum planes and the staggered occlusion test.
#include "CulledObject.h"

#include <GL/gl.h>

#include <climits>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// Process-wide registry of every live CCulledObject in creation order, created on first use by
// Registry(); it stores raw pointers and owns none of the objects.
std::vector<CCulledObject*>* g_pRegistry = nullptr;
// Number of objects ever constructed; it never goes down, so stagger slots keep cycling through
// 0..9 even after deletions.
int g_nCreated = 0;
// Progress count for the loading screen, raised by each constructor and by AdvanceLoading, and
// cleared only by ResetLoadedCount.
int g_nLoaded = 0;
bool g_bFrustumCulling = true;
bool g_bOcclusionCulling = true;
// Camera planes as written by ComputePlanes, each (a, b, c, d) with a unit normal, so a point's
// dot product plus d is a signed distance that is positive on the inside.
float g_fPlanes[6][4] = {};
// Planes for the light, filled only by UpdateLightFrustum and read only by OutsideLightFrustum.
float g_fLightPlanes[6][4] = {};
CQorOcclusionQuerySource* g_pQuerySource = nullptr;
CCulledObject::LoadingProgressHook g_pLoadingHook = nullptr;

CQorOcclusionQuerySource& QuerySource();

// True when the sphere lies wholly behind at least one plane, since a signed distance of -radius
// or less means no part of it reaches the inside; a sphere that straddles planes is kept.
bool SphereOutside(const float planes[6][4], const float centre[3], float radius)
{
    for (int p = 0; p < 6; ++p) {
        const float d = planes[p][0] * centre[0] + planes[p][1] * centre[1] +
                        planes[p][2] * centre[2] + planes[p][3];
        if (d <= -radius)
            return true;
    }
    return false;
}

} // namespace

CQorOcclusionQuerySource* QorDefaultOcclusionQuerySource();

namespace {
// Uses the installed source if there is one, else the one from QorDefaultOcclusionQuerySource, so
// passing null to SetQuerySource brings the default back.
CQorOcclusionQuerySource& QuerySource()
{
    return g_pQuerySource != nullptr ? *g_pQuerySource : *QorDefaultOcclusionQuerySource();
}
} // namespace

// Example: 4.0f has the bits 0x40800000; halved that is 0x20400000, and adding 0x1FC00000 gives
// 0x40000000, exactly 2.0f. Other inputs come out approximate: 9.0f gives 3.125.
float QorFastSqrt(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bits = (bits >> 1) + 0x1FC00000u;
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}

// m_nLastPixelCount starts at INT_MAX so an object with no query result yet counts as visible. The
// stagger slot is the creation count modulo ten, e.g. the thirteenth object made (count 12) gets
// slot 2.
CCulledObject::CCulledObject(const std::string& name) : m_nLastPixelCount(INT_MAX), m_sName(name)
{
    m_nStaggerSlot = g_nCreated % 10;
    ++g_nCreated;
    Registry().push_back(this);
    ++g_nLoaded;
    if (g_pLoadingHook != nullptr)
        g_pLoadingHook(-1.0f);
}

// Scans from the end and erases only the first match found there, so the remaining objects keep
// their relative order.
CCulledObject::~CCulledObject()
{
    std::vector<CCulledObject*>& registry = Registry();
    for (size_t i = registry.size(); i > 0; --i) {
        if (registry[i - 1] == this) {
            registry.erase(registry.begin() + static_cast<std::ptrdiff_t>(i - 1));
            break;
        }
    }
}

// Allocated on the first call, so constructors of static objects can register whatever order
// static initialisation runs in.
std::vector<CCulledObject*>& CCulledObject::Registry()
{
    // Never freed: objects outlive every static that could destroy it.
    if (g_pRegistry == nullptr)
        g_pRegistry = new std::vector<CCulledObject*>();
    return *g_pRegistry;
}

// Raises the count and calls the hook exactly as a constructor does, but registers nothing.
void CCulledObject::AdvanceLoading()
{
    ++g_nLoaded;
    if (g_pLoadingHook != nullptr)
        g_pLoadingHook(-1.0f);
}

int CCulledObject::GetLoadedCount() { return g_nLoaded; }
void CCulledObject::ResetLoadedCount() { g_nLoaded = 0; }
void CCulledObject::SetFrustumCulling(bool on) { g_bFrustumCulling = on; }
void CCulledObject::SetOcclusionCulling(bool on) { g_bOcclusionCulling = on; }
bool CCulledObject::GetFrustumCulling() { return g_bFrustumCulling; }
bool CCulledObject::GetOcclusionCulling() { return g_bOcclusionCulling; }
// Returns the live array, so the values change at the next UpdateFrustum that runs with frustum
// culling on.
const float (*CCulledObject::GetFrustumPlanes())[4] { return g_fPlanes; }

// Returning the previous source lets a caller put it back after a temporary replacement, e.g. a
// test restoring the original.
CQorOcclusionQuerySource* CCulledObject::SetQuerySource(CQorOcclusionQuerySource* source)
{
    CQorOcclusionQuerySource* previous = g_pQuerySource;
    g_pQuerySource = source;
    return previous;
}

void CCulledObject::SetLoadingProgressHook(LoadingProgressHook hook) { g_pLoadingHook = hook; }

// Example: min (0, 0, 0) and max (2, 4, 4) give centre (1, 2, 2) and a squared half-diagonal of 1
// + 4 + 4 = 9. That makes the radius QorFastSqrt(9) = 3.125, and the half extent is 2, half the
// largest side of 4.
void CCulledObject::SetBounds(const CVec3& min, const CVec3& max)
{
    const float lo[3] = {min.x, min.y, min.z};
    const float hi[3] = {max.x, max.y, max.z};
    float squared = 0.0f;
    float largest = 0.0f;
    for (int k = 0; k < 3; ++k) {
        m_fMin[k] = lo[k];
        m_fMax[k] = hi[k];
        m_fCentre[k] = (lo[k] + hi[k]) * 0.5f;
        const float d = m_fCentre[k] - hi[k];
        squared += d * d;
        if (hi[k] - lo[k] > largest)
            largest = hi[k] - lo[k];
    }
    m_fRadius = QorFastSqrt(squared);
    m_fHalfExtent = 0.5f * largest;
}

// The product treats both arrays as column-major, with element (r, c) at index c * 4 + r, so
// clip(r, c) is the sum over k of projection(r, k) times view(k, c).
void CCulledObject::ComputePlanes(const double projection[16], const double view[16], float planes[6][4])
{
    double clip[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + r] * view[c * 4 + k];
            clip[c * 4 + r] = sum;
        }
    // Row r of the clip matrix is elements r, r + 4, r + 8, r + 12.
    const int rows[6] = {0, 0, 1, 1, 2, 2};
    const double signs[6] = {-1.0, 1.0, 1.0, -1.0, -1.0, 1.0};
    for (int p = 0; p < 6; ++p) {
        double plane[4];
        for (int k = 0; k < 4; ++k)
            plane[k] = clip[k * 4 + 3] + signs[p] * clip[k * 4 + rows[p]];
        double length = std::sqrt(plane[0] * plane[0] + plane[1] * plane[1] + plane[2] * plane[2]);
        // A zero or NaN length (the negated test also catches NaN) leaves the plane unscaled
        // instead of dividing by it.
        if (!(length > 0.0))
            length = 1.0;
        for (int k = 0; k < 4; ++k)
            planes[p][k] = static_cast<float>(plane[k] / length);
    }
}

// Each object's state is copied to m_nPreviousState first, even with frustum culling off, because
// TestOcclusion decides from that previous state; call this once before each round of
// UpdateVisibility calls. glGetFloatv needs a current OpenGL context.
void CCulledObject::UpdateFrustum(const CTransform& view)
{
    for (CCulledObject* object : Registry())
        object->m_nPreviousState = object->m_nState;
    if (!g_bFrustumCulling)
        return;
    CTransform projection;
    glGetFloatv(GL_PROJECTION_MATRIX, projection.m_fElements);
    double p[16];
    double v[16];
    for (int i = 0; i < 16; ++i) {
        p[i] = projection.m_fElements[i];
        v[i] = view.m_fElements[i];
    }
    ComputePlanes(p, v, g_fPlanes);
}

// Does the same as the overload above without reading OpenGL state, so it needs no context.
void CCulledObject::UpdateFrustum(const CTransform& view, const CTransform& projection)
{
    for (CCulledObject* object : Registry())
        object->m_nPreviousState = object->m_nState;
    if (!g_bFrustumCulling)
        return;
    double p[16];
    double v[16];
    for (int i = 0; i < 16; ++i) {
        p[i] = projection.m_fElements[i];
        v[i] = view.m_fElements[i];
    }
    ComputePlanes(p, v, g_fPlanes);
}

// Unlike UpdateFrustum, it ignores the frustum-culling switch and leaves the objects' previous
// states alone.
void CCulledObject::UpdateLightFrustum(const double projection[16], const double view[16])
{
    ComputePlanes(projection, view, g_fLightPlanes);
}

bool CCulledObject::OutsideFrustumTest() const
{
    if (!g_bFrustumCulling)
        return false;
    return SphereOutside(g_fPlanes, m_fCentre, m_fRadius);
}

// Tests a sphere of scale times half the largest side instead of the bounding radius, and applies
// even with frustum culling off.
bool CCulledObject::OutsideLightFrustum(float scale) const
{
    return SphereOutside(g_fLightPlanes, m_fCentre, scale * m_fHalfExtent);
}

// Issue returns the pixel count of the query already held in *query and starts a new query for
// this box; the tree flag is set only when TypeId() returns 2.
int CCulledObject::IssueQuery(const float min[3], const float max[3], unsigned* query)
{
    return QuerySource().Issue(min, max, *query, TypeId() == 2);
}

// Returns true to skip drawing. Previously outside the frustum: start a query and draw anyway.
// Previously occluded: read the last count and stay hidden below kVisiblePixels (75), or else draw
// and recheck on the next call. Drawn with a query pending: read it and hide below 75. Otherwise a
// query starts only on the call where this object's counter equals its stagger slot, so a visible
// object is tested once every ten calls.
bool CCulledObject::TestOcclusion()
{
    if (!g_bOcclusionCulling)
        return false;
    bool occluded = false;
    if (m_nPreviousState == OutsideFrustum) {
        m_nLastPixelCount = IssueQuery(m_fMin, m_fMax, &m_nQuery);
        m_bQueryPending = true;
    } else if (m_nPreviousState == Occluded) {
        m_nLastPixelCount = IssueQuery(m_fMin, m_fMax, &m_nQuery);
        if (m_nLastPixelCount >= kVisiblePixels) {
            m_bQueryPending = true;
        } else {
            m_bQueryPending = false;
            occluded = true;
        }
    } else if (m_bQueryPending) {
        m_bQueryPending = false;
        m_nLastPixelCount = IssueQuery(m_fMin, m_fMax, &m_nQuery);
        occluded = m_nLastPixelCount < kVisiblePixels;
    } else if (m_nStaggerSlot == m_nTestCounter) {
        m_nLastPixelCount = IssueQuery(m_fMin, m_fMax, &m_nQuery);
        m_bQueryPending = true;
    }
    // Advanced only when occlusion culling is on, and this method runs only for objects inside the
    // frustum with an available source, so the slots count those calls, not frames.
    m_nTestCounter = (m_nTestCounter + 1) % 10;
    return occluded;
}

void CCulledObject::BeginQueryRun() { QuerySource().BeginRun(); }

void CCulledObject::SettleQueries() { QuerySource().Settle(); }

void CCulledObject::EndQueryRun() { QuerySource().EndRun(); }

// A forced call draws with no test and leaves m_nState and m_bStatisticsExcluded as they were.
void CCulledObject::UpdateVisibility(bool force)
{
    if (force) {
        QuerySource().Settle();
        Draw();
        return;
    }
    m_bStatisticsExcluded = false;
    if (m_bCullingEnabled) {
        if (OutsideFrustumTest()) {
            m_nState = OutsideFrustum;
            return;
        }
        // The frustum test comes first, so an object outside it issues no query and its test
        // counter does not advance.
        if (QuerySource().IsAvailable() && TestOcclusion()) {
            m_nState = Occluded;
            return;
        }
    }
    m_nState = Drawn;
    // Settling before Draw restores the drawing state left by a run of queries, which
    // CQorOcclusionQuerySource requires before anything else is drawn.
    QuerySource().Settle();
    Draw();
}
