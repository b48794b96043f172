// Tree instances: loading through the variant cache, branches, leaves, gusts.
#include "TreeInstance.h"

#include "BarkTextures.h"
#include "DemoShared.h"

#include <FrondelRT.h>
#include <QorRandom.h>

#include <GL/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iostream>

namespace {

// Compares the prefix letter by letter without regard to case. A text shorter than the prefix
// fails as soon as it runs out, and an empty prefix matches any text.
bool StartsWithNoCase(const std::string& text, const char* prefix)
{
    for (size_t i = 0; prefix[i] != '\0'; ++i) {
        if (i >= text.size())
            return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

} // namespace

float QorGustStrength(const float* table, int count, float base, float ceiling, float t)
{
    // With no table there is nothing to blend, so the wind stays at the base strength.
    if (table == nullptr || count < 1)
        return base;
    // The position along the path becomes a sample position. With 4 samples and t 0.6, d is 2.4,
    // so i is 2, j is 3 and the fraction is 0.4. A t of 1 gives d 4, which is clamped to the last
    // sample.
    double d = static_cast<double>(count) * static_cast<double>(t);
    if (!std::isfinite(d) || d < 0.0)
        d = 0.0;
    const int last = count - 1;
    const int i = d >= static_cast<double>(last) ? last : static_cast<int>(d);
    const int j = std::min(i + 1, last);
    // At the last sample there is no next sample to blend towards, so the fraction is zero.
    const double fraction = i == last ? 0.0 : d - static_cast<double>(i);
    const double v = table[i] + (table[j] - table[i]) * fraction;
    // The table value is a percentage. With base 1, ceiling 3 and a value of 50, the strength is 1
    // + 50 × 0.01 × 2 = 2.
    return static_cast<float>(base + v * 0.01 * (ceiling - base));
}

CTreeInstance::CTreeInstance(const std::string& name) : CCulledObject(name) {}

CTreeInstance::~CTreeInstance()
{
    // A cache entry must never answer with an instance that is gone.
    for (STreeVariantEntry& entry : VariantCache()) {
        std::vector<CTreeInstance*>& variants = entry.m_vVariants;
        // Removes this instance from every entry, not only the entry for its own path.
        variants.erase(std::remove(variants.begin(), variants.end(), this), variants.end());
    }
    // A shared tree belongs to its source instance, so only a tree this instance loaded itself is
    // deleted.
    if (!m_bShared)
        delete m_pTree;
}

std::vector<STreeVariantEntry>& CTreeInstance::VariantCache()
{
    // Never destroyed: instances leave it from the window's destructor,
    // which runs after the statics made later than the window.
    static std::vector<STreeVariantEntry>* s_pCache = new std::vector<STreeVariantEntry>();
    return *s_pCache;
}

CTreeInstance* CTreeInstance::FindVariant(const std::string& path)
{
    static CQorRandom s_Random(false);
    // Once an entry holds three variants, this returns one of them. With fewer, it returns null,
    // so the caller loads its own tree and joins the entry. That is how a path is loaded at most
    // three times.
    for (STreeVariantEntry& entry : VariantCache()) {
        if (entry.m_sPath != path)
            continue;
        if (entry.m_vVariants.size() != static_cast<size_t>(kMaxVariants))
            return nullptr;
        int k;
        // Picks index 0, 1 or 2. A draw that lands on 3, the top of the range, is drawn again.
        do {
            k = static_cast<int>(s_Random.GetUniform(0.0, 3.0));
        } while (k > 2);
        return entry.m_vVariants[static_cast<size_t>(k)];
    }
    return nullptr;
}

void CTreeInstance::AddVariant(const std::string& path)
{
    for (STreeVariantEntry& entry : VariantCache()) {
        if (entry.m_sPath == path) {
            // Only a path with no entry yet gets a new one, so each path has at most one entry.
            entry.m_vVariants.push_back(this);
            return;
        }
    }
    VariantCache().push_back(STreeVariantEntry{path, {this}});
}

bool CTreeInstance::Load(const CQorFilename& path, const CVec3& position, float size, float variance,
                         int seed, bool useCache)
{
    m_fPosition[0] = position.x;
    m_fPosition[1] = position.y;
    m_fPosition[2] = position.z;

    // A shared instance takes the source's tree, loaded flag and bark texture, and returns false.
    // Only an instance that loaded a tree of its own returns true.
    if (useCache) {
        CTreeInstance* source = FindVariant(path);
        if (source != nullptr) {
            m_bShared = true;
            m_pSource = source;
            m_pTree = source->m_pTree;
            m_bLoaded = source->m_bLoaded;
            float shift[3];
            for (int k = 0; k < 3; ++k)
                shift[k] = m_fPosition[k] - source->m_fPosition[k];
            SetBounds(CVec3(source->m_fMin[0] + shift[0], source->m_fMin[1] + shift[1], source->m_fMin[2] + shift[2]),
                      CVec3(source->m_fMax[0] + shift[0], source->m_fMax[1] + shift[1], source->m_fMax[2] + shift[2]));
            m_nBarkTexture = source->m_nBarkTexture;
            return false;
        }
    }

    // The tree is built at the origin, so its box below is relative and gets the position added
    // afterwards.
    m_pTree = new CFrondelRT();
    m_pTree->SetTreePos(0.0f, 0.0f, 0.0f);
    m_pTree->OverrideTreeSize(size, variance);
    const std::string bare = path.GetBareName();
    std::cerr << "loading [" << bare << "], with seed: " << seed << std::endl;
    // Trees whose file names start with "doug" or "white" (in any case) get branch wind level 0,
    // and all others get 1.
    m_pTree->SetBranchWindLevel(StartsWithNoCase(bare, "doug") || StartsWithNoCase(bare, "white") ? 0 : 1);
    // On failure the tree stays owned by this instance, which the destructor frees, and m_bLoaded
    // stays false, so Draw and DrawLeaves do nothing.
    if (!m_pTree->LoadTree(path.c_str(), seed)) {
        std::cout << "ERROR:  Failed to load FDL data" << std::endl;
        return false;
    }

    const SDemoShared& shared = QorDemoShared();
    m_pTree->ComputeLeafLighting(shared.m_fSun[0], shared.m_fSun[1], shared.m_fSun[2], 0.1f);
    float lo[3];
    float hi[3];
    m_pTree->GetOrthoBoundingBox(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
    // The box is widened by 15 percent about the tree's own origin and then moved to its position.
    // A low x of -10 at position 50 becomes 38.5.
    SetBounds(CVec3(lo[0] * 1.15f + m_fPosition[0], lo[1] * 1.15f + m_fPosition[1], lo[2] * 1.15f + m_fPosition[2]),
              CVec3(hi[0] * 1.15f + m_fPosition[0], hi[1] * 1.15f + m_fPosition[1], hi[2] * 1.15f + m_fPosition[2]));

    m_pTree->SetLeafLightingMethod(0);
    m_pTree->SetBranchLightingMethod(0);
    const SMaterialParams material = {{1.0f, 1.0f, 1.0f}, {0.4f, 0.4f, 0.4f}, {0.0f, 0.0f, 0.0f}, 10.0f};
    m_pTree->SetBranchMaterial(material);
    m_pTree->ComputeManualLighting();
    m_pTree->InitGraphics();
    m_pTree->LoadTextures(false, false);
    const char* bark = m_pTree->QueryBranchTextureFilename();
    m_nBarkTexture = BarkTextureFor(CQorFilename(bark != nullptr ? bark : "").GetBareName());
    m_bLoaded = true;
    // Only a successfully loaded tree goes into the cache. The cache therefore never hands out a
    // tree that failed to load.
    if (useCache)
        AddVariant(path);
    return true;
}

void CTreeInstance::Draw()
{
    if (!m_bLoaded || m_pTree == nullptr)
        return;
    glEnable(GL_CULL_FACE);
    // The runtime tree may be shared, so its position is set again before every draw.
    m_pTree->SetTreePos(m_fPosition[0], m_fPosition[1], m_fPosition[2]);
    if (QorDemoShared().m_bLodInForce)
        m_pTree->ComputeLod();
    glBindTexture(GL_TEXTURE_2D, m_nBarkTexture);
    // With windy branches, the branches are drawn under the current matrix as it stands. Otherwise
    // they are drawn under a translation to the position, pushed and popped so the caller's matrix
    // comes back unchanged.
    if (QorDemoShared().m_bWindyBranches) {
        m_pTree->RenderBranches(-1);
    } else {
        glPushMatrix();
        glTranslatef(m_fPosition[0], m_fPosition[1], m_fPosition[2]);
        m_pTree->RenderBranches(-1);
        glPopMatrix();
    }
    int branches = 0;
    int leaves = 0;
    m_pTree->GetTriangleCounts(branches, leaves);
    // The counts restart from the branches here, and DrawLeaves adds the leaves. Calling Draw
    // before DrawLeaves each frame keeps them to one frame's total.
    m_nDrawnTriangles = branches;
    m_nTriangleCount = branches;
}

void CTreeInstance::DrawLeaves(float pathFraction, bool gusts)
{
    // The tree is counted in the statistics again even when it has nothing to draw.
    m_bStatisticsExcluded = false;
    if (!m_bLoaded || m_pTree == nullptr)
        return;
    // Leaves are drawn with face culling off, so both sides show.
    glDisable(GL_CULL_FACE);
    m_pTree->SetTreePos(m_fPosition[0], m_fPosition[1], m_fPosition[2]);
    if (QorDemoShared().m_bLodInForce)
        m_pTree->ComputeLod();
    else
        m_pTree->SetLodLevel(1.0f);
    const float strength = QorDemoShared().m_fWindStrength;
    // The wind strength is set on the runtime class, not on this tree. It is therefore set again
    // for each tree right before its wind advances.
    if (gusts && m_pGustTable != nullptr)
        ApplyGust(strength, pathFraction);
    else
        CFrondelRT::SetWindStrength(strength);
    m_pTree->AdvanceWind();
    m_pTree->RenderLeaves(QorDemoShared().m_bWindyBranches);
    int branches = 0;
    int leaves = 0;
    m_pTree->GetTriangleCounts(branches, leaves);
    m_nDrawnTriangles += leaves;
    m_nTriangleCount += leaves;
}

void CTreeInstance::ApplyGust(float base, float pathFraction)
{
    CFrondelRT::SetWindStrength(
        QorGustStrength(m_pGustTable, m_nGustCount, base, QorDemoShared().m_fMaxWindStrength, pathFraction));
}
