// Texture atlas (see the header).
#include "QorMultipleTexture.h"

#include <GL/gl.h>

#include <cstring>
#include <memory>

#include "QorImage.h"

namespace {

// Process-wide filters set by SetMipmapFilter and shared by every atlas.
int s_nMagFilter = GL_LINEAR;
int s_nMinFilter = GL_LINEAR_MIPMAP_LINEAR;

// Frees the level buffers of every chain it holds, also on the way out of
// an exception.
struct SChains {
    std::vector<std::vector<SQorMipmap>> chains;
    ~SChains()
    {
        for (auto& chain : chains)
            for (auto& level : chain)
                delete[] level.m_pPixels;
    }
};

int32_t SmallestPowerOf2NotBelow(int64_t n)
{
    // Doubles from 1 until n is reached: 300 gives 512, 256 stays 256, and 0 or 1 give 1.
    int64_t p = 1;
    while (p < n)
        p <<= 1;
    return int32_t(p);
}

}  // namespace

CQorMultipleTexture::CQorMultipleTexture() : m_pData(new SQorMultipleTextureData) {}

CQorMultipleTexture::CQorMultipleTexture(const CQorMultipleTexture& other)
    : m_pData(new SQorMultipleTextureData(*other.m_pData))
{
}

CQorMultipleTexture& CQorMultipleTexture::operator=(const CQorMultipleTexture& other)
{
    if (this != &other)
        *m_pData = *other.m_pData;
    return *this;
}

CQorMultipleTexture::~CQorMultipleTexture() { delete m_pData; }

int CQorMultipleTexture::AddFile(std::string file)
{
    m_pData->m_vFiles.push_back(std::move(file));
    m_pData->m_bDirty = true;
    return int(m_pData->m_vFiles.size()) - 1;
}

void CQorMultipleTexture::Remove(int index)
{
    auto& files = m_pData->m_vFiles;
    // An index out of range clears every file instead. Either way the next Bind rebuilds.
    if (index >= 0 && size_t(index) < files.size())
        files.erase(files.begin() + index);
    else
        files.clear();
    m_pData->m_bDirty = true;
}

int CQorMultipleTexture::GetNumberTextures() const { return int(m_pData->m_vFiles.size()); }

std::vector<SQorTextureSetInfo> CQorMultipleTexture::Build(std::string saveName)
{
    SQorMultipleTextureData& d = *m_pData;
    // The old name is forgotten at once, so a build that fails part way never
    // leaves a deleted texture in use.
    if (d.m_nTexture != 0) {
        GLuint old = d.m_nTexture;
        glDeleteTextures(1, &old);
        d.m_nTexture = 0;
    }
    // With no files there is no texture and no placement, and the object counts as built.
    if (d.m_vFiles.empty()) {
        d.m_vPlacements.clear();
        d.m_bDirty = false;
        return {};
    }

    std::vector<std::unique_ptr<CQorImage>> images;
    // Every file is read before any pixel work. A file that fails throws out of Build, and the
    // images already read are freed by their unique_ptrs.
    for (const std::string& file : d.m_vFiles)
        images.push_back(std::make_unique<CQorImage>(file));

    SChains files;
    d.m_vPlacements.clear();
    int64_t totalWidth = 0, maxHeight = 0;
    for (auto& image : images) {
        // Each image is made a power of two before its chain is taken, so the halving at each
        // level below follows its levels.
        image->MakeImagePowerOf2();
        files.chains.push_back(image->GetMipmaps());
        SPlacement p;
        p.m_nWidth = int32_t(image->GetWidth());
        p.m_nHeight = int32_t(image->GetHeight());
        p.m_nDepth = int32_t(image->GetDepth());
        // Images sit side by side from column 0, aligned at the bottom. Widths 256 and 128 with
        // heights 64 and 128 give lefts 0 and 256, a total width of 384 and an atlas of 512 x 128.
        p.m_nLeft = int32_t(totalWidth);
        p.m_nRight = p.m_nLeft + p.m_nWidth;
        p.m_nCopyHeight = p.m_nHeight;
        d.m_vPlacements.push_back(p);
        totalWidth += p.m_nWidth;
        if (p.m_nHeight > maxHeight)
            maxHeight = p.m_nHeight;
    }
    int32_t atlasWidth = SmallestPowerOf2NotBelow(totalWidth), atlasHeight = SmallestPowerOf2NotBelow(maxHeight);

    CQorImage atlas(atlasWidth, atlasHeight, 4);
    // Pixels that no file covers are zero.
    std::memset(atlas.GetData(), 0, size_t(atlasWidth) * size_t(atlasHeight) * 4);
    SChains atlasChain;
    atlasChain.chains.push_back(atlas.GetMipmaps());
    std::vector<SQorMipmap>& levels = atlasChain.chains[0];

    for (size_t j = 0; j < levels.size(); ++j) {
        SQorMipmap& level = levels[j];
        for (size_t k = 0; k < d.m_vPlacements.size(); ++k) {
            const SPlacement& p = d.m_vPlacements[k];
            const std::vector<SQorMipmap>& chain = files.chains[k];
            if (chain.empty())
                continue;
            // A source with fewer levels than the atlas repeats its smallest level in the atlas's
            // smaller levels, clipped to its placement.
            const SQorMipmap& source = chain[j < chain.size() ? j : chain.size() - 1];
            int32_t depth = source.m_nDepth;
            for (int32_t r = 0; r < level.m_nHeight && r < p.m_nCopyHeight && r < source.m_nHeight; ++r) {
                for (int32_t c = p.m_nLeft; c < p.m_nRight && c < level.m_nWidth; ++c) {
                    int32_t x = c - p.m_nLeft;
                    if (x >= source.m_nWidth)
                        break;
                    const unsigned char* s = source.m_pPixels + (size_t(r) * source.m_nWidth + x) * depth;
                    unsigned char* t = level.m_pPixels + (size_t(r) * level.m_nWidth + c) * 4;
                    // Each source pixel becomes RGBA. Gray is copied to three channels, gray-alpha
                    // also keeps its alpha, RGB gets alpha 255, and any other depth leaves the
                    // zero from the clear.
                    switch (depth) {
                    case 1:
                        t[0] = t[1] = t[2] = s[0];
                        t[3] = 255;
                        break;
                    case 2:
                        t[0] = t[1] = t[2] = s[0];
                        t[3] = s[1];
                        break;
                    case 3:
                        std::memcpy(t, s, 3);
                        t[3] = 255;
                        break;
                    case 4:
                        std::memcpy(t, s, 4);
                        break;
                    default:
                        break;
                    }
                }
            }
        }
        // The placements are halved for the next level: left 256 and right 384 become 128 and 192.
        // The source level's own width stops the copy within each row.
        for (SPlacement& p : d.m_vPlacements) {
            p.m_nLeft /= 2;
            p.m_nRight /= 2;
            p.m_nCopyHeight /= 2;
        }
    }

    // SetMipmaps uploads the filled levels, and its result becomes the atlas texture name.
    d.m_nTexture = atlas.SetMipmaps(levels);
    if (!saveName.empty())
        atlas.SaveFile(saveName);

    std::vector<SQorTextureSetInfo> result;
    int32_t left = 0;
    // The placements are put back to their level-0 columns, which TexCoord reads.
    for (SPlacement& p : d.m_vPlacements) {
        result.push_back({p.m_nWidth, p.m_nHeight});
        p.m_nLeft = left;
        p.m_nRight = left + p.m_nWidth;
        p.m_nCopyHeight = p.m_nHeight;
        left += p.m_nWidth;
    }
    d.m_nAtlasWidth = atlasWidth;
    d.m_nAtlasHeight = atlasHeight;
    d.m_bDirty = false;
    return result;
}

void CQorMultipleTexture::Bind()
{
    if (m_pData->m_bDirty) {
        try {
            Build("");
        } catch (...) {
            // A failed rebuild leaves no texture and clears the dirty mark, so the next Bind does
            // not retry; nothing is bound then.
            m_pData->m_nTexture = 0;
            m_pData->m_bDirty = false;
        }
    }
    if (m_pData->m_nTexture != 0)
        glBindTexture(GL_TEXTURE_2D, m_pData->m_nTexture);
}

void CQorMultipleTexture::TexCoord(int index, float& s, float& t) const
{
    const SQorMultipleTextureData& d = *m_pData;
    // Without a texture, or for an index out of range, s and t are left unchanged.
    if (d.m_nTexture == 0 || index < 0 || size_t(index) >= d.m_vPlacements.size())
        return;
    const SPlacement& p = d.m_vPlacements[size_t(index)];
    float W = float(d.m_nAtlasWidth), H = float(d.m_nAtlasHeight);
    // s is mapped into the image's columns: left 256, width 128, atlas 512 and s 0.5 give (64 +
    // 256) / 512 = 0.625. The t expression reduces to height * t / H, since every image starts at
    // row 0.
    s = float(p.m_nWidth) * s / W + float(p.m_nLeft) / W;
    t = 1.0f - (H - float(p.m_nHeight) * t) / H;
}

void CQorMultipleTexture::Reset()
{
    m_pData->m_vFiles.clear();
    m_pData->m_vPlacements.clear();
    // Files and placements are cleared and the texture name is forgotten, while m_bDirty keeps its
    // value.
    m_pData->m_nAtlasWidth = 2;
    m_pData->m_nAtlasHeight = 2;
    m_pData->m_nTexture = 0;
}

unsigned int CQorMultipleTexture::GetTexture() const { return m_pData->m_nTexture; }

void CQorMultipleTexture::SetMipmapFilter(int mag, int min)
{
    s_nMagFilter = mag;
    s_nMinFilter = min;
}
