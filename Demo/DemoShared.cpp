// The shared values and the table provider.
#include "DemoShared.h"

namespace {
QorDemoTableProvider g_pTableProvider = nullptr;
}

SDemoShared& QorDemoShared()
{
    // Constructed on the first call and shared by every caller after it.
    static SDemoShared s_Shared;
    return s_Shared;
}

QorDemoTableProvider QorSetDemoTableProvider(QorDemoTableProvider provider)
{
    QorDemoTableProvider previous = g_pTableProvider;
    g_pTableProvider = provider;
    return previous;
}

// The count is 0 whenever no provider is installed or the provider returns null; passing a null
// count pointer is allowed.
const float* QorGetDemoTable(const char* name, size_t* count)
{
    size_t found = 0;
    const float* values = g_pTableProvider != nullptr ? g_pTableProvider(name, &found) : nullptr;
    if (values == nullptr)
        found = 0;
    if (count != nullptr)
        *count = found;
    return values;
}
