// The size of an open file (see the header).
#include "OpenFileSize.h"

size_t DemoOpenFileSize(std::FILE* file)
{
    long end = 0;
    if (std::fseek(file, 0, SEEK_END) == 0)
        end = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0 || end <= 0)
        return 0;
    return static_cast<size_t>(end);
}
