// Manifest lines and their hashes.
#include "DemoManifest.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

std::string DemoSha256Hex(const std::string& bytes)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (unsigned char c : digest) {
        text += hex[c >> 4];
        text += hex[c & 15];
    }
    return text;
}

std::string DemoManifestText(const CDemoOutput& out)
{
    std::vector<SDemoFileRecord> files = out.Files();
    std::sort(files.begin(), files.end(),
              [](const SDemoFileRecord& a, const SDemoFileRecord& b) { return a.m_strPath < b.m_strPath; });
    std::string text;
    std::map<std::string, std::pair<size_t, size_t>> kinds;  // bytes, files
    size_t total = 0;
    for (const SDemoFileRecord& f : files) {
        std::ifstream in(out.Root() + "/" + f.m_strPath, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read back " + f.m_strPath);
        std::ostringstream buffer;
        buffer << in.rdbuf();
        const std::string bytes = buffer.str();
        text += f.m_strPath + "\t" + std::to_string(bytes.size()) + "\t" + DemoSha256Hex(bytes) + "\t" +
                f.m_strDescription + "\n";
        const size_t dot = f.m_strPath.rfind('.');
        const std::string kind = dot == std::string::npos ? "other" : f.m_strPath.substr(dot + 1);
        kinds[kind].first += bytes.size();
        kinds[kind].second += 1;
        total += bytes.size();
    }
    for (const auto& k : kinds)
        text += "total " + k.first + "\t" + std::to_string(k.second.first) + "\t" + std::to_string(k.second.second) +
                " files\n";
    text += "total\t" + std::to_string(total) + "\t" + std::to_string(files.size()) + " files\n";
    return text;
}
