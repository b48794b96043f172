// Manifest lines and their hashes.
#include "DemoManifest.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

// Lowercase, high nibble first, two characters per byte, so a 32-byte digest gives 64 characters.
std::string Hex(const unsigned char* digest, size_t size)
{
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i) {
        text += hex[digest[i] >> 4];
        text += hex[digest[i] & 15];
    }
    return text;
}

// Lets unique_ptr release the OpenSSL digest context on every return path.
struct SDigestFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

std::string DemoSha256Hex(const std::string& bytes)
{
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    return Hex(digest, sizeof(digest));
}

bool DemoFileSha256Hex(const std::string& path, std::string& hex)
{
    // Returns false when the file cannot be opened, the context cannot be made, or any read or
    // digest step fails; hex is written only on success.
    std::ifstream in(path, std::ios::binary);
    std::unique_ptr<EVP_MD_CTX, SDigestFree> context(EVP_MD_CTX_new());
    if (!in || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return false;
    char buffer[65536];
    // A short final read sets failbit yet leaves gcount above zero, so that last piece is still
    // hashed; the loop ends when a read yields nothing.
    while (in.read(buffer, sizeof(buffer)) || in.gcount() > 0)
        if (EVP_DigestUpdate(context.get(), buffer, static_cast<size_t>(in.gcount())) != 1)
            return false;
    // bad() tells a read error apart from the normal end of file.
    if (in.bad())
        return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &size) != 1)
        return false;
    hex = Hex(digest, size);
    return true;
}

std::string DemoManifestText(const CDemoOutput& out)
{
    // Sorted by path so the text does not depend on write order; each file is read back from disk
    // and hashed whole, and an unreadable one throws.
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
        // Kind is the text after the last dot anywhere in the path; paths with no dot count as
        // other. The totals follow in map order, sorted by kind.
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
