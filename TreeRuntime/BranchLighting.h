// Lights and branch material as the host describes them, and the bake that
// turns every branch vertex's normal into a lit colour on the processor.
#ifndef FRONDEL_BRANCH_LIGHTING_H
#define FRONDEL_BRANCH_LIGHTING_H

// 16 floats.
struct SLightParams {
    float position[3];
    float diffuse[3];
    float ambient[3];
    float third[3];               // not read
    float attenuationSwitch;      // exactly 1.0: no attenuation
    float constantAttenuation;
    float linearAttenuation;
    float quadraticAttenuation;
};

// 10 floats.
struct SMaterialParams {
    float diffuse[3];  // times each light's diffuse colour
    float ambient[3];  // times each light's ambient colour
    float added[3];    // added once for every enabled light
    float unused;
};

// Replaces the normal (floats 2..4 of each 9-float vertex) by the sum over
// the enabled lights of their ambient and diffuse parts; nothing is clamped.
// The diffuse part uses the direction from the light to the vertex.
void QorBakeBranchLighting(float* vertices, int floatCount, const SLightParams lights[16],
                           const bool enabled[16], const SMaterialParams& material);

#endif
