// Files of a fuzz target: one scratch folder a process, removed when the
// process ends, where inputs become files for readers that take a path.
#ifndef QOR_FUZZ_SCRATCH_H
#define QOR_FUZZ_SCRATCH_H

#include <cstddef>
#include <cstdint>
#include <string>

class CTestTempDir;

const CTestTempDir& QorFuzzScratch();
// Writes the bytes to the file of that name in the scratch folder: its
// path, or "" when it cannot be written.
std::string QorFuzzWriteInput(const std::string& name, const uint8_t* data, size_t size);

#endif
