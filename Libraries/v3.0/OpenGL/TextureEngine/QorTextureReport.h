// The texture accounting report: caller's name, found path and memory in KB
// of each listed texture, with the running total.
#ifndef QOR_TEXTURE_REPORT_H
#define QOR_TEXTURE_REPORT_H

#include <cstdint>
#include <string>
#include <vector>

class CQorTexture;

class CQorTextureReport {
public:
    CQorTextureReport() = default;

    void AddTexture(const CQorTexture& texture);
    void Clear();

    std::vector<std::string> m_FileNames;
    std::vector<std::string> m_FoundPaths;
    std::vector<int32_t> m_Memory;
    int32_t m_nTotal = 0;
};

#endif
