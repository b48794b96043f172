// Reference evaluation of register combiner state on the processor, written
// from the combiner equations, for comparing with what the card draws.
#ifndef QOR_TEST_COMBINER_CPU_H
#define QOR_TEST_COMBINER_CPU_H

#include "QorCombinerState.h"

#include <array>

typedef std::array<float, 4> SColour;

struct SCombinerInputs {
    SColour textures[4] = {};
    SColour primary = {};
    SColour secondary = {};
    SColour fogColour = {};
    float fogFactor = 1.0f; // 1 = no fog
};

SColour EvaluateCombiners(const CQorCombinerState& state, const SCombinerInputs& inputs);

#endif
