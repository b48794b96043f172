// Rows of the accounting report and their total.
#include "QorTextureReport.h"

#include "QorTexture.h"

#include <cstdint>
#include <limits>

// Appends one row to the three parallel vectors, so they always stay the same length, then adds
// the memory into the total in 64 bits before clamping back.
void CQorTextureReport::AddTexture(const CQorTexture& texture)
{
    int32_t memory = texture.GetMemoryUsage(true);
    m_FileNames.push_back(texture.GetFilename());
    m_FoundPaths.push_back(texture.GetFoundPath());
    m_Memory.push_back(memory);
    // The total saturates rather than wrapping.
    int64_t total = static_cast<int64_t>(m_nTotal) + memory;
    if (total > std::numeric_limits<int32_t>::max())
        total = std::numeric_limits<int32_t>::max();
    // A negative memory figure can push the total down, so the lower bound is clamped as well; for
    // example, a total of 2147483000 plus 1000 stops at 2147483647.
    if (total < std::numeric_limits<int32_t>::min())
        total = std::numeric_limits<int32_t>::min();
    m_nTotal = static_cast<int32_t>(total);
}

void CQorTextureReport::Clear()
{
    m_FileNames.clear();
    m_FoundPaths.clear();
    m_Memory.clear();
    m_nTotal = 0;
}
