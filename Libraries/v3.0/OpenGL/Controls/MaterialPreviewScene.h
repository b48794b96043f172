// The material preview scene shared by the preset grid, the chooser's
// preview button and the material control: lights by mode, the background
// square by mode, and the sphere they show.
#ifndef QOR_MATERIAL_PREVIEW_SCENE_H
#define QOR_MATERIAL_PREVIEW_SCENE_H

// Lights modes: 0 "Bright", 1 "Dim", 2 "Colored", 3 "Single"; any other
// touches no light. Background modes: 0 "Standard", 1 "Black", 2 "Grey",
// 3 "White"; any other draws nothing.
enum EQorPreviewLights { QOR_LIGHTS_BRIGHT = 0, QOR_LIGHTS_DIM = 1, QOR_LIGHTS_COLORED = 2, QOR_LIGHTS_SINGLE = 3 };
enum EQorPreviewBackground {
    QOR_BACKGROUND_STANDARD = 0,
    QOR_BACKGROUND_BLACK = 1,
    QOR_BACKGROUND_GREY = 2,
    QOR_BACKGROUND_WHITE = 3
};

// Pushes the enable bits, sets lighting, culling, normalising and blending
// on, texturing and depth testing off, clears the colour buffer, loads the
// identity model-view and places the mode's lights. The caller draws, then
// pops the attributes.
void QorSetupMaterialPreviewLights(int lightsMode);

// Lighting off, the square -0.5..0.5 in the mode's greys with x scaled by
// xScale, lighting on again.
void QorDrawMaterialPreviewBackground(int backgroundMode, float xScale);

// A new display list holding a sphere of radius 0.5 (30 slices, 30 stacks)
// in the current context.
unsigned int QorMakePreviewSphereList();

#endif
