// The chooser's process-wide preview state.
#include "MaterialPreviewSettings.h"

#include "QorMaterial.h"

namespace {
// Both start at 0, Bright and Standard, and last for the whole run, so each chooser opens with the
// last modes chosen.
int s_nPreviewLights = 0;
int s_nPreviewBackground = 0;
} // namespace

CQorMaterial& QorPendingMaterial()
{
    // Built on first use, whichever file calls first.
    static CQorMaterial s_Pending;
    return s_Pending;
}

int QorGetPreviewLights() { return s_nPreviewLights; }
void QorSetPreviewLights(int mode) { s_nPreviewLights = mode; }
int QorGetPreviewBackground() { return s_nPreviewBackground; }
void QorSetPreviewBackground(int mode) { s_nPreviewBackground = mode; }
