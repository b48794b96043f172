// Scene models. Grounds are strips over the terrain's grid lines; the large
// ground shares the small ground's border lines so the two meet without cracks.
#include "DemoModels.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "DemoImageFiles.h"
#include "DemoMachine.h"
#include "DemoMesh.h"
#include "DemoTerrain.h"
#include "DemoTextures.h"
#include "Gm3Writer.h"

using namespace DemoWorld;

namespace {

const double kPi = 3.14159265358979323846;

// Maps a world box to uv 0 to 1; positions outside it run past 1, so the 420-unit tile box repeats
// the tile across the ground.
struct SGroundLayer {
    std::string file;
    double x0, y0, x1, y1;  // the picture spans this box once
};

// A ground group over grid lines, leaving out cells for which skip is true.
SGm3WriterGroup GroundGroup(const std::vector<double>& xs, const std::vector<double>& ys,
                            const std::function<bool(size_t, size_t)>& skip, const std::vector<SGroundLayer>& layers,
                            size_t& triangles)
{
    SGm3WriterGroup g;
    g.m_bMaterial = true;
    const float white[4] = {1, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        g.m_fDiffuse[i] = white[i];
        // White diffuse, with ambient 0.6 in colour and 1 in alpha.
        g.m_fAmbient[i] = i < 3 ? 0.6f : 1.0f;
    }
    // Grid points are shared between strips: the key j * xs.size() + i lets each appear once, with
    // one height, one normal and one uv per layer.
    std::map<size_t, int> index;
    g.m_vTexTables.resize(layers.size());
    // Height and normal come from the terrain at the grid point; a layer's uv is the point's place
    // in its box, so x = 630 in the tile box gives u = 1.5.
    auto vertex = [&](size_t i, size_t j) {
        const size_t key = j * xs.size() + i;
        auto it = index.find(key);
        if (it != index.end())
            return it->second;
        const double x = xs[i], y = ys[j];
        double n[3];
        CDemoTerrain::Normal(x, y, n);
        g.m_vCoords.push_back({static_cast<float>(x), static_cast<float>(y), static_cast<float>(CDemoTerrain::Height(x, y))});
        g.m_vNormals.push_back({static_cast<float>(n[0]), static_cast<float>(n[1]), static_cast<float>(n[2])});
        for (size_t l = 0; l < layers.size(); ++l) {
            const SGroundLayer& L = layers[l];
            g.m_vTexTables[l].push_back(
                {static_cast<float>((x - L.x0) / (L.x1 - L.x0)), static_cast<float>((y - L.y0) / (L.y1 - L.y0))});
        }
        const int id = static_cast<int>(g.m_vCoords.size()) - 1;
        index[key] = id;
        return id;
    };
    // Each row is cut into runs of cells that are not skipped, one strip per run.
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        size_t i = 0;
        while (i + 1 < xs.size()) {
            if (skip(i, j)) {
                ++i;
                continue;
            }
            std::vector<int> strip;
            size_t k = i;
            // k ends on the right edge column of the run, either the last column or the left edge
            // of a skipped cell.
            for (; k + 1 < xs.size() && !skip(k, j); ++k) {
                // Upper vertex first, so the strip faces +z.
                strip.push_back(vertex(k, j + 1));
                strip.push_back(vertex(k, j));
            }
            // A run of n cells gives 2n + 2 indices and 2n triangles: three cells make 8 indices
            // and 6 triangles.
            strip.push_back(vertex(k, j + 1));
            strip.push_back(vertex(k, j));
            triangles += strip.size() - 2;
            g.m_vStrips.push_back(strip);
            // Resuming at k, the skip test above steps past the skipped cell.
            i = k;
        }
    }
    g.m_vNormalStrips = g.m_vStrips;
    // Every layer reads its own uv table through the same strips.
    for (const SGroundLayer& L : layers) {
        g.m_vLayers.push_back({L.file, ""});
        g.m_vTexStrips.push_back(g.m_vStrips);
    }
    return g;
}

// Season order is shared with kTileName and the colour maps below; the second season has no
// suffix.
const char* kSeasonSuffix[4] = {"_green", "", "_white", "_night"};
const char* kTileName[4] = {"ground_tile_green.jpg", "ground_tile_fall.jpg", "ground_tile_white.jpg",
                            "ground_tile_night.jpg"};
// World size that one ground tile covers.
const double kTile = 420.0;

void WriteGrounds(CDemoOutput& out)
{
    const std::vector<double> sx = CDemoTerrain::SmallColumns(), sy = CDemoTerrain::SmallRows();
    const std::vector<double> lx = CDemoTerrain::LargeColumns(), ly = CDemoTerrain::LargeRows();
    const std::string folder = "Data/terrain maps/";
    DemoWritePng(out, folder + "ground_light_small.png", DemoLightMap(kMapX0, kMapY0, kMapX1, kMapY1, 1024, 2048),
                 "small ground light map over the colour-map span");
    DemoWritePng(out, folder + "ground_light_large.png",
                 DemoLightMap(lx.front(), ly.front(), lx.back(), ly.back(), 512, 512), "large ground light map");
    for (int s = 0; s < 4; ++s)
        DemoWriteCodec(out, folder + kTileName[s], DemoGroundTile(static_cast<EDemoSeason>(s), 512),
                       "ground detail, tiling");
    // Inner cells of the large grid are the small ground's.
    size_t ix0 = 0, iy0 = 0;
    // Finds the large grid lines matching the small ground's first column and row, within half a
    // unit; the large grid must contain them.
    while (lx[ix0] < sx.front() - 0.5)
        ++ix0;
    while (ly[iy0] < sy.front() - 0.5)
        ++iy0;
    // ix1 and iy1 are the large lines at the small ground's far edges, taking the large grid to
    // repeat the small one's lines one for one there.
    const size_t ix1 = ix0 + sx.size() - 1, iy1 = iy0 + sy.size() - 1;
    // Cells whose lower corner lies in that range are the small ground's, so the large ground
    // leaves a hole that the small one fills up to the same border lines.
    auto inner = [&](size_t i, size_t j) { return i >= ix0 && i < ix1 && j >= iy0 && j < iy1; };
    for (int s = 0; s < 4; ++s) {
        const std::string tile = kTileName[s];
        size_t tri = 0;
        // The small ground has no holes and two layers: the light map over the colour map's span,
        // then the tile.
        SGm3WriterGroup small = GroundGroup(
            sx, sy, [](size_t, size_t) { return false; },
            {{"ground_light_small.png", kMapX0, kMapY0, kMapX1, kMapY1}, {tile, 0, 0, kTile, kTile}}, tri);
        small.m_strProperties = "lit 0";
        DemoWriteModel(out, folder + "ground_small" + kSeasonSuffix[s] + ".gm3", CGm3Writer::WriteText({small}), tri,
                       "small ground");
        size_t triLarge = 0;
        SGm3WriterGroup large = GroundGroup(
            lx, ly, inner, {{"ground_light_large.png", lx.front(), ly.front(), lx.back(), ly.back()}, {tile, 0, 0, kTile, kTile}},
            triLarge);
        large.m_strProperties = "lit 0";
        DemoWriteModel(out, folder + "ground_large" + kSeasonSuffix[s] + ".gm3", CGm3Writer::WriteText({large}),
                       triLarge, "large ground round the small one");
    }
    // The collision ground takes the small grid with no layers and no material.
    size_t tri = 0;
    SGm3WriterGroup collision = GroundGroup(sx, sy, [](size_t, size_t) { return false; }, {}, tri);
    collision.m_bMaterial = false;
    DemoWriteModel(out, folder + "ground_collision.gm3", CGm3Writer::WriteText({collision}), tri,
                   "collision ground on the small ground's heights");
    // Colour maps in season order.
    const char* maps[4] = {"brushmap_green.jpg", "brushmap.jpg", "brushmap_white.jpg", "brushmap_night.jpg"};
    for (int s = 0; s < 4; ++s)
        DemoWriteCodec(out, folder + maps[s], DemoColourMap(static_cast<EDemoSeason>(s), 512, 1024),
                       "terrain colour map over x -9000..9000, y -23863.342..12430");
}

void WriteSky(CDemoOutput& out)
{
    // A dome round the whole land with a skirt below the horizon; unlit, its
    // picture given by the demonstration in place of "Buffer".
    const double radius = 160000.0;
    const SDemoVec centre{0, -6000, -4000};
    // 48 sides round and 12 rings from the horizon upward.
    const int sides = 48, rings = 12;
    SGm3WriterGroup g;
    g.m_strProperties = "lit 0 backfaced 0";
    std::vector<std::array<float, 2>> uv;
    // Normals point inward toward the centre; u = azimuth / pi repeats the picture twice round.
    auto add = [&](double elevation, double azimuth, double t) {
        const SDemoVec d{std::cos(elevation) * std::cos(azimuth), std::cos(elevation) * std::sin(azimuth),
                         std::sin(elevation)};
        const SDemoVec p = centre + d * radius;
        g.m_vCoords.push_back({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
        g.m_vNormals.push_back({static_cast<float>(-d.x), static_cast<float>(-d.y), static_cast<float>(-d.z)});
        uv.push_back({static_cast<float>(azimuth / (2 * kPi) * 2.0), static_cast<float>(t)});
        return static_cast<int>(g.m_vCoords.size()) - 1;
    };
    size_t triangles = 0;
    // Ring 0 is the skirt's foot; ring 1 the horizon; the rest climb to the top.
    std::vector<double> el = {-0.25};
    // Elevations: -0.25 rad for the skirt's foot, then r / 12.5 of 90 degrees, so the highest ring
    // sits at about 86.4 degrees: 14 rings, 13 strips.
    for (int r = 0; r <= rings; ++r)
        el.push_back(kPi / 2 * r / (rings + 0.5));
    for (size_t r = 0; r + 1 < el.size(); ++r) {
        std::vector<int> strip;
        // s runs to sides inclusive so the seam has its own vertices at u = 0 and u = 2; each
        // strip has 98 indices and 96 triangles, 1248 in all.
        for (int s = 0; s <= sides; ++s) {
            const double a = 2 * kPi * s / sides;
            // v follows elevation as a share of 90 degrees; the skirt clamps to 0, the picture's
            // bottom row.
            const double t0 = std::max(0.0, el[r] / (kPi / 2)), t1 = std::max(0.0, el[r + 1] / (kPi / 2));
            strip.push_back(add(el[r], a, t0));
            strip.push_back(add(el[r + 1], a, t1));
        }
        triangles += strip.size() - 2;
        g.m_vStrips.push_back(strip);
    }
    g.m_vNormalStrips = g.m_vStrips;
    g.m_vLayers.push_back({"Buffer", ""});
    g.m_vTexTables.push_back(uv);
    g.m_vTexStrips.push_back(g.m_vStrips);
    DemoWriteModel(out, "Data/skies/sky.gm3", CGm3Writer::WriteText({g}), triangles, "sky dome, unlit, layer Buffer");
}

void WriteChurch(CDemoOutput& out)
{
    const double gx = kChurchX, gy = kChurchY;
    // The church stands 4 units under the terrain height at its centre.
    const double ground = CDemoTerrain::Height(gx, gy) - 4.0;
    CDemoMesh walls, roof, dark;
    // Nave 200 wide and 450 long in y, walls 230 high, ridge at 340.
    const double halfW = 100, y0 = gy - 230, y1 = gy + 220, wallH = 230, ridge = 340;
    // The stone picture repeats every 160 units.
    const double uv = 1.0 / 160.0;
    walls.Box(DemoFrameAt(gx, (y0 + y1) * 0.5, ground), halfW * 2, y1 - y0, wallH, uv);
    // Gable ends.
    for (int e = 0; e < 2; ++e) {
        const double y = e == 0 ? y0 : y1;
        const double sign = e == 0 ? -1.0 : 1.0;
        SDemoVec a{gx - halfW, y, ground + wallH}, b{gx + halfW, y, ground + wallH}, c{gx, y, ground + ridge};
        CDemoMesh::SVertex va{a, {0, sign, 0}, 0, 0}, vb{b, {0, sign, 0}, 200 * uv, 0}, vc{c, {0, sign, 0}, 100 * uv, 110 * uv};
        // The far gable is wound the other way so both face outward; (b - a) × (c - a) of the near
        // one points along -y.
        if (e == 0)
            walls.Triangle(va, vb, vc);
        else
            walls.Triangle(va, vc, vb);
    }
    // Roof: two slopes overhanging the walls.
    const double over = 15;
    for (int s = -1; s <= 1; s += 2) {
        // Eaves stand 15 out and 10 below the wall tops; the ridge line is 5 above the gables.
        SDemoVec eave0{gx + s * (halfW + over), y0 - over, ground + wallH - 10}, eave1{gx + s * (halfW + over), y1 + over, ground + wallH - 10};
        SDemoVec top0{gx, y0 - over, ground + ridge + 5}, top1{gx, y1 + over, ground + ridge + 5};
        // Winding flips per slope so both face up.
        if (s < 0)
            roof.Quad(eave0, top0, top1, eave1, 1.0 / 120.0);
        else
            roof.Quad(eave1, top1, top0, eave0, 1.0 / 120.0);
    }
    // Tower with a spire at the south end.
    const double tx = gx, ty = y0 - 45, towerH = 430;
    // Tower 100 square and 430 high, centred 45 south of the nave wall, so it overlaps the nave by
    // 5.
    walls.Box(DemoFrameAt(tx, ty, ground), 100, 100, towerH, uv);
    // A 4-sided cone has corners on its frame axes; turned 45 degrees, radius 72 puts them near
    // (±50.9, ±50.9), just outside the tower's corners at 50.
    SDemoFrame spire = DemoFrameAt(tx, ty, ground + towerH, 45.0);
    roof.Cylinder(spire, 72, 0, 270, 4, true, 1.0 / 120.0);
    // Windows and the door, just proud of the walls.
    for (int i = 0; i < 4; ++i) {
        // Four windows per side, 36 wide and from 90 to 190 above the base, centred at y0 + 70,
        // 165, 260 and 355.
        const double y = y0 + 70 + i * 95;
        for (int s = -1; s <= 1; s += 2) {
            const double x = gx + s * (halfW + 0.8);
            SDemoVec a{x, y - 18, ground + 90}, b{x, y + 18, ground + 90}, c{x, y + 18, ground + 190}, d{x, y - 18, ground + 190};
            // Winding flips so each window faces away from the nave.
            if (s > 0)
                dark.Quad(a, b, c, d);
            else
                dark.Quad(b, a, d, c);
        }
    }
    // Door and upper opening sit 0.8 in front of the tower's south face at ty - 50.
    dark.Quad({tx - 25, ty - 50.8, ground}, {tx + 25, ty - 50.8, ground}, {tx + 25, ty - 50.8, ground + 120},
              {tx - 25, ty - 50.8, ground + 120});
    dark.Quad({tx - 30, ty - 50.8, ground + 300}, {tx + 30, ty - 50.8, ground + 300}, {tx + 30, ty - 50.8, ground + 360},
              {tx - 30, ty - 50.8, ground + 360});
    const size_t triangles = walls.TriangleCount() + roof.TriangleCount() + dark.TriangleCount();
    DemoWriteCodec(out, "Data/church/church_stone.jpg", DemoMaterial(0, 256), "church wall stone");
    DemoWriteCodec(out, "Data/church/church_slate.jpg", DemoMaterial(1, 256), "church roof slate");
    const std::string text = CGm3Writer::WriteText({walls.ToGroup(DemoMaterialOf(1, 1, 1, 0.05), "church_stone.jpg"),
                                                    roof.ToGroup(DemoMaterialOf(1, 1, 1, 0.15), "church_slate.jpg"),
                                                    dark.ToGroup(DemoMaterialOf(0.08, 0.08, 0.12, 0.5), "")});
    DemoWriteModel(out, "Data/church/church.gm3", text, triangles, "church with its tower");
}

void WriteGraves(CDemoOutput& out)
{
    CDemoMesh stones;
    const SDemoBox2& box = kGravesBox;
    int n = 0;
    // Rows every 55 and columns every 50, starting 30 inside the box and stopping short of 20 from
    // its far edges.
    for (double y = box.y0 + 30; y < box.y1 - 20; y += 55)
        for (double x = box.x0 + 30; x < box.x1 - 20; x += 50) {
            const double h = CDemoTerrain::Height(x, y) - 3.0;
            // Lean in degrees from -3 to 3 in steps of 0.6, varied by n: n = 1 gives -0.6, n = 2
            // gives 1.8.
            const double lean = ((n * 37) % 11 - 5) * 0.6;
            // Every fourth grave is a cross.
            if (n % 4 == 3) {
                // A cross.
                stones.Box(DemoFrameAt(x, y, h, lean), 6, 6, 52, 1.0 / 60.0);
                stones.Box(DemoFrameAt(x, y, h + 32, lean), 28, 6, 6, 1.0 / 60.0);
            } else {
                // Heading 90 turns the stone's 30-unit width to run along y.
                stones.Box(DemoFrameAt(x, y, h, 90 + lean), 30, 8, 38, 1.0 / 60.0);
                stones.Box(DemoFrameAt(x, y, h + 38, 90 + lean), 22, 8, 7, 1.0 / 60.0);
            }
            ++n;
        }
    DemoWriteCodec(out, "Data/graves/gravestone.jpg", DemoMaterial(2, 256), "weathered stone");
    const std::string text = CGm3Writer::WriteText({stones.ToGroup(DemoMaterialOf(1, 1, 1, 0.1), "gravestone.jpg")});
    DemoWriteModel(out, "Data/graves/graves.gm3", text, stones.TriangleCount(), std::to_string(n) + " graves");
}

void WriteBridge(CDemoOutput& out)
{
    CDemoMesh deck, stone;
    const double x = kBridgeX, half = 55;
    // The deck runs from 30 inside one end of the bridge box to 30 inside the other.
    const double ya = kBridgeBox.y0 + 30, yb = kBridgeBox.y1 - 30;
    const int steps = 24;
    // 24 segments follow BridgeDeck; the underside, 8 lower, is wound the other way to face down.
    for (int i = 0; i < steps; ++i) {
        const double y0 = ya + (yb - ya) * i / steps, y1 = ya + (yb - ya) * (i + 1) / steps;
        const double z0 = CDemoTerrain::BridgeDeck(y0), z1 = CDemoTerrain::BridgeDeck(y1);
        deck.Quad({x - half, y0, z0}, {x + half, y0, z0}, {x + half, y1, z1}, {x - half, y1, z1}, 1.0 / 110.0);
        deck.Quad({x - half, y1, z1 - 8}, {x + half, y1, z1 - 8}, {x + half, y0, z0 - 8}, {x - half, y0, z0 - 8},
                  1.0 / 110.0);
        for (int s = -1; s <= 1; s += 2) {
            // Side beams and rails.
            const double sx = x + s * half;
            // Each side beam and rail strip is wound to face away from the deck centre.
            if (s > 0) {
                deck.Quad({sx, y0, z0 - 8}, {sx, y1, z1 - 8}, {sx, y1, z1}, {sx, y0, z0}, 1.0 / 110.0);
                deck.Quad({sx, y0, z0 + 30}, {sx, y1, z1 + 30}, {sx, y1, z1 + 36}, {sx, y0, z0 + 36}, 1.0 / 110.0);
            } else {
                deck.Quad({sx, y1, z1 - 8}, {sx, y0, z0 - 8}, {sx, y0, z0}, {sx, y1, z1}, 1.0 / 110.0);
                deck.Quad({sx, y1, z1 + 30}, {sx, y0, z0 + 30}, {sx, y0, z0 + 36}, {sx, y1, z1 + 36}, 1.0 / 110.0);
            }
            // A post 36 tall at each segment's start, so none at the far end.
            deck.Box(DemoFrameAt(sx, y0, z0), 5, 5, 36, 1.0 / 110.0);
        }
    }
    // Stone piers at the channel's edges and abutments at the ends.
    const double c = CDemoTerrain::ChannelCentre(x), w = CDemoTerrain::ChannelHalfWidth(x);
    // Piers at the channel's edges rise from z = -95 to 8 under the deck.
    for (double y : {c - w, c + w}) {
        const double top = CDemoTerrain::BridgeDeck(y) - 8;
        stone.Box(DemoFrameAt(x, y, -95), 90, 26, top + 95, 1.0 / 90.0);
    }
    // Abutments 60 deep, ending 8 under the deck at each end.
    for (double y : {ya, yb}) {
        const double top = CDemoTerrain::BridgeDeck(y) - 8;
        stone.Box(DemoFrameAt(x, y, top - 60), 130, 40, 60, 1.0 / 90.0);
    }
    DemoWriteCodec(out, "Data/bridge/bridge_planks.jpg", DemoMaterial(3, 256), "bridge planks");
    DemoWriteCodec(out, "Data/bridge/bridge_stone.jpg", DemoMaterial(4, 256), "bridge stone");
    // The shadowed day draws the bridge with the small ground's combiners,
    // which take the colour from unit 1 and the light from unit 0: a plain
    // light layer goes first, as on the grounds.
    CDemoImage light(8, 8, 3);
    // An 8 x 8 image with every channel at 255.
    std::fill(light.Pixels().begin(), light.Pixels().end(), uint8_t(255));
    DemoWritePng(out, "Data/bridge/bridge_light.png", light, "bridge light layer, plain");
    // Puts the light layer first, reusing the group's existing first uv table and strips; the
    // group must already have a layer, which the textured ToGroup calls below give.
    auto lit = [](SGm3WriterGroup g) {
        g.m_vLayers.insert(g.m_vLayers.begin(), SGm3WriterLayer{"bridge_light.png", ""});
        g.m_vTexTables.insert(g.m_vTexTables.begin(), g.m_vTexTables.front());
        g.m_vTexStrips.insert(g.m_vTexStrips.begin(), g.m_vTexStrips.front());
        return g;
    };
    const std::string text = CGm3Writer::WriteText({lit(deck.ToGroup(DemoMaterialOf(1, 1, 1, 0.05), "bridge_planks.jpg")),
                                                    lit(stone.ToGroup(DemoMaterialOf(1, 1, 1, 0.05), "bridge_stone.jpg"))});
    DemoWriteModel(out, "Data/bridge/bridge2.gm3", text, deck.TriangleCount() + stone.TriangleCount(),
                   "wooden bridge on stone piers");
}

void WriteMachine(CDemoOutput& out)
{
    // Each part is written at full detail and, under low_detail, at low detail, both untextured.
    for (const SDemoPartModel& part : DemoMachineModels()) {
        DemoWriteModel(out, "Data/mech/" + part.m_strName + ".gm3",
                       CGm3Writer::WriteText({part.m_Full.ToGroup(part.m_Material, "")}), part.m_Full.TriangleCount(),
                       "machine part " + part.m_strName);
        DemoWriteModel(out, "Data/mech/low_detail/" + part.m_strName + "_low.gm3",
                       CGm3Writer::WriteText({part.m_Low.ToGroup(part.m_Material, "")}), part.m_Low.TriangleCount(),
                       "machine part " + part.m_strName + ", low detail");
    }
}

void WriteMissile(CDemoOutput& out)
{
    CDemoMesh body, fins;
    SDemoFrame along;  // the missile flies along +x
    // Local z runs along +x and x along +y, so y = z × x is +z.
    along.z = {1, 0, 0};
    along.x = {0, 1, 0};
    along.y = Cross(along.z, along.x);
    along.o = {-6, 0, 0};
    // Body from x = -6 to 4 with radius 0.8; the nose cone follows from 4 to 6.5.
    body.Cylinder(along, 0.8, 0.8, 10, 12, true);
    along.o = {4, 0, 0};
    body.Cylinder(along, 0.8, 0, 2.5, 12, false);
    // Four fins a quarter turn apart from x = -6 to -3.5, reaching 2.2 out at the rear and 1.0 at
    // the front; each is added in both windings so it shows from either side.
    for (int k = 0; k < 4; ++k) {
        const double a = kPi / 2 * k;
        const SDemoVec d{0, std::cos(a), std::sin(a)};
        const SDemoVec p0 = SDemoVec{-6, 0, 0} + d * 0.8, p1 = SDemoVec{-3.5, 0, 0} + d * 0.8;
        fins.Quad(p0, p1, p1 + d * 1.0, p0 + d * 2.2);
        fins.Quad(p1, p0, p0 + d * 2.2, p1 + d * 1.0);
    }
    const std::string text = CGm3Writer::WriteText({body.ToGroup(DemoMaterialOf(0.75, 0.76, 0.72, 0.5), ""),
                                                    fins.ToGroup(DemoMaterialOf(0.6, 0.1, 0.08, 0.3), "")});
    DemoWriteModel(out, "Data/missile/missile.gm3", text, body.TriangleCount() + fins.TriangleCount(),
                   "missile along +x");
}

void WriteSpotlightMask(CDemoOutput& out)
{
    // A plate over +-52 at z = 0 with a round hole: what the lamp lights.
    CDemoMesh plate;
    const int n = 64;
    const double hole = 40.0, edge = 52.0;
    for (int i = 0; i < n; ++i) {
        const double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        // Maps an angle onto the square of half-size 52: angle 0 gives (52, 0), 45 degrees gives
        // (52, 52).
        auto square = [&](double a) {
            const double c = std::cos(a), s = std::sin(a);
            const double k = edge / std::max(std::fabs(c), std::fabs(s));
            return SDemoVec{c * k, s * k, 0};
        };
        const SDemoVec i0{std::cos(a0) * hole, std::sin(a0) * hole, 0}, i1{std::cos(a1) * hole, std::sin(a1) * hole, 0};
        const SDemoVec up{0, 0, 1};
        // Each of the 64 slices fills the gap between the hole's circle and the square's edge with
        // two triangles.
        plate.Triangle({i0, up, 0, 0}, {square(a0), up, 0, 0}, {square(a1), up, 0, 0});
        plate.Triangle({i0, up, 0, 0}, {square(a1), up, 0, 0}, {i1, up, 0, 0});
    }
    const std::string text = CGm3Writer::WriteText({plate.ToGroup(DemoMaterialOf(0, 0, 0, 0), "", "backfaced 0")});
    DemoWriteModel(out, "Data/spotlight/spotlight.gm3", text, plate.TriangleCount(),
                   "spotlight mask: plate over +-52 with a round hole");
}

} // namespace

void DemoWriteModel(CDemoOutput& out, const std::string& relative, const std::string& text, size_t triangles,
                    const std::string& what)
{
    // Texts over 64 KiB (65536 bytes) are stored compressed, and the description says so.
    const bool compress = text.size() > 64 * 1024;
    out.Write(relative, compress ? CGm3Writer::Compress(text) : text,
              what + ", " + std::to_string(triangles) + " triangles" + (compress ? ", compressed" : ""));
}

void DemoWriteModels(CDemoOutput& out)
{
    WriteGrounds(out);
    WriteSky(out);
    WriteChurch(out);
    WriteGraves(out);
    WriteBridge(out);
    WriteMachine(out);
    WriteMissile(out);
    WriteSpotlightMask(out);
}
