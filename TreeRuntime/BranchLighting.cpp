// Manual branch lighting, baked once per tree before its display lists.
#include "BranchLighting.h"

#include <cmath>

#include "TreeMath.h"

void QorBakeBranchLighting(float* vertices, int floatCount, const SLightParams lights[16],
                           const bool enabled[16], const SMaterialParams& material)
{
    if (!vertices || floatCount <= 0)
        return;
    // Only whole 9-float vertices are lit: 20 floats give 2 vertices, and the last 2 floats are
    // left unread.
    const int vertexCount = floatCount / 9;
    for (int v = 0; v < vertexCount; ++v) {
        float* vertex = vertices + 9 * v;
        // normal points at floats 2..4 of the vertex, the same floats the result goes to, so the
        // sum is kept aside and written only after every light has read the normal.
        const float* normal = vertex + 2;
        const float* position = vertex + 5;
        float sum[3] = {0.0f, 0.0f, 0.0f};
        for (int i = 0; i < 16; ++i) {
            if (!enabled[i])
                continue;
            const SLightParams& light = lights[i];
            float attenuation = 1.0f;
            // The attenuation is 1/(constant + d*(linear + d*quadratic)); for example, constant 1,
            // linear 0.5, quadratic 0 and distance 2 give 1/(1+1) = 0.5.
            if (light.attenuationSwitch != 1.0f) {
                const float d = FastSqrt(QorSquaredDistance(light.position, position));
                attenuation = 1.0f / (light.constantAttenuation +
                                      d * (light.linearAttenuation + d * light.quadraticAttenuation));
            }
            float direction[3];
            for (int k = 0; k < 3; ++k)
                direction[k] = position[k] - light.position[k];
            const float length = std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] +
                                           direction[2] * direction[2]);
            float facing = 0.0f;
            // A vertex at the light itself has no direction: no diffuse part.
            if (length > 0.0f) {
                for (float& component : direction)
                    component /= length;
                const float dot =
                    normal[0] * direction[0] + normal[1] * direction[1] + normal[2] * direction[2];
                facing = dot > 0.0f ? dot : 0.0f;
            }
            // The added material colour sits outside the attenuation, so it counts in full once
            // per enabled light: two enabled lights add it twice.
            for (int k = 0; k < 3; ++k)
                sum[k] += attenuation * (light.ambient[k] * material.ambient[k] +
                                         light.diffuse[k] * material.diffuse[k] * facing) +
                          material.added[k];
        }
        vertex[2] = sum[0];
        vertex[3] = sum[1];
        vertex[4] = sum[2];
    }
}
