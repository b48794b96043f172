// Reading a Gm3 file in either form, and drawing and measuring the model.
#include "Gm3iModel.h"

#include "Gm3Keywords.h"
#include "QorParser.h"
#include "QorWin32.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <libdeflate.h>
#include <memory>
#include <new>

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

struct SDecompressorFree {
    void operator()(libdeflate_decompressor* decompressor) const { libdeflate_free_decompressor(decompressor); }
};

// The bytes from the current position to the end of the file, read at once
// when the file tells its size (it is still read to its end if it grew).
std::string ReadRest(FILE* file, const std::string& name)
{
    std::string packed;
    const long here = std::ftell(file);
    if (here >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
        const long end = std::ftell(file);
        if (std::fseek(file, here, SEEK_SET) != 0)
            throw QorFileError("Compressed model could not be read [" + name + "]", true);
        if (end > here)
            packed.resize(std::min(static_cast<size_t>(end - here), CGm3iModel::MaxCompressedText + 1));
    }
    size_t used = std::fread(&packed[0], 1, packed.size(), file);
    if (used == packed.size()) {
        char chunk[65536];
        size_t got;
        while (packed.size() <= CGm3iModel::MaxCompressedText && (got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
            packed.append(chunk, got);
            used = packed.size();
        }
    }
    if (std::ferror(file))
        throw QorFileError("Compressed model could not be read [" + name + "]", true);
    packed.resize(used);
    if (packed.size() > CGm3iModel::MaxCompressedText)
        throw QorFileError("Compressed model is too large [" + name + "]");
    return packed;
}

// The stored length bounds the text: a stream that would inflate to more
// fails, one that ends sooner gives the shorter text, which then ends at its
// first NUL.
void Decompress(FILE* file, const std::string& name, std::string& text)
{
    unsigned char header[4];
    if (std::fread(header, 1, sizeof(header), file) != sizeof(header))
        throw QorFileError("Compressed model header is too short [" + name + "]");
    uint32_t length = static_cast<uint32_t>(header[0]) | (static_cast<uint32_t>(header[1]) << 8) |
                      (static_cast<uint32_t>(header[2]) << 16) | (static_cast<uint32_t>(header[3]) << 24);
    const std::string packed = ReadRest(file, name);
    if (length > CGm3iModel::MaxCompressedText || length > packed.size() * kMaxDeflateRatio + 64)
        throw QorFileError("Compressed model announces an impossible length [" + name + "]");
    text.resize(length);
    if (!text.empty()) {
        std::unique_ptr<libdeflate_decompressor, SDecompressorFree> decompressor(libdeflate_alloc_decompressor());
        if (!decompressor)
            throw std::bad_alloc();
        size_t textLength = 0;
        const libdeflate_result result = libdeflate_zlib_decompress(
            decompressor.get(), packed.data(), packed.size(), &text[0], text.size(), &textLength);
        if (result != LIBDEFLATE_SUCCESS)
            throw QorFileError("Compressed model could not be decompressed [" + name + "]");
        text.resize(textLength);
    }
    size_t nul = text.find('\0');
    if (nul != std::string::npos)
        text.resize(nul);
}

// The text buffer of this thread's last compressed model. The next one
// inflates into it, so its pages are reused rather than faulted in anew.
std::string& SpareText()
{
    static thread_local std::string spare;
    return spare;
}

// The buffer of a larger model is given back rather than kept.
const size_t kMaxSpareText = size_t(16) << 20;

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
        // Taken from the spare slot for the read, so a nested read would
        // find the slot empty rather than share the buffer.
        std::string text;
        text.swap(SpareText());
        Decompress(file, fileName, text);
        closer.Close();
        ReadBuffer(text);
        if (text.capacity() <= kMaxSpareText) {
            text.clear();
            text.swap(SpareText());
        }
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
