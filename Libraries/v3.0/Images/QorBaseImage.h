// Base of every image codec: holds the decoded pixels (rows bottom first,
// channels interleaved, 1 to 4 bytes a pixel) and makes OpenGL textures,
// power-of-two copies and mipmap chains from them.
#ifndef QOR_BASE_IMAGE_H
#define QOR_BASE_IMAGE_H

#include <GL/gl.h>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ImageFileBytes.h"
#include "QorImageOptFlags.h"
#include "QorLowColorDisplay.h"
#include "QorMipmap.h"

// The driver's GL_MAX_TEXTURE_SIZE, -1 until first needed. Tests may assign it.
extern int QorMaxTextureSize;

// Pixel buffers larger than this are refused before any allocation.
const size_t QorMaxPixelBufferBytes = size_t(1) << 30;

// width x height x depth in size_t; false when a value is negative or the
// product is above QorMaxPixelBufferBytes.
bool QorPixelBufferBytes(int64_t width, int64_t height, int64_t depth, size_t& bytes);

// Exchange bytes 0 and 2 of every pixel of 3 or 4 bytes (BGR and RGB).
void SwapRedBlue3(int width, int height, unsigned char* pixels);
void SwapRedBlue4(int width, int height, unsigned char* pixels);

class CQorBaseImage {
public:
    CQorBaseImage() = default;
    CQorBaseImage(const CQorBaseImage&) = delete;
    virtual ~CQorBaseImage();

    virtual unsigned char* GetData(int level);
    virtual uint32_t GetGLFormat();
    // Frees the held buffer and adopts pixels, which must come from new[];
    // the cached pixel format is cleared with the old pixels.
    virtual void SetData(int width, int height, int depth, unsigned char* pixels);
    virtual bool Read(std::string file) = 0;
    virtual bool Save(std::string file) = 0;
    virtual GLuint MakeTexture(uint32_t flags, int magFilter, int minFilter);
    virtual std::string GetDescription() = 0;
    virtual std::string GetErrorText();
    virtual void ScaleToPowerOf2(uint32_t flags);
    virtual void ConvertRGBtoRGBA(unsigned char r, unsigned char g, unsigned char b, int tolerance);
    virtual bool IsPaletted();
    virtual unsigned char* GetPalette(); // 256 RGB triples

    const uint32_t& GetWidth() const { return m_nWidth; }
    const uint32_t& GetHeight() const { return m_nHeight; }
    const uint32_t& GetDepth() const { return m_nDepth; }
    const std::string& GetFilename() const { return m_sFilename; }
    void SetErrorText(std::string text) { m_sErrorText = std::move(text); }
    void SetGLFormat(uint32_t format) { m_nGLFormat = format; }
    void FreeData();
    // Sets the four fields without freeing the held buffer (borrowed pixels).
    void AttachData(unsigned char* pixels, int width, int height, int depth);
    float GetUnCompressedImageSize() const { return m_fUnCompressedSize; }
    float GetCompressedImageSize() const { return m_fCompressedSize; }
    float GetTextureSize() const { return m_fCompressedSize > 0.0f ? m_fCompressedSize : m_fUnCompressedSize; }

    // Borrows: copies the pixel pointer (not the pixels) and every field but
    // the file name.
    CQorBaseImage& operator=(const CQorBaseImage& source);

    // Resamples the pixels into destination (w x h x depth bytes) with the
    // filter the flags choose.
    void ResampleInto(uint32_t flags, int w, int h, unsigned char* destination);

    // The whole chain down to 1 x 1; the image is left power-of-two sized.
    // Every record's buffer is new[] and belongs to the caller.
    std::vector<SQorMipmap> GetMipmaps(uint32_t flags);
    // Uploads caller-made levels; records keep their buffers.
    GLuint SetMipmaps(std::vector<SQorMipmap> records, uint32_t flags);

    // A new[] buffer: width, height, depth as 32-bit little-endian, then the
    // pixels; returns its length.
    int SaveToBuffer(unsigned char** out);

    // Internal format of a texture made in one step; 0 for a depth outside 1..4.
    static GLenum ChooseInternalFormat(int depth, bool compress, bool low, bool reduced, bool sixteen);
    // Internal format of levels uploaded from mipmap records.
    static GLenum ChooseMipmapInternalFormat(int depth, bool compress, bool low, bool reduced, bool sixteen);
    // The power-of-two sides for the flags and the driver's limit (<= 0: none).
    static void ChoosePowerOf2Sides(uint32_t flags, int maxTextureSize, uint32_t& width, uint32_t& height);
    // Cubic B-spline weight.
    static float BSplineWeight(float x);

protected:
    // What the option flags ask of an upload; compression only where the
    // driver offers S3TC.
    struct STextureChoice {
        bool compress;
        bool low;
        bool reduced;
        bool sixteen;
    };
    static STextureChoice ChooseTextureOptions(uint32_t flags);
    // GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB or GL_RGBA; 0 for another depth.
    static GLenum PixelFormatOfDepth(uint32_t depth);

    // Gives the image back its own pixels and sides on leaving a scope in
    // which levels were attached one after another (also when it throws).
    struct SRestoreOwnPixels {
        CQorBaseImage* image;
        unsigned char* pixels;
        int width, height, depth;
        ~SRestoreOwnPixels() { image->AttachData(pixels, width, height, depth); }
    };

    void BuildMipmaps(uint32_t flags, GLenum internalFormat, GLenum pixelFormat);
    // Memory figures of level 0 of the bound texture: the size as if
    // uncompressed times uncompressedChain; the driver's compressed size times
    // compressedChain when compressed holds and the level is compressed,
    // otherwise 0.
    void UpdateMemoryFigures(bool compressed, double uncompressedChain, double compressedChain);

    // The start of a codec's file read: frees the pixels, keeps the name and
    // reads the whole file; a file that cannot be read sets the status
    // "Could not open file [name]".
    bool BeginFileRead(const std::string& file, QorFileBytes& bytes);
    // Takes a copy of a decoded picture as the pixels.
    void TakeDecoded(const SQorDecodedImage& image);

    unsigned char* m_pData = nullptr;
    uint32_t m_nWidth = 0;
    uint32_t m_nHeight = 0;
    uint32_t m_nDepth = 0;
    float m_fUnCompressedSize = 0.0f;
    float m_fCompressedSize = 0.0f;
    std::string m_sFilename;
    std::string m_sErrorText = "No error";
    uint32_t m_nGLFormat = 0;
    GLuint m_nTextureName = 0;

private:
    unsigned char* ScaleBicubic(int w, int h, unsigned char* destination);
    unsigned char* ScaleBilinear(int w, int h, unsigned char* destination);
    unsigned char* ScaleBox(int w, int h, unsigned char* destination);
    unsigned char* ScaleNearest(int w, int h, unsigned char* destination);
    unsigned char* AllocateDestination(int w, int h, unsigned char* destination) const;
    void ScaleWithGLU(int w, int h, unsigned char* destination);
};

#endif
