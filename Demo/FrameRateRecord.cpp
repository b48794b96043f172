// Frame-rate record: bounded list and its text file.
#include "FrameRateRecord.h"

#include <QorProcessCalls.h>

#include <cstdlib>
#include <fstream>
#include <locale>

// A cap of 0 records nothing. Otherwise the oldest pairs leave the front until there is room, so
// with a cap of 3 and three pairs, one is dropped before the new one is added.
void CFrameRateRecord::Add(float pathTime, float rate)
{
    if (m_nCap == 0)
        return;
    while (m_Pairs.size() >= m_nCap)
        m_Pairs.pop_front();
    m_Pairs.emplace_back(pathTime, rate);
}

// Lowering the cap trims the oldest pairs at once; raising it keeps all of them.
void CFrameRateRecord::SetCap(size_t cap)
{
    m_nCap = cap;
    while (m_Pairs.size() > m_nCap)
        m_Pairs.pop_front();
}

bool CFrameRateRecord::Write(const std::string& path) const
{
    // An existing file at the path is overwritten.
    std::ofstream out(path.c_str(), std::ios::out | std::ios::trunc);
    if (!out)
        return false;
    // Scripts read the record: no decimal comma or digit grouping of a host's locale.
    out.imbue(std::locale::classic());
    out << "Time\tRate\n";
    for (const std::pair<float, float>& pair : m_Pairs)
        out << pair.first << '\t' << pair.second << '\n';
    return true;
}

std::string CFrameRateRecord::DefaultPath()
{
    const char* env = std::getenv("QOR_DEMO_RECORD_DIR");
    std::string folder;
    // An empty variable counts as unset, and a folder without a trailing '/' gets one.
    if (env != nullptr && env[0] != '\0') {
        folder = env;
        if (folder.back() != '/')
            folder += '/';
    } else {
        char buffer[MAX_PATH + 1];
        const DWORD length = GetTempPathA(sizeof buffer, buffer);
        // The temporary folder is used only when the call succeeds and the result fits the buffer;
        // otherwise "/tmp/" is used.
        folder = (length > 0 && length < sizeof buffer) ? std::string(buffer) : std::string("/tmp/");
    }
    return folder + "FrondelRecord.txt";
}
