// The material chooser's process-wide state: the material waiting for a
// preview button's grid, and the last Lights and Background choices that
// every chooser opens with.
#ifndef QOR_MATERIAL_PREVIEW_SETTINGS_H
#define QOR_MATERIAL_PREVIEW_SETTINGS_H

class CQorMaterial;

// Made on first use, not at load time: a material made while the library
// loads would build the preset library in every process that links it.
CQorMaterial& QorPendingMaterial();

int QorGetPreviewLights();
void QorSetPreviewLights(int mode);
int QorGetPreviewBackground();
void QorSetPreviewBackground(int mode);

#endif
