// Leaf quads in immediate mode (plain ones gathered into client arrays) or
// streamed through the leaf vertex arrays.
#include "LeafDrawing.h"

#include <GL/gl.h>

#include <cmath>
#include <cstring>

#include "QorVertexArrayMgr.h"

namespace {

bool HasNormals(const SLeafDrawList& list)
{
    // Six references per leaf means the list was built with normals.
    return list.referencesPerLeaf == 6;
}

int TrianglesOf(const SLeafDrawList& list)
{
    const size_t leaves = list.LeafCount();
    // Two triangles per leaf; above 0x3FFFFFFF leaves the doubled count would not fit an int, so
    // it saturates at 0x7FFFFFFF.
    return leaves > 0x3FFFFFFF ? 0x7FFFFFFF : static_cast<int>(2 * leaves);
}

void Colour3(uint32_t colour)
{
    // Red in the low byte, then green, then blue; the top byte is not sent.
    glColor3ub(static_cast<GLubyte>(colour), static_cast<GLubyte>(colour >> 8),
               static_cast<GLubyte>(colour >> 16));
}

// One corner of a plain leaf quad as the client arrays read it. The colour
// goes as the floats glColor3ub makes of its bytes: a byte array is widened
// by other arithmetic, a level off here and there.
struct SPlainCorner {
    // Colour channels as 0..1 floats, then s and t, then the world position of the corner.
    float rgb[3];
    float st[2];
    float xyz[3];
};

float ColourChannel(uint32_t colour, int shift)
{
    // One byte of the colour scaled to 0..1, e.g. 0x80 gives 128 / 255, about 0.502.
    return static_cast<float>((colour >> shift) & 0xFFu) / 255.0f;
}

void DrawPlainCorners(const std::vector<SPlainCorner>& corners)
{
    // An empty batch returns before any GL call, leaving the client state alone.
    if (corners.empty())
        return;
    // Pushing and popping the client vertex-array state restores whatever arrays the caller had
    // enabled. The interleaved stride lets all three pointers read one vector.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glColorPointer(3, GL_FLOAT, sizeof(SPlainCorner), corners.front().rgb);
    glTexCoordPointer(2, GL_FLOAT, sizeof(SPlainCorner), corners.front().st);
    glVertexPointer(3, GL_FLOAT, sizeof(SPlainCorner), corners.front().xyz);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(corners.size()));
    glPopClientAttrib();
}

// Leaves without normals: the quads immediate mode would send, gathered into
// client arrays and drawn a set at a time, which costs a software renderer far
// less than four calls per corner. Same vertices in the same order, so the
// same picture; the current colour and texture coordinate end as immediate
// mode leaves them.
void DrawPlainLeaves(const SLeafDrawList& list, const float treePosition[3], bool windy,
                     const std::vector<SWindMatrix>& wind)
{
    // Kept between calls so its capacity is reused; cleared at the start of each draw.
    static std::vector<SPlainCorner> s_Corners;
    s_Corners.clear();
    const SLeafDrawEntry* last = nullptr;
    for (const SLeafDrawEntry& leaf : list.entries) {
        if (!leaf.corners || !leaf.position || !leaf.color)
            continue;
        // Flushes before a batch would pass kLeavesPerSet leaves, i.e. 40000 corners.
        if (s_Corners.size() >= 4 * static_cast<size_t>(CLeafDrawing::kLeavesPerSet)) {
            DrawPlainCorners(s_Corners);
            s_Corners.clear();
        }
        float centre[3];
        CLeafDrawing::LeafCentre(leaf, treePosition, windy, wind, centre);
        const uint32_t colour = *leaf.color;
        for (int corner = 0; corner < 4; ++corner) {
            const float* c = leaf.corners + 5 * corner;
            s_Corners.push_back({{ColourChannel(colour, 0), ColourChannel(colour, 8), ColourChannel(colour, 16)},
                                 {c[0], c[1]},
                                 {centre[0] + c[2], centre[1] + c[3], centre[2] + c[4]}});
        }
        // The last leaf actually drawn; its colour and fourth corner's coordinate (offset 15) are
        // set afterwards, as the final glColor and glTexCoord of immediate mode would leave them.
        last = &leaf;
    }
    DrawPlainCorners(s_Corners);
    if (last) {
        Colour3(*last->color);
        glTexCoord2fv(last->corners + 15);
    }
}

} // namespace

// Looks for the first level boundary i whose band around 1 - i / levelCount holds fraction.
// Finding none, it draws currentLevel alone at weight 1. Example: 4 levels, transition 0 (band
// 0.07), fraction 0.72: i = 1 spans 0.68..0.82, d = -0.03, giving levels 0 and 1 with weights
// 0.286 and 0.714.
std::vector<SLeafPass> CLeafDrawing::PlanPasses(bool crossFade, float fraction, int levelCount,
                                                int currentLevel, int transition, float alphaTest)
{
    std::vector<SLeafPass> passes;
    if (!crossFade) {
        passes.push_back({currentLevel, 1.0f, alphaTest});
        return passes;
    }
    const float band = transition == 1 ? 0.1f : 0.07f;
    const float n = static_cast<float>(levelCount);
    bool single = true;
    int level = currentLevel + 1;
    for (int i = 1; i < levelCount; ++i) {
        const float hi = 1.0f - static_cast<float>(i) / n + band;
        const float lo = hi - 2.0f * band;
        if (lo < fraction && fraction < hi) {
            single = false;
            level = i;
            break;
        }
    }
    float w0 = 1.0f, w1 = 0.0f;
    if (!single) {
        const float d = fraction - (1.0f - static_cast<float>(level) / n);
        if (transition == 0) {
            w0 = (d + band) / (2.0f * band);
            w1 = 1.0f - w0;
        } else if (d < 0.0f) {
            w0 = 1.0f + d / band;
            w1 = 1.0f;
        } else {
            w0 = 1.0f;
            w1 = 1.0f - d / band;
        }
    }
    const float weights[2] = {w0, w1};
    for (int k = 0; k < (single ? 1 : 2); ++k) {
        const float w = weights[k];
        // Full weight keeps the base threshold and zero weight raises it to 1. With alphaTest 0.2,
        // weights 0.286 and 0.714 give thresholds 0.608 and 0.265.
        const float threshold = alphaTest + (1.0f - w) * (1.0f - w) * (1.0f - alphaTest);
        passes.push_back({level - 1 + k, w, threshold});
    }
    return passes;
}

unsigned char CLeafDrawing::AlphaByte(float threshold)
{
    // Written as not-greater-than-zero so NaN also gives 255.
    if (!(threshold > 0.0f))
        return 255;
    // Threshold 0.2 gives 127.5, stored as 127; threshold 0.05 gives 510, capped at 255.
    const double value = 0.1 / double(threshold) * 255.0;
    if (value >= 255.0)
        return 255;
    return static_cast<unsigned char>(value);
}

std::vector<int> CLeafDrawing::SplitIntoSets(size_t leaves)
{
    // 25000 leaves give {10000, 10000, 5000}; zero leaves give no sets.
    std::vector<int> sets(leaves / kLeavesPerSet, kLeavesPerSet);
    if (leaves % kLeavesPerSet != 0)
        sets.push_back(static_cast<int>(leaves % kLeavesPerSet));
    return sets;
}

void CLeafDrawing::LeafCentre(const SLeafDrawEntry& leaf, const float treePosition[3], bool windy,
                              const std::vector<SWindMatrix>& wind, float centre[3])
{
    // Applies the wind matrix to the position as a row vector. A wind weight of 1 keeps the leaf
    // still and 0 moves it fully to the swayed point. The tree position is added after the sway.
    const float* p = leaf.position;
    float q[3] = {p[0], p[1], p[2]};
    if (windy && leaf.windIndex && leaf.windWeight && *leaf.windIndex >= 0 &&
        static_cast<size_t>(*leaf.windIndex) < wind.size()) {
        const float* m = wind[static_cast<size_t>(*leaf.windIndex)].m;
        const float swayed[3] = {p[0] * m[0] + p[1] * m[3] + p[2] * m[6],
                                 p[0] * m[1] + p[1] * m[4] + p[2] * m[7],
                                 p[0] * m[2] + p[1] * m[5] + p[2] * m[8]};
        const float sway = 1.0f - *leaf.windWeight;
        for (int i = 0; i < 3; ++i)
            q[i] = p[i] + sway * (swayed[i] - p[i]);
    }
    for (int i = 0; i < 3; ++i)
        centre[i] = q[i] + treePosition[i];
}

int CLeafDrawing::DrawImmediate(const SLeafDrawList& list, const float treePosition[3], bool windy,
                                const std::vector<SWindMatrix>& wind)
{
    const bool normals = HasNormals(list);
    // Leaves that carry normals do not sway.
    if (windy && normals)
        return TrianglesOf(list);
    if (!normals) {
        DrawPlainLeaves(list, treePosition, windy, wind);
        return TrianglesOf(list);
    }
    // Leaves with normals go through one glBegin/glEnd block. Entries missing corners, position or
    // colour are skipped but still counted by TrianglesOf.
    glBegin(GL_QUADS);
    for (const SLeafDrawEntry& leaf : list.entries) {
        if (!leaf.corners || !leaf.position || !leaf.color)
            continue;
        float centre[3];
        LeafCentre(leaf, treePosition, windy, wind, centre);
        if (leaf.normal)
            glNormal3fv(leaf.normal);
        Colour3(*leaf.color);
        for (int corner = 0; corner < 4; ++corner) {
            const float* c = leaf.corners + 5 * corner;
            glTexCoord2fv(c);
            glVertex3f(centre[0] + c[2], centre[1] + c[3], centre[2] + c[4]);
        }
    }
    glEnd();
    return TrianglesOf(list);
}

int CLeafDrawing::DrawVertexArrays(const SLeafDrawList& list, const float treePosition[3],
                                   bool windy, unsigned char alphaByte,
                                   const std::vector<SWindMatrix>& wind, CQorVertexArrayMgr& arrays)
{
    const bool normals = HasNormals(list);
    size_t first = 0;
    for (int count : SplitIntoSets(list.LeafCount())) {
        const size_t end = first + static_cast<size_t>(count);
        // Each set asks for four vertices per leaf at six floats each: four colour bytes and five
        // floats make 24 bytes. Lists with normals get no room, so nothing is drawn and only the
        // count is returned. A null from NextSet skips that set alone.
        float* room = normals ? nullptr : arrays.NextSet(4 * count, 6);
        if (room) {
            unsigned char* out = reinterpret_cast<unsigned char*>(room);
            for (size_t k = first; k < end; ++k) {
                const SLeafDrawEntry& leaf = list.entries[k];
                // A missing colour writes zero bytes, so the vertex is black with zero alpha.
                const uint32_t colour = leaf.color ? *leaf.color : 0u;
                const unsigned char bytes[4] = {static_cast<unsigned char>(colour),
                                                static_cast<unsigned char>(colour >> 8),
                                                static_cast<unsigned char>(colour >> 16),
                                                static_cast<unsigned char>((colour >> 24) & alphaByte)};
                float centre[3] = {0.0f, 0.0f, 0.0f};
                const bool drawable = leaf.corners && leaf.position;
                if (drawable)
                    LeafCentre(leaf, treePosition, windy, wind, centre);
                for (int corner = 0; corner < 4; ++corner, out += 24) {
                    // A leaf without corner records becomes an empty quad.
                    float vertex[5] = {0.0f, 0.0f, centre[0], centre[1], centre[2]};
                    if (drawable) {
                        const float* c = leaf.corners + 5 * corner;
                        vertex[0] = c[0];
                        vertex[1] = c[1];
                        vertex[2] += c[2];
                        vertex[3] += c[3];
                        vertex[4] += c[4];
                    }
                    std::memcpy(out, bytes, 4);
                    std::memcpy(out + 4, vertex, sizeof vertex);
                }
            }
            // The set is drawn as soon as it is filled, before the next set asks for room.
            arrays.DrawPendingSet();
        }
        first = end;
    }
    return TrianglesOf(list);
}
