// The runtime object's leaf drawing: one level of detail, or two neighbouring
// levels cross-faded through the alpha test, in immediate mode or through the
// leaf vertex arrays; and the leaf texture coordinates of a host's texture.
#include "FrondelRT.h"

#include <GL/gl.h>

#include <vector>

#include "FrondelRTData.h"
#include "FrondelRTGuard.h"
#include "LeafDrawing.h"
#include "LeafSet.h"
#include "LeafVAR.h"
#include "QorTree.h"
#include "TreeGraphicsState.h"

// Each planned pass selects one level's leaf list and adds its triangles to leafTriangles, which
// starts at zero on every call.
void CFrondelRT::RenderLeaves(bool windy)
{
    QOR_RT_GRAPHICS_GUARD("RenderLeaves", [&] {
        CQorTree& tree = QorTreeOf(m_pData);
        m_pData->leafTriangles = 0;
        STreeGraphicsState& state = STreeGraphicsState::Get();
        CLeafVAR& arrays = CLeafVAR::Instance();
        const bool streamed = state.useVertexArrayRange && arrays.IsInitialized();
        // Bit 8 of the lod method asks for the cross-fade between neighbouring levels.
        const bool crossFade = (m_pData->lodMethod & 8) != 0;
        const std::vector<SLeafPass> passes = CLeafDrawing::PlanPasses(
            crossFade, tree.GetLodFraction(), tree.GetLodLevelCount(), tree.GetLodLevel(),
            m_pData->leafLodTransition, m_pData->alphaTestValue);
        const std::vector<SWindMatrix>& wind = GetWindMatrices();
        for (const SLeafPass& pass : passes) {
            tree.UpdateLeafGeometry(pass.level);
            tree.SelectLeafList(pass.level);
            const SLeafDrawList* list = tree.GetCurrentLeafList();
            // A level without a list is skipped.
            if (!list)
                continue;
            float position[3];
            tree.GetPosition(position);
            // Vertex arrays take the pass threshold as a byte, while immediate mode sets it
            // through glAlphaFunc, so each pass draws under its own alpha test.
            if (streamed) {
                m_pData->leafTriangles += CLeafDrawing::DrawVertexArrays(
                    *list, position, windy, CLeafDrawing::AlphaByte(pass.threshold), wind, arrays);
            } else {
                glAlphaFunc(GL_GREATER, pass.threshold);
                m_pData->leafTriangles += CLeafDrawing::DrawImmediate(*list, position, windy, wind);
            }
        }
    });
}

void CFrondelRT::SetLeafTexCoords(int index, const float* coords)
{
    QOR_RT_GRAPHICS_GUARD("SetLeafTexCoords", [&] {
        // Null coordinates are rejected before the tree is looked up.
        if (!coords)
            throw QorBadArgumentError("no texture coordinates given");
        QorTreeOf(m_pData).LeafSet().SetTexCoords(index, coords);
    });
}
