// Smoke calls, doing nothing yet.
#include "SmokeEmitter.h"

void CSmokeParticle::LoadTexture(int) {}
