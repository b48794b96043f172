// Reading a Gm3 file in either form, and drawing and measuring the model.
#include "Gm3iModel.h"

#include "Gm3Keywords.h"
#include "QorParser.h"
#include "QorWin32.h"

#include <cstdint>
#include <cstdio>
#include <zlib.h>

namespace {

// Deflate cannot shrink data by more than about 1032 to 1, so a longer
// announced text is a damaged header, not a real model.
const size_t kMaxDeflateRatio = 1032;

class CFileCloser {
public:
    explicit CFileCloser(FILE* file) : m_pFile(file) {}
    ~CFileCloser() { Close(); }
    void Close()
    {
        if (m_pFile != nullptr)
            std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    CFileCloser(const CFileCloser&) = delete;
    CFileCloser& operator=(const CFileCloser&) = delete;

private:
    FILE* m_pFile;
};

std::string Decompress(FILE* file, const std::string& name)
{
    unsigned char header[4];
    if (std::fread(header, 1, sizeof(header), file) != sizeof(header))
        throw QorFileError("Compressed model header is too short [" + name + "]");
    uint32_t length = static_cast<uint32_t>(header[0]) | (static_cast<uint32_t>(header[1]) << 8) |
                      (static_cast<uint32_t>(header[2]) << 16) | (static_cast<uint32_t>(header[3]) << 24);
    std::string packed;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        packed.append(chunk, got);
        if (packed.size() > CGm3iModel::MaxCompressedText)
            throw QorFileError("Compressed model is too large [" + name + "]");
    }
    if (std::ferror(file))
        throw QorFileError("Compressed model could not be read [" + name + "]", true);
    if (length > CGm3iModel::MaxCompressedText || length > packed.size() * kMaxDeflateRatio + 64)
        throw QorFileError("Compressed model announces an impossible length [" + name + "]");
    std::string text(length, '\0');
    uLongf textLength = length;
    int result = text.empty() ? Z_OK
                              : uncompress(reinterpret_cast<Bytef*>(&text[0]), &textLength,
                                           reinterpret_cast<const Bytef*>(packed.data()), packed.size());
    if (result != Z_OK)
        throw QorFileError("Compressed model could not be decompressed [" + name + "]");
    text.resize(textLength);
    size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
    return text;
}

} // namespace

void CGm3iModel::ReadFile(const std::string& fileName)
{
    std::string path = QorResolvePath(fileName);
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return;
    CFileCloser closer(file);
    int first = std::fgetc(file);
    if (first == '1') {
        std::string text = Decompress(file, fileName);
        closer.Close();
        ReadBuffer(text);
        return;
    }
    closer.Close();
    CQorParser parser(Gm3GroupKeywords, -1);
    if (!parser.OpenFile(path))
        return;
    ReadGroups(parser);
    parser.Close();
}

void CGm3iModel::ReadBuffer(std::string& text)
{
    CQorParser parser(Gm3GroupKeywords, -1);
    parser.OpenBuffer(text);
    ReadGroups(parser);
    parser.Close();
}

void CGm3iModel::ReadGroups(CQorParser& parser)
{
    while (parser.GetCurrentToken() != CQorScanner::EofSym) {
        std::unique_ptr<CGm3iGroup> group(new CGm3iGroup);
        group->Parse(parser);
        m_vGroups.push_back(std::move(group));
    }
    ComputeExtents();
}

void CGm3iModel::ComputeExtents()
{
    m_Extents.Initialize();
    for (const std::unique_ptr<CGm3iGroup>& group : m_vGroups) {
        group->ComputeExtents();
        m_Extents = m_Extents + group->m_Extents;
    }
}

int CGm3iModel::CountTriangles() const
{
    long long count = 0;
    for (const std::unique_ptr<CGm3iGroup>& group : m_vGroups)
        for (const CGm3iStrip& strip : group->m_vStrips)
            count += strip.CountTriangles();
    return count > INT32_MAX ? INT32_MAX : static_cast<int>(count);
}

void CGm3iModel::Draw(int mode, const CVec3& wireColour)
{
    for (const std::unique_ptr<CGm3iGroup>& group : m_vGroups)
        group->Draw(mode, wireColour);
    if (!m_vGroups.empty())
        m_vGroups.back()->DisableTextures(CGm3iGroup::QueryTextureUnits(), CGm3iGroup::HasMultitexture());
}
