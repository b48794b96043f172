// Ground points of the shadow receivers and casters.
#include "ShadowTrees.h"

#include "TreeInstance.h"

#include <cmath>

namespace {

struct SPoint {
    float x, y, z;
};

// There are four receivers, four day casters and twenty night casters, each matched by x and y
// only.
const SPoint kReceivers[] = {
    {327.93f, -834.065f, -18.95f},
    {-117.761f, -654.94f, -8.882f},
    {989.921f, -1492.6f, 0.0f},
    {63.472f, 585.099f, -34.581f},
};

const SPoint kCasters[] = {
    {833.893f, -2571.081f, 0.0f},
    {1723.998f, -2621.254f, -22.136f},
    {-409.061f, -2489.277f, 0.0f},
    {-339.509f, -3602.21f, -20.31f},
};

const SPoint kNightCasters[] = {
    {833.893f, -2571.081f, 0.0f},    {327.93f, -834.065f, -18.95f},    {989.921f, -1492.6f, 0.0f},
    {1723.998f, -2621.254f, -22.136f}, {2346.394f, -3359.829f, 5.375f}, {2064.897f, -3523.573f, 5.375f},
    {2944.211f, -2795.888f, 7.301f}, {3031.535f, -2039.542f, 8.866f}, {2874.353f, -1070.687f, -25.225f},
    {3106.395f, -766.173f, -6.32f},  {2349.619f, -201.109f, -25.38f}, {1157.176f, -700.316f, -19.901f},
    {1016.853f, -432.255f, -37.521f}, {703.153f, 1044.337f, -37.521f}, {2798.488f, -6127.534f, 356.774f},
    {356.718f, -1907.042f, 4.738f},  {441.938f, -1895.407f, 4.497f},  {350.384f, -2038.664f, 2.6f},
    {409.172f, -2055.487f, 8.592f},  {461.441f, -2048.03f, -3.86f},
};

bool Near(const CTreeInstance& tree, const SPoint& point)
{
    // The comparison is strict, so a tree exactly 1 away on either axis does not match. A tree at
    // (328.5, -834.0) is within 0.57 and 0.065 of the first receiver, so it matches.
    return std::fabs(tree.m_fPosition[0] - point.x) < 1.0f && std::fabs(tree.m_fPosition[1] - point.y) < 1.0f;
}

} // namespace

void QorMarkShadowTrees(EQorTreeSet set, const std::vector<CTreeInstance*>& trees,
                        std::vector<CTreeInstance*>& casters)
{
    const bool night = set == QorNightSet;
    for (CTreeInstance* tree : trees) {
        // Receivers are marked only for the green and winter sets; the night set marks none.
        if (!night)
            for (const SPoint& point : kReceivers)
                if (Near(*tree, point))
                    tree->m_bShadowReceiver = true;
        // The night set uses its own caster list, while the green and winter sets share kCasters.
        if (night) {
            for (const SPoint& point : kNightCasters)
                if (Near(*tree, point))
                    casters.push_back(tree);
        } else {
            for (const SPoint& point : kCasters)
                if (Near(*tree, point))
                    casters.push_back(tree);
        }
    }
}
