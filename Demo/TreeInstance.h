// One tree of the forest at one position: a culled scene object holding a
// tree of the runtime, its own or one shared through the variant cache (a
// tree file is loaded at most three times; later instances draw one of the
// three at their own position).
#ifndef QOR_TREE_INSTANCE_H
#define QOR_TREE_INSTANCE_H

#include "CulledObject.h"

#include <QorGlobals_v3.0.h>
#include <Vec3.h>

#include <string>
#include <vector>

class CFrondelRT;
class CTreeInstance;

struct STreeVariantEntry {
    std::string m_sPath;
    std::vector<CTreeInstance*> m_vVariants; // never more than three
};

// Wind strength of a gust table at path fraction t: the table's percentage
// (blended between samples) of the way from base to ceiling. The sample
// index is clamped to the table; a fraction that is no number reads sample 0.
float QorGustStrength(const float* table, int count, float base, float ceiling, float t);

class CTreeInstance : public CCulledObject {
public:
    static const int kMaxVariants = 3;

    explicit CTreeInstance(const std::string& name);
    // Frees its own tree and leaves the variant cache. Instances sharing
    // this one's tree must go first (the window frees them in reverse order).
    virtual ~CTreeInstance();
    CTreeInstance(const CTreeInstance&) = delete;
    CTreeInstance& operator=(const CTreeInstance&) = delete;

    int TypeId() const override { return 2; }
    void Draw() override;

    bool Load(const CQorFilename& path, const CVec3& position, float size, float variance, int seed,
              bool useCache);
    void DrawLeaves(float pathFraction, bool gusts);
    void ApplyGust(float base, float pathFraction);

    CTreeInstance* FindVariant(const std::string& path);
    void AddVariant(const std::string& path);
    static std::vector<STreeVariantEntry>& VariantCache();

    bool IsLoaded() const { return m_bLoaded; }

    bool m_bShared = false;
    CTreeInstance* m_pSource = nullptr;
    float m_fPosition[3] = {0.0f, 0.0f, 0.0f};
    CFrondelRT* m_pTree = nullptr;
    unsigned m_nBarkTexture = 0;
    const float* m_pGustTable = nullptr;
    int m_nGustCount = 0;
    float m_fDistance = 0.0f;
    bool m_bShadowReceiver = false;

private:
    // The tree loaded and set up (its own, or the shared source's).
    bool m_bLoaded = false;
};

#endif
