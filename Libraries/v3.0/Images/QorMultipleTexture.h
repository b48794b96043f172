// Texture atlas: packs several image files side by side along x, from the
// bottom edge, into one power-of-two texture whose every mipmap level is
// assembled from the files' own levels; maps each file's texture
// coordinates into the packed texture.
#ifndef QOR_MULTIPLE_TEXTURE_H
#define QOR_MULTIPLE_TEXTURE_H

#include <cstdint>
#include <string>
#include <vector>

// Size of one packed file's image after power-of-two scaling.
struct SQorTextureSetInfo {
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
};

class CQorMultipleTexture {
public:
    CQorMultipleTexture();
    CQorMultipleTexture(const CQorMultipleTexture& other);
    CQorMultipleTexture& operator=(const CQorMultipleTexture& other);
    // The OpenGL texture is left to its owner.
    ~CQorMultipleTexture();

    int AddFile(std::string file);
    // An index out of range removes every name.
    void Remove(int index);
    int GetNumberTextures() const;
    // Packs the files into a new texture (deleting the previous one); a
    // non-empty save name also saves the packed image. A file that cannot
    // be read ends the build with the read's exception and no texture.
    std::vector<SQorTextureSetInfo> Build(std::string saveName);
    // Builds when the file list changed (an exception leaves no texture),
    // then binds the texture to GL_TEXTURE_2D when there is one.
    void Bind();
    void TexCoord(int index, float& s, float& t) const;
    void Reset();
    unsigned int GetTexture() const;
    static void SetMipmapFilter(int mag, int min);

private:
    struct SPlacement {
        int32_t m_nLeft = 0;
        int32_t m_nRight = 0;
        int32_t m_nCopyHeight = 0;
        int32_t m_nWidth = 0;
        int32_t m_nHeight = 0;
        int32_t m_nDepth = 0;
    };
    struct SQorMultipleTextureData {
        std::vector<std::string> m_vFiles;
        std::vector<SPlacement> m_vPlacements;
        int32_t m_nAtlasWidth = 2;
        int32_t m_nAtlasHeight = 2;
        uint32_t m_nTexture = 0;
        bool m_bDirty = true;
    };
    SQorMultipleTextureData* m_pData;
};

#endif
