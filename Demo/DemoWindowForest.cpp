// The forest: forest files read into tree instances per tree set, gust
// tables for the effect trees, shadow marks and the leaf texture map.
#include "DemoWindow.h"

#include "DemoSeasons.h"
#include "DemoShared.h"
#include "ForestFileReader.h"
#include "LeafTextureMap.h"
#include "ResourceImages.h"
#include "ShadowTrees.h"
#include "TreeInstance.h"

#include <FrondelRT.h>
#include <QorWin32Gui.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

namespace {

// The green folder serves the spring/fall set and also the night set; only winter has its own
// folder.
const char* const kGreenFolder = "..\\data\\FDL Files Green Scene\\";
const char* const kWinterFolder = "..\\data\\FDL Files Winter Scene\\";
// Gust table of each of the ten effect trees, in file order (1 = T1).
const int kEffectGusts[10] = {1, 6, 4, 2, 2, 5, 1, 5, 3, 3};

// Case-sensitive substring test through std::string::find.
bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// Sets the runtime wind before any tree loads. For each needed set, it reads the hand-placed,
// forest and effect-tree files in that order, appending to one vector. It then marks shadow
// casters, points the season records at their sets, and applies the leaf texture map, which
// depends on those pointers.
void CDemoWindow::LoadForest()
{
    CFrondelRT::SetWindDirection(1.0f, 0.0f, 0.0f);
    CFrondelRT::SetWindStrength(QorDemoShared().m_fWindStrength);
    CFrondelRT::SetWindMode(1);

    const int season = SeasonIndex();
    struct SSet {
        bool m_bLoad;
        const char* m_pFolder;
        std::vector<CTreeInstance*>* m_pTrees;
    };
    // Spring and fall share the green set. Night reads the green folder into its own vector. With
    // -loop, all three sets load.
    const SSet sets[3] = {
        {season == QorSpring || season == QorFall || m_bLoop, kGreenFolder, &m_vGreenTrees},
        {season == QorWinter || m_bLoop, kWinterFolder, &m_vWinterTrees},
        {season == QorNight || m_bLoop, kGreenFolder, &m_vNightTrees},
    };
    for (const SSet& set : sets) {
        if (!set.m_bLoad)
            continue;
        ReadForestFile("..\\Data\\HandPlaced.fdk", set.m_pFolder, set.m_pTrees, false);
        // ReadForestFile sets m_bFrameSuppressed on a read error; returning here keeps later files
        // from being read.
        if (m_bFrameSuppressed)
            return;
        // Entry 2, the third hand-placed tree, gets LOD limits 7000 to 14000. This replaces
        // whatever ReadForestFile set, and applies only when at least three trees loaded and that
        // one has a runtime.
        if (set.m_pTrees->size() > 2 && (*set.m_pTrees)[2]->m_pTree != nullptr)
            (*set.m_pTrees)[2]->m_pTree->SetLodLimits(7000.0f, 14000.0f);
        ReadForestFile("..\\Data\\Forest.fdk", set.m_pFolder, set.m_pTrees, true);
        if (m_bFrameSuppressed)
            return;
        // Size before the effect trees are read, so entries from first onward are the effect trees
        // in file order.
        const size_t first = set.m_pTrees->size();
        ReadForestFile("..\\data\\EffectTrees.fdk", set.m_pFolder, set.m_pTrees, false);
        if (m_bFrameSuppressed)
            return;
        // Gust tables are assigned only when at least ten effect trees loaded. Tree k gets table
        // gust_N with N = kEffectGusts[k]; k = 1, for example, gets gust_6. An unknown table
        // leaves a null pointer and a count of 0.
        if (set.m_pTrees->size() >= first + 10) {
            for (int k = 0; k < 10; ++k) {
                char name[16];
                std::snprintf(name, sizeof name, "gust_%d", kEffectGusts[k]);
                size_t count = 0;
                const float* table = QorGetDemoTable(name, &count);
                CTreeInstance* tree = (*set.m_pTrees)[first + static_cast<size_t>(k)];
                tree->m_pGustTable = table;
                tree->m_nGustCount = table != nullptr ? static_cast<int>(count) : 0;
            }
        }
    }

    // Runs after every set is filled, because it builds the caster lists from the loaded trees.
    MarkShadowTrees();

    // Every season is pointed at its sets even if they were not loaded, in which case it gets
    // empty vectors. From here on, CurrentTrees returns these sets.
    m_Seasons[QorSpring].m_pTrees = &m_vGreenTrees;
    m_Seasons[QorSpring].m_pCasters = &m_vGreenCasters;
    m_Seasons[QorFall].m_pTrees = &m_vGreenTrees;
    m_Seasons[QorFall].m_pCasters = &m_vGreenCasters;
    m_Seasons[QorWinter].m_pTrees = &m_vWinterTrees;
    m_Seasons[QorWinter].m_pCasters = &m_vWinterCasters;
    m_Seasons[QorNight].m_pTrees = &m_vNightTrees;
    m_Seasons[QorNight].m_pCasters = &m_vNightCasters;

    ApplyLeafTextureMap();
}

// Appends one new CTreeInstance per record to set. A file that fails to open is only printed:
// frames are not suppressed, so LoadForest goes on to the next file.
void CDemoWindow::ReadForestFile(const std::string& file, const std::string& folder,
                                 std::vector<CTreeInstance*>* set, bool useCache)
{
    CForestFileReader reader;
    if (!reader.Open(file)) {
        std::printf("Failed to open: %s\n", file.c_str());
        std::fflush(stdout);
        return;
    }
    // The runtime light and the vertex-array-range switch are set before the file's trees load.
    SetRuntimeLight();
    // Vertex array range is used only when the -var option is on and the current season's look
    // allows it.
    CFrondelRT::SetUseVertexArrayRange(m_bVar && QorSeasonLook(SeasonIndex())->m_bVertexArrayRange);

    SForestRecord record;
    for (;;) {
        const CForestFileReader::EResult result = reader.ReadRecord(record);
        if (result == CForestFileReader::EndOfFile)
            break;
        // Suppresses frames, closes the reader, writes the reader's error text to stderr, shows a
        // message box with file and line, and calls QorDemoExit(-1).
        if (result == CForestFileReader::ReadError) {
            const int line = reader.GetLine();
            std::printf("ERROR:  Failed te read FDL data [%d in %s]\n", line, file.c_str());
            std::fflush(stdout);
            const std::string error = "ERROR:  Failed to read FDL data";
            m_bFrameSuppressed = true;
            reader.Close();
            std::cerr << file << ", line " << line << ": " << reader.GetErrorText() << std::endl;
            const std::string text = "FDK Load Error " + file + ": (" + std::to_string(line) + ") " + error;
            MessageBoxA(QorGetMainWindow(), text.c_str(), "FDK Load Error Error", MB_OK | MB_ICONERROR);
            QorDemoExit(-1);
        }

        // Every tree is lowered 12 units below the height in the file.
        const float z = record.m_fZ - 12.0f;
        const std::string path = folder + StripExtension(record.m_sName) + ".fdj";
        CTreeInstance* tree = new CTreeInstance(path);
        tree->Load(CQorFilename(path), CVec3(record.m_fX, record.m_fY, z), record.m_fSize, record.m_fVariance,
                   record.m_nSeed, useCache);

        CFrondelRT* runtime = tree->m_pTree;
        if (runtime != nullptr) {
            const std::string& name = record.m_sName;
            // Names containing Douglas or Pine get alpha test 0.27 and, with LOD on, leaf LOD
            // transition 1.
            if (Contains(name, "Douglas") || Contains(name, "Pine")) {
                runtime->SetAlphaTestValue(0.27f);
                if (m_bLod)
                    runtime->SetLeafLodTransition(1);
            }
            // With LOD on, near stays m_fLodNear and far is scaled in winter. With the default
            // 12500, Shingle, Sugar, Sourwood and Tulip trees get 25000, and every other tree gets
            // 15000.
            if (m_bLod) {
                runtime->SetLodMethod(9);
                float far = m_fLodFar;
                if (SeasonIndex() == QorWinter) {
                    if (Contains(name, "Shingle") || Contains(name, "Sugar") || Contains(name, "Sourwood") ||
                        Contains(name, "Tulip")) {
                        std::printf("no leaves... %s\n", path.c_str());
                        far *= 2.0f;
                    } else {
                        far *= 1.2f;
                    }
                }
                runtime->SetLodLimits(m_fLodNear, far);
            }
        }
        set->push_back(tree);
    }
    reader.Close();
}

// Fills the caster list of each non-empty tree set from its trees; a set that was not loaded keeps
// an empty caster list.
void CDemoWindow::MarkShadowTrees()
{
    if (!m_vNightTrees.empty())
        QorMarkShadowTrees(QorNightSet, m_vNightTrees, m_vNightCasters);
    if (!m_vGreenTrees.empty())
        QorMarkShadowTrees(QorGreenSet, m_vGreenTrees, m_vGreenCasters);
    if (!m_vWinterTrees.empty())
        QorMarkShadowTrees(QorWinterSet, m_vWinterTrees, m_vWinterCasters);
}

// For the current season, or every season with -loop, loads the season's leaf atlas. It then gives
// each leaf texture slot of every loaded tree its rectangle in that atlas.
void CDemoWindow::ApplyLeafTextureMap()
{
    for (int s = 0; s < 4; ++s) {
        if (s != SeasonIndex() && !m_bLoop)
            continue;
        try {
            SSeasonRecord& season = m_Seasons[s];
            // With -loop, night reuses spring's leaf texture instead of loading its own.
            if (s == QorNight && m_bLoop)
                season.m_nLeafTexture = m_Seasons[QorSpring].m_nLeafTexture;
            else
                season.m_nLeafTexture = LoadResourceDdsTexture(QorSeasonLook(s)->m_nLeafResource);
            // A season with no tree set gets its texture and nothing more.
            if (season.m_pTrees == nullptr)
                continue;
            for (CTreeInstance* tree : *season.m_pTrees) {
                CFrondelRT* runtime = tree->m_pTree;
                if (runtime == nullptr || !tree->IsLoaded())
                    continue;
                const int count = runtime->QueryLeafTextureCount();
                for (int a = 0; a < count; ++a) {
                    const char* name = runtime->QueryLeafTextureFilenames(a);
                    if (name == nullptr)
                        continue;
                    // Looks the leaf up by bare file name, in the winter table for winter. A found
                    // rectangle becomes eight corner values for that slot; a miss is reported and
                    // leaves the slot unchanged.
                    const float* rect = LookupLeafRect(CQorFilename(name).GetBareName(), s == QorWinter);
                    if (rect != nullptr) {
                        float corners[8];
                        QorLeafCorners(rect, corners);
                        runtime->SetLeafTexCoords(a, corners);
                    } else {
                        std::cerr << "Failed to find match for [" << name << "]\n";
                    }
                }
            }
        } catch (const std::exception&) {
            std::cerr << "Failed to load composite LEAF MAP ***\n";
        }
    }
}
