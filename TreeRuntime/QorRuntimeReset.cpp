// Resets the seed sequences, the generation source, the wind index counter,
// the placement and reduction sources, the curve sources and the camera.
#include "QorRuntimeReset.h"

#include "BranchGenerator.h"
#include "LeafPlacement.h"
#include "LeafReduction.h"
#include "QorRandom.h"
#include "QorTransparent.h"
#include "SplineEval.h"

void QorResetTreeRuntime()
{
    CQorRandom::ResetProcessSequence();
    CBranchGenerator::ResetStatics();
    CLeafPlacement::ResetRandom();
    CLeafReduction::ResetRandom();
    CSplineEval::ResetRandom();
    CQorTransparent::ResetCamera();
}
