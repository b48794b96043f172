// The manifest of the set: one sorted line per file (path, bytes, SHA-256,
// description), then the totals by kind and overall.
#ifndef QOR_DEMO_MANIFEST_H
#define QOR_DEMO_MANIFEST_H

#include <string>

#include "DemoOutput.h"

std::string DemoSha256Hex(const std::string& bytes);
// The hash of a file read piece by piece, however large; false when it
// cannot be read.
bool DemoFileSha256Hex(const std::string& path, std::string& hex);
std::string DemoManifestText(const CDemoOutput& out);

#endif
