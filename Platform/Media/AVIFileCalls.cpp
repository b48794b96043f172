// AVIFileInit and AVIFileExit: a use count, and FFmpeg's own log kept quiet
// while the library is in use (damaged frames are reported by our callers).
#include "QorVfw.h"

extern "C" {
#include <libavutil/log.h>
}

#include <mutex>

namespace {
std::mutex g_Mutex;
int g_nUsers = 0;
}

void AVIFileInit()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_nUsers++ == 0)
        av_log_set_level(AV_LOG_QUIET);
}

void AVIFileExit()
{
    std::lock_guard<std::mutex> lock(g_Mutex);
    if (g_nUsers > 0)
        --g_nUsers;
}
