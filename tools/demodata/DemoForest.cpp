// Planting: trees stand in groves of one species on open, dry ground, clear
// of the buildings, the machine's walk and every camera eye; billboards fill
// the distance and underbrush the ground near the flights.
#include "DemoForest.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "DemoMachine.h"
#include "DemoNoise.h"
#include "DemoSpecies.h"
#include "DemoTerrain.h"

using namespace DemoWorld;

namespace {

// A coarse grid of camera eyes for fast "near an eye" questions.
class CEyeGrid {
public:
    // Each eye's index is filed under its 250-unit cell, and its clearance is its height above the
    // terrain below it, used by Nearest to leave out high eyes.
    explicit CEyeGrid(const std::vector<SDemoVec>& eyes) : m_vEyes(eyes)
    {
        for (size_t i = 0; i < eyes.size(); ++i) {
            m_Cells[Key(eyes[i].x, eyes[i].y)].push_back(i);
            m_vClearance.push_back(eyes[i].z - CDemoTerrain::Height(eyes[i].x, eyes[i].y));
        }
    }
    // Horizontal distance to the nearest eye lower than the given height above
    // its ground (all eyes when height is huge), searched within radius.
    double Nearest(double x, double y, double radius, double belowHeight = 1e30) const
    {
        double best = 1e30;
        // Whole cells are searched, so radius 140 gives r = 1 and a 3 by 3 block; an eye farther
        // than radius can still be found in that block, and with no eye in it the result is 1e30.
        const int r = static_cast<int>(std::ceil(radius / kCell));
        const int cx = static_cast<int>(std::floor(x / kCell)), cy = static_cast<int>(std::floor(y / kCell));
        for (int j = cy - r; j <= cy + r; ++j)
            for (int i = cx - r; i <= cx + r; ++i) {
                auto it = m_Cells.find(Pack(i, j));
                if (it == m_Cells.end())
                    continue;
                for (size_t k : it->second) {
                    const SDemoVec& e = m_vEyes[k];
                    // An eye higher above its ground than belowHeight is ignored, so low tree
                    // checks skip eyes that fly well over the crowns.
                    if (m_vClearance[k] > belowHeight)
                        continue;
                    best = std::min(best, std::hypot(e.x - x, e.y - y));
                }
            }
        return best;
    }

private:
    static constexpr double kCell = 250.0;
    // The column goes into the high 32 bits and the row, made unsigned, into the low 32, so a
    // negative row such as -1 fills only the low bits and cannot change the column part.
    static long long Pack(int i, int j) { return (static_cast<long long>(i) << 32) ^ static_cast<unsigned>(j); }
    static long long Key(double x, double y)
    {
        return Pack(static_cast<int>(std::floor(x / kCell)), static_cast<int>(std::floor(y / kCell)));
    }
    std::vector<SDemoVec> m_vEyes;
    std::vector<double> m_vClearance;
    std::map<long long, std::vector<size_t>> m_Cells;
};

// Clear reads trees, so every accepted tree must be pushed onto trees before the next check or
// later trees may stand on it.
struct SPlanter {
    const CEyeGrid& eyes;
    std::vector<SDemoVec> machine;
    std::vector<SDemoVec> trees;  // x, y and height

    // The checks run in order: at least 100 inside the map edges, open ground within 60, 280 from
    // every machine sample, at least max(45, spacing) from each planted tree, then the eye test.
    // For a tree of height 100 the eye test searches 165 around it, counts eyes up to 180 above
    // their ground and needs them farther than 145.
    bool Clear(double x, double y, double height, double spacing) const
    {
        if (x < kMapX0 + 100 || x > kMapX1 - 100 || y < kMapY0 + 100 || y > kMapY1 - 100)
            return false;
        if (!CDemoTerrain::IsOpenGround(x, y, 60.0))
            return false;
        for (const SDemoVec& m : machine)
            if (std::hypot(m.x - x, m.y - y) < 280.0)
                return false;
        for (const SDemoVec& t : trees)
            if (std::hypot(t.x - x, t.y - y) < std::max(45.0, spacing))
                return false;
        // No eye passes through the crown.
        return eyes.Nearest(x, y, 140.0 + height * 0.25, height + 80.0) > 120.0 + height * 0.25;
    }
};

std::string FileName(const SDemoSpecies& s) { return DemoTreeStem(s) + ".fdl"; }

SDemoTreePlace Place(const SDemoSpecies& s, int seed, double x, double y)
{
    // The tree's z is the terrain mesh height at its x and y.
    return {FileName(s), seed, s.m_fHeight, s.m_fVariance, x, y, CDemoTerrain::MeshHeight(x, y)};
}

} // namespace

// DemoPlantForest reads only x and y of these points.
std::vector<SDemoVec> DemoShadowPoints()
{
    // Receivers, the day casters, then the night casters not already listed.
    return {{327.93, -834.065, 0},    {-117.761, -654.94, 0},   {989.921, -1492.6, 0},    {63.472, 585.099, 0},
            {833.893, -2571.081, 0},  {1723.998, -2621.254, 0}, {-409.061, -2489.277, 0}, {-339.509, -3602.21, 0},
            {2346.394, -3359.829, 0}, {2064.897, -3523.573, 0}, {2944.211, -2795.888, 0}, {3031.535, -2039.542, 0},
            {2874.353, -1070.687, 0}, {3106.395, -766.173, 0},  {2349.619, -201.109, 0},  {1157.176, -700.316, 0},
            {1016.853, -432.255, 0},  {703.153, 1044.337, 0},   {2798.488, -6127.534, 0}, {356.718, -1907.042, 0},
            {441.938, -1895.407, 0},  {350.384, -2038.664, 0},  {409.172, -2055.487, 0},  {461.441, -2048.03, 0}};
}

SDemoForest DemoPlantForest(const std::vector<SDemoVec>& eyes)
{
    const std::vector<SDemoSpecies>& species = DemoSpeciesList();
    CEyeGrid grid(eyes);
    SPlanter planter{grid, {}, {}};
    // 121 samples of the machine's body, for arguments 0 to 60 in steps of 0.5.
    for (int i = 0; i <= 120; ++i)
        planter.machine.push_back(DemoMachineBody(60.0 * i / 120));
    SDemoForest forest;
    // A fixed seed makes every run plant the same forest; each tree's own seed is the next
    // multiple of 37, starting at 37.
    CDemoRandom rng(2024);
    int seed = 1;
    std::vector<int> count(species.size(), 0);

    // The trees the shadow maps pick out stand exactly on their points; the
    // tall ones near the church, so its map has shadows to cast.
    const std::vector<SDemoVec> points = DemoShadowPoints();
    // The shadow trees cycle through the ten species in this order, so point 10 gets species 0
    // again; they are placed without Clear, and those an eye passes near are only reported.
    const int order[10] = {0, 3, 5, 1, 4, 2, 6, 7, 9, 8};
    for (size_t i = 0; i < points.size(); ++i) {
        const SDemoSpecies& s = species[order[i % 10]];
        if (grid.Nearest(points[i].x, points[i].y, 200.0, s.m_fHeight + 80.0) < 120.0)
            forest.m_vNearCamera.push_back(points[i]);
        forest.m_vForest.push_back(Place(s, seed++ * 37, points[i].x, points[i].y));
        planter.trees.push_back({points[i].x, points[i].y, s.m_fHeight});
        ++count[order[i % 10]];
    }

    // Hand-placed trees by the church and the bridge.
    const struct {
        int species;
        double x, y;
    } hand[] = {{3, -420, -1560}, {5, 420, -1480}, {0, -700, -2200}, {4, 620, -2400}, {7, 150, -1520}, {8, -250, -2250},
                {1, 520, -760}};
    for (const auto& h : hand) {
        const SDemoSpecies& s = species[h.species];
        double x = h.x, y = h.y;
        // Up to 400 moves, each within 400 of the given spot, look for clear ground; a tree is
        // dropped when the 400 moves have not found it.
        int tries = 0;
        for (; tries < 400 && !planter.Clear(x, y, s.m_fHeight, 90); ++tries) {
            x = h.x + rng.Uniform(-400, 400);
            y = h.y + rng.Uniform(-400, 400);
        }
        if (tries == 400)
            continue;
        forest.m_vHandPlaced.push_back(Place(s, seed++ * 37, x, y));
        planter.trees.push_back({x, y, s.m_fHeight});
    }

    // Ten effect trees beside the flights, where their gusts are seen.
    for (int e = 0; e < 10; ++e) {
        // (e * 3) % 10 takes each of the ten species once: 0, 3, 6, 9, 2, 5, 8, 1, 4, 7. Each try
        // picks another eye by stepping the index by 131, and a tree 350 to 700 from it; after
        // 4000 failed tries that tree is left out.
        const SDemoSpecies& s = species[(e * 3) % 10];
        for (int tries = 0; tries < 4000; ++tries) {
            const SDemoVec& eye = eyes[(static_cast<size_t>(e) * 677 + static_cast<size_t>(tries) * 131) % eyes.size()];
            const double a = rng.Uniform(0, 6.283185307), r = rng.Uniform(350, 700);
            const double x = eye.x + std::cos(a) * r, y = eye.y + std::sin(a) * r;
            if (planter.Clear(x, y, s.m_fHeight, 150)) {
                forest.m_vEffect.push_back(Place(s, seed++ * 37, x, y));
                planter.trees.push_back({x, y, s.m_fHeight});
                break;
            }
        }
    }

    // Groves along the flights: a centre near an eye, then trees of one species round it.
    const int target = 220;
    int stand = 0;
    // The 220 cap counts the shadow trees already in m_vForest but not the hand-placed or effect
    // trees; stand, and so the species, advances only after a grove gets at least one tree.
    for (int attempt = 0; attempt < 20000 && static_cast<int>(forest.m_vForest.size()) < target; ++attempt) {
        const int si = stand % 10;
        const SDemoSpecies& s = species[si];
        const SDemoVec& eye = eyes[rng.Below(static_cast<int>(eyes.size()))];
        const double a = rng.Uniform(0, 6.283185307), r = rng.Uniform(300, 2200);
        const double cx = eye.x + std::cos(a) * r, cy = eye.y + std::sin(a) * r;
        if (!CDemoTerrain::IsOpenGround(cx, cy, 80))
            continue;
        // Small species make groves of up to 7 within 220 of the centre, 70 apart; the others up
        // to 5 within 420, spaced 0.22 of their height, so a height of 500 gives 110. A grove gets
        // size * 12 tries: 84 or 60.
        const int size = s.m_eShape == EDS_SMALL ? 7 : 5;
        int planted = 0;
        for (int t = 0; t < size * 12 && planted < size; ++t) {
            const double spread = s.m_eShape == EDS_SMALL ? 220 : 420;
            const double x = cx + rng.Uniform(-spread, spread), y = cy + rng.Uniform(-spread, spread);
            const double spacing = s.m_eShape == EDS_SMALL ? 70 : s.m_fHeight * 0.22;
            if (!planter.Clear(x, y, s.m_fHeight, spacing))
                continue;
            forest.m_vForest.push_back(Place(s, seed++ * 37, x, y));
            planter.trees.push_back({x, y, s.m_fHeight});
            ++count[si];
            ++planted;
        }
        if (planted > 0)
            ++stand;
    }

    // Billboards: the forest beyond, well away from the eyes and the modelled trees.
    for (int attempt = 0; attempt < 200000 && forest.m_vBillboards.size() < 3600; ++attempt) {
        const double x = rng.Uniform(kMapX0 + 50, kMapX1 - 50), y = rng.Uniform(kMapY0 + 50, kMapY1 - 50);
        if (!CDemoTerrain::IsOpenGround(x, y, 80))
            continue;
        // Denser in forested patches.
        const double woods = DemoFbm(x / 3000.0, y / 3000.0, 808, 3) * 0.5 + 0.5;
        // A spot is kept with chance woods squared times 1.6: woods 0.5 gives 0.4, and from about
        // 0.79 upward every spot passes.
        if (rng.Unit() > woods * woods * 1.6)
            continue;
        // No eye of any height may be within 1100, searched in cells within 1200.
        if (grid.Nearest(x, y, 1200.0) < 1100.0)
            continue;
        bool nearTree = false;
        for (const SDemoVec& t : planter.trees)
            if (std::hypot(t.x - x, t.y - y) < 500.0) {
                nearTree = true;
                break;
            }
        bool nearMachine = false;
        for (const SDemoVec& m : planter.machine)
            if (std::hypot(m.x - x, m.y - y) < 400.0)
                nearMachine = true;
        if (nearTree || nearMachine)
            continue;
        const double h = CDemoTerrain::Height(x, y);
        // Conifers on the higher ground, broadleaf lower.
        const int type = h > 120 ? (rng.Unit() < 0.6 ? 0 : 3) : (rng.Unit() < 0.5 ? 1 : (rng.Unit() < 0.5 ? 2 : 3));
        forest.m_vBillboards.push_back({{x, y, CDemoTerrain::MeshHeight(x, y) - 12.0}, type});
    }

    // Underbrush: every second record is used; records gather along the flights.
    const int records = 24000;
    for (int attempt = 0; attempt < 2000000 && static_cast<int>(forest.m_vBrush.size()) < records; ++attempt) {
        double x, y;
        // Three quarters fall near an eye: the square root of a uniform number spreads them evenly
        // over a disc of radius 3500. The rest land anywhere on the map, and points off the map
        // are rejected.
        if (rng.Unit() < 0.75) {
            const SDemoVec& eye = eyes[rng.Below(static_cast<int>(eyes.size()))];
            const double a = rng.Uniform(0, 6.283185307), r = std::sqrt(rng.Unit()) * 3500.0;
            x = eye.x + std::cos(a) * r;
            y = eye.y + std::sin(a) * r;
        } else {
            x = rng.Uniform(kMapX0, kMapX1);
            y = rng.Uniform(kMapY0, kMapY1);
        }
        if (x < kMapX0 || x > kMapX1 || y < kMapY0 || y > kMapY1 || !CDemoTerrain::IsOpenGround(x, y, 20))
            continue;
        // Brush stays 150 from any eye that is at most 150 above its ground.
        if (grid.Nearest(x, y, 200.0, 150.0) < 150.0)
            continue;
        forest.m_vBrush.push_back({x, y, CDemoTerrain::MeshHeight(x, y) - 12.0});
    }
    // Half the records count as used: 24000 gives 12000, and an odd count rounds down.
    forest.m_nBrushUsed = static_cast<int>(forest.m_vBrush.size()) / 2;
    // Only shadow and grove trees are counted; a species with fewer than 4 gets a warning but the
    // run goes on.
    for (size_t i = 0; i < count.size(); ++i)
        if (count[i] < 4)
            std::fprintf(stderr, "demodata: only %d forest trees of %s\n", count[i], species[i].m_szName);
    return forest;
}

std::string DemoForestFileText(const std::vector<SDemoTreePlace>& trees)
{
    std::string text;
    char line[256];
    for (const SDemoTreePlace& t : trees) {
        // One line per tree: name, seed, size and variance to one decimal, then x, y and z to
        // three.
        std::snprintf(line, sizeof(line), "%s %d %.1f %.1f %.3f %.3f %.3f\n", t.m_strName.c_str(), t.m_nSeed, t.m_fSize,
                      t.m_fVariance, t.x, t.y, t.z);
        text += line;
    }
    return text;
}

// Each record is 16 bytes: x, y and z as float32, then the type as int32, so 100 records make 1600
// bytes.
std::string DemoBillboardFileBytes(const std::vector<std::pair<SDemoVec, int>>& records)
{
    std::string bytes;
    for (const auto& r : records) {
        const float v[3] = {static_cast<float>(r.first.x), static_cast<float>(r.first.y), static_cast<float>(r.first.z)};
        const int32_t type = r.second;
        char record[16];
        // The file is little-endian, as this machine is.
        std::memcpy(record, v, 12);
        std::memcpy(record + 12, &type, 4);
        bytes.append(record, 16);
    }
    return bytes;
}
