// Tree-definition files: each loads through the runtime at its forest size
// and seed, names its own bark and only leaves its folder's table maps, and
// the conifers grow narrower than the broadleaf trees.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <set>

#include "DemoSetFixture.h"
#include "FrondelRT.h"
#include "FrondelRTData.h"
#include "TreeDump.h"

using namespace DemoSet;

namespace {

// Loads each species' .fdj file through CFrondelRT, using the size, variance and seed from its
// first forest line. Each test then checks what the tree reports: its bark and leaf texture names
// against fixed sets, its leaf count and its bounding box. LoadAt performs one load and gathers
// the results into SLoaded, and FirstLine picks the forest line whose parameters it uses. kBarks
// covers bark in both seasons, kGreenLeaves and kWinterLeaves cover leaves per folder, and
// kBareWinter is the subset the four broadleaf species may use in winter.
const char* kSpecies[10] = {"DouglasFir", "WhitePine", "Spruce",      "ShingleOak", "SugarMaple",
                            "Tulip",      "Sourwood",  "CrepeMyrtle", "Azalea",     "CarolinaBuckthorn"};
const std::set<std::string> kBarks = {"TulipBark.tga",      "Azaleabark.tga", "Carolinabuckthornbark.tga",
                                      "Crepemyrtlebark.tga", "Douglasfirbark.tga", "Oakbark-full.tga",
                                      "Pinebark.tga",       "Sourwoodbark.tga", "Sprucebark.tga",
                                      "Sugarmaplebark.tga"};
const std::set<std::string> kGreenLeaves = {
    "ShingleOakLeaves_MD_1.tga",   "ShingleOakLeaves_MD_2.tga",    "ShingleOakLeaves_MD_3.tga",
    "SugarMapleLeaves_MD_1.tga",   "SugarMapleLeaves_MD_3.tga",    "CrepeMyrtleLeaves_MD_2.tga",
    "CrepeMyrtleLeaves_MD_1.tga",  "DouglasFirNeedles_MD_1.tga",   "DouglasFirNeedles_MD_2.tga",
    "DouglasFirNeedles_MD_3.tga",  "WhitePineNeedles_MD_2.tga",    "WhitePineNeedles_MD_1.tga",
    "AzaleaLeaves_MD_2.tga",       "AzaleaLeaves_MD_1.tga",        "TulipLeaves_MD_3_Fall.tga",
    "TulipLeaves_MD_1_Fall.tga",   "TulipLeaves_MD_2_Fall.tga",    "SourwoodLeaves_MD_3_Fall.tga",
    "SourwoodLeaves_MD_2_Fall.tga", "SourwoodLeaves_MD_1_Fall.tga", "SugarMapleLeaves_MD_2.tga",
    "CarolinaBuckthornLeaves_MD_1.tga", "CarolinaBuckthornLeaves_MD_3.tga", "CarolinaBuckthornLeaves_MD_2.tga"};
const std::set<std::string> kWinterLeaves = {
    "CrepeMyrtleLeaves_MD_2.tga",  "CrepeMyrtleLeaves_MD_1.tga",   "DouglasFirNeedles_MD_1.tga",
    "DouglasFirNeedles_MD_2.tga",  "DouglasFirNeedles_MD_3.tga",   "AzaleaLeaves_MD_2.tga",
    "AzaleaLeaves_MD_1.tga",       "CarolinaBuckthornLeaves_MD_2.tga", "SpruceNeedles_MD_3_Snow.tga",
    "SpruceNeedles_MD_2_Snow.tga", "SpruceNeedles_MD_1_Snow.tga",  "CarolinaBuckthornLeaves_MD_3.tga",
    "CarolinaBuckthornLeaves_MD_1.tga", "TulipLeaves_MD_3_Fall.tga", "TulipLeaves_MD_2_Fall.tga",
    "TulipLeaves_MD_1_Fall.tga",   "SourwoodLeaves_MD_3_Fall.tga", "SourwoodLeaves_MD_2_Fall.tga",
    "SourwoodLeaves_MD_1_Fall.tga", "SugarMapleLeaves_MD_3.tga",    "SugarMapleLeaves_MD_2.tga",
    "SugarMapleLeaves_MD_1.tga",   "ShingleOakLeaves_MD_3.tga"};
// The winter table's tiny patches, which leave a tree bare.
const std::set<std::string> kBareWinter = {"TulipLeaves_MD_3_Fall.tga",    "TulipLeaves_MD_2_Fall.tga",
                                           "TulipLeaves_MD_1_Fall.tga",    "SourwoodLeaves_MD_3_Fall.tga",
                                           "SourwoodLeaves_MD_2_Fall.tga", "SourwoodLeaves_MD_1_Fall.tga",
                                           "SugarMapleLeaves_MD_3.tga",    "SugarMapleLeaves_MD_2.tga",
                                           "SugarMapleLeaves_MD_1.tga",    "ShingleOakLeaves_MD_3.tga"};

// Holds the result of one load. When ok is false, every other field keeps its default.
struct SLoaded {
    bool ok = false;
    std::string bark;
    std::vector<std::string> leaves;
    // Filled by GetOrthoBoundingBox. The tests read entries 0–2 as the minimum x, y, z and entries
    // 3–5 as the maximum.
    float box[6] = {};
    // Parsed from the tree dump; stays 0 when the dump has no "leaves " entry.
    int leafCount = 0;
};

// Loads <folder>/<species>1.fdj at the origin. The size override is set before LoadTree, which
// receives the line's seed, so the tree follows its forest line.
SLoaded LoadAt(const std::string& folder, const std::string& species, const STreeLine& line)
{
    SLoaded r;
    CFrondelRT tree;
    tree.SetTreePos(0, 0, 0);
    tree.OverrideTreeSize(line.size, line.variance);
    const std::string path = Path("Data/" + folder + "/" + species + "1.fdj");
    r.ok = tree.LoadTree(path.c_str(), line.seed);
    if (!r.ok)
        return r;
    r.bark = tree.QueryBranchTextureFilename() ? tree.QueryBranchTextureFilename() : "";
    const size_t slash = r.bark.find_last_of("/\\");
    if (slash != std::string::npos)
        r.bark = r.bark.substr(slash + 1);
    // Leaf names are kept exactly as given, and null names become empty.
    for (int i = 0; i < tree.QueryLeafTextureCount(); ++i)
        r.leaves.push_back(tree.QueryLeafTextureFilenames(i) ? tree.QueryLeafTextureFilenames(i) : "");
    tree.GetOrthoBoundingBox(r.box[0], r.box[1], r.box[2], r.box[3], r.box[4], r.box[5]);
    // The leaf count is the integer after the 7-character "leaves " label in QorDumpTree's text;
    // atoi stops at the first non-digit.
    const std::string dump = QorDumpTree(*tree.GetData()->tree);
    const size_t at = dump.find("leaves ");
    if (at != std::string::npos)
        r.leafCount = std::atoi(dump.c_str() + at + 7);
    return r;
}

// The first forest line naming a species, from any of the three files.
STreeLine FirstLine(const std::string& species)
{
    // Files are searched in this order, so a species listed in Forest.fdk takes that line even if
    // the other files also list it.
    for (const char* file : {"Data/Forest.fdk", "Data/HandPlaced.fdk", "Data/EffectTrees.fdk"})
        for (const STreeLine& l : ReadForest(file))
            if (l.name == species + "1.fdl")
                return l;
    // A missing species is a nonfatal failure; the default STreeLine is returned so the test goes
    // on.
    ADD_FAILURE() << "no forest line for " << species;
    return {};
}

}  // namespace

class DemoTrees : public ::testing::TestWithParam<const char*> {};

TEST_P(DemoTrees, LoadInBothFoldersWithTheirOwnBarkAndTableLeaves)
{
    const std::string species = GetParam();
    const STreeLine line = FirstLine(species);
    // Each species loads from both season folders with the same forest line.
    for (int winter = 0; winter < 2; ++winter) {
        SCOPED_TRACE(winter ? "winter" : "green");
        const SLoaded tree = LoadAt(winter ? "FDL Files Winter Scene" : "FDL Files Green Scene", species, line);
        ASSERT_TRUE(tree.ok);
        // A count of 1 means the name is in the set, so an empty name or one with a path fails.
        EXPECT_EQ(kBarks.count(tree.bark), 1u) << tree.bark;
        ASSERT_FALSE(tree.leaves.empty());
        for (const std::string& leaf : tree.leaves)
            EXPECT_EQ((winter ? kWinterLeaves : kGreenLeaves).count(leaf), 1u) << leaf;
        // The leaf count must lie strictly between 50 and 9000.
        EXPECT_GT(tree.leafCount, 50);
        EXPECT_LT(tree.leafCount, 9000);
        // Roughly as tall as its billboard: the forest size, give or take.
        const float height = tree.box[5] - tree.box[2];
        EXPECT_GT(height, line.size * 0.5f);
        EXPECT_LT(height, line.size * 1.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Species, DemoTrees, ::testing::ValuesIn(kSpecies));

TEST(DemoTreeSet, EachSpeciesHasItsOwnBarkAndTheSeasonalLeafRules)
{
    std::map<std::string, std::string> barkOf;
    for (const char* species : kSpecies) {
        const SLoaded green = LoadAt("FDL Files Green Scene", species, FirstLine(species));
        const SLoaded winter = LoadAt("FDL Files Winter Scene", species, FirstLine(species));
        ASSERT_TRUE(green.ok && winter.ok) << species;
        // Keyed by bark, so two species sharing a green bark would leave fewer than 10 keys.
        barkOf[green.bark] = species;
        const std::string s = species;
        // These four species may carry only the bare winter patches.
        if (s == "ShingleOak" || s == "SugarMaple" || s == "Sourwood" || s == "Tulip")
            for (const std::string& leaf : winter.leaves)
                EXPECT_EQ(kBareWinter.count(leaf), 1u) << species << " keeps " << leaf << " in winter";
        // Both conifers switch to spruce needle textures in winter.
        if (s == "WhitePine" || s == "Spruce")
            for (const std::string& leaf : winter.leaves)
                EXPECT_NE(leaf.find("SpruceNeedles_MD_"), std::string::npos) << leaf;
        // In the green scene, Spruce uses Douglas fir needles.
        if (s == "Spruce")
            for (const std::string& leaf : green.leaves)
                EXPECT_NE(leaf.find("DouglasFirNeedles_MD_"), std::string::npos) << leaf;
    }
    EXPECT_EQ(barkOf.size(), 10u);
}

TEST(DemoTreeSet, ConifersGrowNarrowerThanBroadleafTrees)
{
    // Divides the larger of the x and y extents by the z extent; a lower ratio means a narrower
    // crown.
    auto ratio = [](const char* species) {
        const SLoaded t = LoadAt("FDL Files Green Scene", species, FirstLine(species));
        const float width = std::max(t.box[3] - t.box[0], t.box[4] - t.box[1]);
        return width / (t.box[5] - t.box[2]);
    };
    float widestConifer = 0, narrowestBroad = 1e9f;
    for (const char* c : {"DouglasFir", "WhitePine", "Spruce"})
        widestConifer = std::max(widestConifer, ratio(c));
    // Only these four broadleaf species are compared; the widest conifer must still be narrower
    // than the narrowest of them.
    for (const char* b : {"ShingleOak", "SugarMaple", "Tulip", "Sourwood"})
        narrowestBroad = std::min(narrowestBroad, ratio(b));
    EXPECT_LT(widestConifer, narrowestBroad);
}

TEST(DemoTreeSet, ASeasonsLoadedTreesStayUnderTheLeafBudget)
{
    // Every hand-placed and effect line loads its own tree; the forest proper
    // at most three per file.
    long total = 0;
    std::map<std::string, int> loads;
    for (const char* file : {"Data/HandPlaced.fdk", "Data/Forest.fdk", "Data/EffectTrees.fdk"}) {
        // Repeats are capped only in Forest.fdk. For the other files, && stops before ++, so loads
        // is never touched.
        const bool cached = std::string(file) == "Data/Forest.fdk";
        for (const STreeLine& l : ReadForest(file)) {
            if (cached && ++loads[l.name] > 3)
                continue;
            // Drops the 5-character "1.fdl" suffix, turning DouglasFir1.fdl into DouglasFir.
            const std::string species = l.name.substr(0, l.name.size() - 5);
            // Every load uses the green folder, and each tree's leaf count is added to total.
            total += LoadAt("FDL Files Green Scene", species, l).leafCount;
        }
    }
    EXPECT_LE(total, 210000);
}
