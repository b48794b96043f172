// The size of a file the demonstration reads, as the file is when opened: its
// readers stop there, so that a file that grows while it is read, or an
// endless device, cannot keep them reading.
#ifndef FROND_OPEN_FILE_SIZE_H
#define FROND_OPEN_FILE_SIZE_H

#include <cstddef>
#include <cstdio>

// The bytes the open file holds now; it is left at its start. 0 for a file
// without a size (a device) or one that cannot be sought.
size_t DemoOpenFileSize(std::FILE* file);

#endif
