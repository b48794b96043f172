// Gm3 models of the scene and the pictures beside them: grounds (small,
// large, collision) per season, sky, church, graves, bridge, the machine's
// parts, the missile and the spotlight mask.
#ifndef QOR_DEMO_MODELS_H
#define QOR_DEMO_MODELS_H

#include <string>

#include "DemoOutput.h"

// Writes a model's text, compressed when it is large; returns the triangle count.
void DemoWriteModel(CDemoOutput& out, const std::string& relative, const std::string& text, size_t triangles,
                    const std::string& what);
void DemoWriteModels(CDemoOutput& out);

#endif
