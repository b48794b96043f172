// MulDiv and the per-thread last error of the Windows-shaped calls.
#include "QorWin32Gdi.h"

#include <climits>
#include <cstdlib>

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    int64_t product = static_cast<int64_t>(a) * static_cast<int64_t>(b);
    int64_t divisor = c;
    // Round halves away from zero, as the fixed-point callers expect.
    int64_t magnitude = (std::llabs(product) + std::llabs(divisor) / 2) / std::llabs(divisor);
    int64_t result = ((product < 0) != (divisor < 0)) ? -magnitude : magnitude;
    if (result > INT_MAX || result < INT_MIN)
        return -1;
    return static_cast<int>(result);
}

namespace {
thread_local DWORD g_dwLastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return g_dwLastError;
}

void SetLastError(DWORD code)
{
    g_dwLastError = code;
}
