// The image value class: a handle over one codec object holding a picture,
// with the option flags that decide how it becomes an OpenGL texture.
// Copies share the picture, flags and draw scales.
#ifndef QOR_IMAGE_H
#define QOR_IMAGE_H

#include <cstdint>
#include <string>
#include <vector>

#include "QorImageOptFlags.h"
#include "QorMipmap.h"

class CVec;
class CQorBaseImage;
struct SQorImageData;

class CQorImage {
public:
    enum EPosition { EP_LEFT = 0, EP_RIGHT = 1, EP_CENTER = 2, EP_TOP = 3, EP_BOTTOM = 4 };

    CQorImage();
    // Reads the file as ReadFile does; its exceptions leave the constructor.
    explicit CQorImage(std::string file);
    // An in-memory picture of width x height x depth bytes, contents undefined.
    CQorImage(int width, int height, int depth);
    // Adopts pixels, which must be allocated with new[]: the image frees them
    // with delete[] when it is destroyed or holds another picture.
    CQorImage(int width, int height, int depth, unsigned char* pixels);
    CQorImage(const CQorImage& other);
    CQorImage& operator=(const CQorImage& other);
    virtual ~CQorImage();

    // Reading and saving by file name; the format follows the name's ending.
    void ReadFile(std::string file);
    void SaveFile(std::string file);
    void ReadBuffer(unsigned char* buffer);
    void ReadPNGBuffer(const unsigned char* bytes, unsigned long length);

    // 0 when the image is empty.
    unsigned MakeTexture(int magFilter, int minFilter);
    // The buffers of the records are new[] and belong to the caller.
    std::vector<SQorMipmap> GetMipmaps();
    unsigned SetMipmaps(std::vector<SQorMipmap> records);
    void MakeImagePowerOf2();
    // A new image (owned by the caller) resampled from this one.
    CQorImage* CreateSizedImage(int width, int height, uint32_t flags);

    void ConvertRGBtoRGBA(unsigned char r, unsigned char g, unsigned char b, int tolerance);
    void GetColor(float u, float v, CVec* out);
    void DrawPixels(float x, float y, EPosition horizontal, EPosition vertical);
    void DrawPixels(bool unused);
    void SetScale(float scale);
    void SetScale(float x, float y);
    void SaveImageToCodeBuffer(std::string file);

    // These throw QorSystemError "No Image Loaded" when the image is empty.
    const unsigned& GetWidth() const;
    const unsigned& GetHeight() const;
    const unsigned& GetDepth() const;
    const std::string& GetFilename() const;
    unsigned char* GetData() const;
    unsigned GetFormat() const;
    float GetUnCompressedImageSize() const;
    float GetCompressedImageSize() const;
    float GetTextureSize() const;

    static std::string GetOpenFileFormatString();
    static std::string GetSaveFileFormatString();

    static void SetDefaultImageOptFlags(uint32_t flags);
    static void ModifyDefaultImageOptFlags(uint32_t set, uint32_t clear);
    static uint32_t GetDefaultImageOptFlags();
    // Groups in which flags has no bit come from the default.
    void SetImageOptFlags(uint32_t flags);
    void ModifyImageOptFlags(uint32_t set, uint32_t clear);
    uint32_t GetImageOptFlags() const;

private:
    CQorBaseImage* LoadedCodec() const;
    void Release();

    SQorImageData* m_pImageData;
};

// Asks the user for an image file; null when cancelled or unreadable.
CQorImage* QorLoadImageFile();
// out must have room for four images, which then belong to the caller.
bool MakeBumpMaps(std::string baseFile, std::string heightFile, CQorImage** out);

#endif
