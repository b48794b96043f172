// Base of the demonstration's scene objects that can be hidden: bounding box
// and sphere, one process-wide registry in creation order, frustum tests and
// occlusion queries re-tested in a staggered rhythm of ten tests.
#ifndef QOR_CULLED_OBJECT_H
#define QOR_CULLED_OBJECT_H

#include <Transform.h>
#include <Vec3.h>

#include <string>
#include <vector>

// Approximate square root from the float's bit pattern: shifted right by one
// and 0x1FC00000 added.
float QorFastSqrt(float value);

// Where occlusion queries come from: the driver's NV_occlusion_query by
// default; tests install a fake.
class CQorOcclusionQuerySource {
public:
    virtual ~CQorOcclusionQuerySource() = default;
    virtual bool IsAvailable() const = 0;
    // Reads the pixel count of the query in 'query' (INT_MAX when it is 0 and
    // one is generated into it), then draws the box inside a new query.
    // 'tree' asks to suspend the branch vertex program around the box.
    virtual int Issue(const float min[3], const float max[3], unsigned& query, bool tree) = 0;
    // Inside a run, queries that follow each other keep the box's drawing
    // state between them instead of restoring it and setting it again;
    // Settle restores it (before anything else is drawn), EndRun settles
    // and ends the run. Every box and every object is drawn in the same
    // state as without a run.
    virtual void BeginRun() {}
    virtual void Settle() {}
    virtual void EndRun() {}
};

class CCulledObject {
public:
    enum EState { Drawn = 0, OutsideFrustum = 1, Occluded = 2 };
    static const int kVisiblePixels = 75;

    explicit CCulledObject(const std::string& name);
    // Leaves the registry. Not virtual: the scene never deletes through the
    // base; tree instances add a virtual destructor of their own.
    ~CCulledObject();
    CCulledObject(const CCulledObject&) = delete;
    CCulledObject& operator=(const CCulledObject&) = delete;

    virtual int TypeId() const { return 0; }
    virtual void Draw() {}

    void SetBounds(const CVec3& min, const CVec3& max);
    void UpdateVisibility(bool force = false);
    // A run of UpdateVisibility calls with nothing drawn or changed between
    // them but what each call draws (see CQorOcclusionQuerySource::BeginRun);
    // anything else done between two calls must follow SettleQueries.
    static void BeginQueryRun();
    static void SettleQueries();
    static void EndQueryRun();
    bool OutsideFrustumTest() const;
    bool TestOcclusion();
    int IssueQuery(const float min[3], const float max[3], unsigned* query);
    bool OutsideLightFrustum(float scale) const;

    // Reads the projection from OpenGL; with frustum culling off the planes
    // keep their values.
    static void UpdateFrustum(const CTransform& view);
    // The same with a given projection (tests, and callers that keep it).
    static void UpdateFrustum(const CTransform& view, const CTransform& projection);
    static void UpdateLightFrustum(const double projection[16], const double view[16]);
    // Six normalised planes W - X, W + X, W + Y, W - Y, W - Z, W + Z of
    // clip = projection x view.
    static void ComputePlanes(const double projection[16], const double view[16], float planes[6][4]);

    static std::vector<CCulledObject*>& Registry();
    // Counts one more object loaded and redraws the loading screen.
    static void AdvanceLoading();
    static int GetLoadedCount();
    static void ResetLoadedCount();
    static void SetFrustumCulling(bool on);
    static void SetOcclusionCulling(bool on);
    static bool GetFrustumCulling();
    static bool GetOcclusionCulling();
    static const float (*GetFrustumPlanes())[4];
    // Installs a query source (null: the driver's); returns the previous one.
    static CQorOcclusionQuerySource* SetQuerySource(CQorOcclusionQuerySource* source);
    // Called with -1 for each object created while the loading screen is up.
    typedef void (*LoadingProgressHook)(float fade);
    static void SetLoadingProgressHook(LoadingProgressHook hook);

    // Fields, public as the scene code and the statistics read them.
    float m_fMax[3] = {0.0f, 0.0f, 0.0f};
    float m_fMin[3] = {0.0f, 0.0f, 0.0f};
    float m_fCentre[3] = {0.0f, 0.0f, 0.0f};
    float m_fRadius = 0.0f;
    int m_nDrawnTriangles = 0;
    int m_nTriangleCount = 0;
    bool m_bQueryPending = false;
    bool m_bCullingEnabled = true;
    int m_nState = Drawn;
    bool m_bStatisticsExcluded = true;
    int m_nPreviousState = OutsideFrustum;
    int m_nLastPixelCount;
    int m_nStaggerSlot = 0;
    unsigned m_nQuery = 0;
    int m_nTestCounter = 0;
    std::string m_sName;
    float m_fHalfExtent = 0.0f;
};

#endif
