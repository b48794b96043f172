// The image value class: shared record, option flags, forwarding to the codec,
// and the operations that act on a loaded picture through its handle.
#include "QorImage.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <cstdio>

#include "QorBaseImage.h"
#include "QorGlobals_v3.0.h"
#include "QorImageData.h"
#include "QorMipLevelClamps.h"
#include "QorVector.h"
#include "QorWin32.h"
#include "SGIImage.h"

namespace {

// One default word per process, shared by every user of the library.
uint32_t s_nDefaultOptFlags = IOF_MIPMAPS | IOF_MIPMAP_EXTENSION | IOF_SCALE_DOWN | IOF_RESAMPLE_BOX;

// Every new record starts with one handle and the process-wide default flags as they are at this
// moment; later changes to the default do not reach it. Its draw scales stay at the record's zero
// defaults until SetScale.
SQorImageData* NewImageData()
{
    SQorImageData* data = new SQorImageData;
    data->m_nOptFlags = s_nDefaultOptFlags;
    return data;
}

// A plain in-memory codec adopting pixels from new[].
CQorBaseImage* MakeMemoryCodec(int width, int height, int depth, unsigned char* pixels)
{
    CSGIImage* codec = new CSGIImage;
    codec->SetData(width, height, depth, pixels);
    return codec;
}

// Returns the byte count QorPixelBufferBytes computes for the three sides, and throws
// QorSystemError instead when it refuses them.
size_t CheckedPixelBytes(int width, int height, int depth)
{
    size_t bytes = 0;
    if (!QorPixelBufferBytes(width, height, depth, bytes))
        throw QorSystemError(FormatString("image size of [%d x %d x %d] is out of range", width, height, depth));
    return bytes;
}

// Draws at the current raster position. The pixels are fetched before the
// format is read: a codec that makes them on demand (compressed files) only
// then has a pixel format glDrawPixels accepts.
void DrawCodecPixels(CQorBaseImage* codec)
{
    const unsigned char* pixels = codec->GetData(0);
    // Rows are read tightly packed. With the default alignment of 4, a width of 5 at 3 bytes per
    // pixel (15-byte rows) would be read with padding the buffer does not have.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDrawPixels(GLsizei(codec->GetWidth()), GLsizei(codec->GetHeight()), codec->GetGLFormat(), GL_UNSIGNED_BYTE,
                 pixels);
}

} // namespace

void QorDiscardCodec(SQorImageData& data)
{
    // Nulling the pointer lets ReadFile and Release call this again on the same record without a
    // second delete.
    delete data.m_pCodec;
    data.m_pCodec = nullptr;
}

CQorImage::CQorImage() : m_pImageData(NewImageData()) {}

CQorImage::CQorImage(std::string file) : m_pImageData(NewImageData())
{
    // If ReadFile throws, the fresh record is released here, since a constructor that throws never
    // runs the destructor.
    try {
        ReadFile(std::move(file));
    } catch (...) {
        Release();
        throw;
    }
}

CQorImage::CQorImage(int width, int height, int depth) : m_pImageData(nullptr)
{
    // The size is checked before the record is made, so a refused size throws with nothing
    // allocated.
    size_t bytes = CheckedPixelBytes(width, height, depth);
    m_pImageData = NewImageData();
    m_pImageData->m_pCodec = MakeMemoryCodec(width, height, depth, new unsigned char[bytes]);
}

CQorImage::CQorImage(int width, int height, int depth, unsigned char* pixels) : m_pImageData(nullptr)
{
    size_t bytes = 0;
    if (!QorPixelBufferBytes(width, height, depth, bytes)) {
        // The buffer was handed over, so it is freed even when refused.
        delete[] pixels;
        throw QorSystemError(FormatString("image size of [%d x %d x %d] is out of range", width, height, depth));
    }
    // Checked before the record exists. A null buffer is accepted only for a zero-byte picture.
    if (!pixels && bytes > 0)
        throw QorSystemError(FormatString("no pixels given for an image of [%d x %d x %d]", width, height, depth));
    m_pImageData = NewImageData();
    m_pImageData->m_pCodec = MakeMemoryCodec(width, height, depth, pixels);
}

CQorImage::CQorImage(const CQorImage& other) : m_pImageData(other.m_pImageData)
{
    // The copy shares the record, so the picture, flags and scales stay common to both handles.
    ++m_pImageData->m_nHandles;
}

CQorImage& CQorImage::operator=(const CQorImage& other)
{
    // Assigning a handle that already shares the record changes nothing. Otherwise the old record
    // loses a handle and is freed if this was the last one.
    if (m_pImageData != other.m_pImageData) {
        ++other.m_pImageData->m_nHandles;
        Release();
        m_pImageData = other.m_pImageData;
    }
    return *this;
}

CQorImage::~CQorImage()
{
    Release();
}

void CQorImage::Release()
{
    // The record and its codec are freed only with the last handle. The pointer is nulled in
    // either case, so a second Release does nothing.
    if (m_pImageData && --m_pImageData->m_nHandles == 0) {
        QorDiscardCodec(*m_pImageData);
        delete m_pImageData;
    }
    m_pImageData = nullptr;
}

CQorBaseImage* CQorImage::LoadedCodec() const
{
    // Every operation that needs pixels goes through this guard, so on an empty image they throw
    // QorSystemError here.
    if (!m_pImageData->m_pCodec)
        throw QorSystemError("No Image Loaded");
    return m_pImageData->m_pCodec;
}

// Option flags.

void CQorImage::SetDefaultImageOptFlags(uint32_t flags)
{
    s_nDefaultOptFlags = flags;
}

void CQorImage::ModifyDefaultImageOptFlags(uint32_t set, uint32_t clear)
{
    // Clear is applied before set, so a bit in both ends up set: default 0110, set 0001 and clear
    // 0011 give 0101.
    s_nDefaultOptFlags = (s_nDefaultOptFlags & ~clear) | set;
}

uint32_t CQorImage::GetDefaultImageOptFlags()
{
    return s_nDefaultOptFlags;
}

void CQorImage::SetImageOptFlags(uint32_t flags)
{
    const uint32_t groups[] = {IOF_GROUP_MIPMAPS, IOF_GROUP_COMPRESSION, IOF_GROUP_MAX_SIZE,
                               IOF_GROUP_SCALING, IOF_GROUP_RESAMPLING,  IOF_GROUP_COLOR_DEPTH};
    uint32_t result = flags;
    // Each group with no bit in flags gets the default's bits for that group. Groups that flags
    // touches come from flags alone, and bits outside the six groups pass through unchanged.
    for (uint32_t group : groups)
        if ((flags & group) == 0)
            result |= s_nDefaultOptFlags & group;
    m_pImageData->m_nOptFlags = result;
}

void CQorImage::ModifyImageOptFlags(uint32_t set, uint32_t clear)
{
    m_pImageData->m_nOptFlags = (m_pImageData->m_nOptFlags & ~clear) | set;
}

uint32_t CQorImage::GetImageOptFlags() const
{
    return m_pImageData->m_nOptFlags;
}

// Textures and resampling.

unsigned CQorImage::MakeTexture(int magFilter, int minFilter)
{
    CQorBaseImage* codec = m_pImageData->m_pCodec;
    // Unlike the accessors, an empty image returns 0 here instead of throwing.
    if (!codec)
        return 0;
    const uint32_t flags = m_pImageData->m_nOptFlags;
    GLuint name = codec->MakeTexture(flags, magFilter, minFilter);
    // The clamps act on whatever is bound to GL_TEXTURE_2D, so the new texture is bound first; it
    // stays bound on return.
    glBindTexture(GL_TEXTURE_2D, name);
    // Only the largest size flag set counts, tested from 1024 down. With none set, every level is
    // kept.
    if (flags & IOF_MAX_SIZE_1024)
        ConstrainDimensions1024();
    else if (flags & IOF_MAX_SIZE_512)
        ConstrainDimensions512();
    else if (flags & IOF_MAX_SIZE_256)
        ConstrainDimensions256();
    else if (flags & IOF_MAX_SIZE_128)
        ConstrainDimensions128();
    return name;
}

std::vector<SQorMipmap> CQorImage::GetMipmaps()
{
    return LoadedCodec()->GetMipmaps(m_pImageData->m_nOptFlags);
}

unsigned CQorImage::SetMipmaps(std::vector<SQorMipmap> records)
{
    return LoadedCodec()->SetMipmaps(std::move(records), m_pImageData->m_nOptFlags);
}

void CQorImage::MakeImagePowerOf2()
{
    LoadedCodec()->ScaleToPowerOf2(m_pImageData->m_nOptFlags);
}

CQorImage* CQorImage::CreateSizedImage(int width, int height, uint32_t flags)
{
    CQorBaseImage* codec = LoadedCodec();
    // The target has this image's depth and its own fresh buffer, which ResampleInto fills at the
    // requested size.
    CQorImage* sized = new CQorImage(width, height, int(codec->GetDepth()));
    try {
        CQorBaseImage* target = sized->m_pImageData->m_pCodec;
        codec->ResampleInto(flags, width, height, target->GetData(0));
        // The pixel format is copied because the memory codec was given only the sides and depth.
        target->SetGLFormat(codec->GetGLFormat());
    } catch (...) {
        // Deleting the new image releases its record and its buffer before the exception goes on.
        delete sized;
        throw;
    }
    return sized;
}

// Utilities.

void CQorImage::ConvertRGBtoRGBA(unsigned char r, unsigned char g, unsigned char b, int tolerance)
{
    LoadedCodec()->ConvertRGBtoRGBA(r, g, b, tolerance);
}

void CQorImage::GetColor(float u, float v, CVec* out)
{
    CQorBaseImage* codec = LoadedCodec();
    const unsigned char* pixels = codec->GetData(0);
    const uint32_t width = codec->GetWidth(), height = codec->GetHeight(), depth = codec->GetDepth();
    // An empty buffer, a zero side or a null out leaves out unchanged.
    if (!pixels || width == 0 || height == 0 || !out)
        return;
    // u and v are clamped to 0..1 and then rounded to the nearest pixel: width 5 and u 0.6 give
    // column int(4 * 0.6 + 0.5) = 2.
    u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    size_t column = size_t(float(width - 1) * u + 0.5f);
    size_t row = size_t(float(height - 1) * v + 0.5f);
    // Rows are width * depth bytes with no padding, with row 0 at v = 0.
    const unsigned char* p = pixels + (row * width + column) * depth;
    // At most four channels are written, each byte scaled to 0..1 by 1/255. Components of out
    // beyond the depth keep their old values.
    for (uint32_t k = 0; k < depth && k < 4; ++k)
        (*out)[int(k)] = 0.003921569f * p[k];
}

void CQorImage::DrawPixels(float x, float y, EPosition horizontal, EPosition vertical)
{
    CQorBaseImage* codec = LoadedCodec();
    GLdouble projection[16], modelview[16];
    GLint viewport[4];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetIntegerv(GL_VIEWPORT, viewport);
    GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
    // The point (x, y, 0) is taken through the current matrices to window coordinates.
    gluProject(x, y, 0.0, modelview, projection, viewport, &wx, &wy, &wz);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    // The projection is replaced by a pixel-unit one over the viewport, so glRasterPos2i lands on
    // window pixels. It is popped after drawing.
    glLoadIdentity();
    gluOrtho2D(0.0, viewport[2], 0.0, viewport[3]);

    const float width = float(codec->GetWidth()), height = float(codec->GetHeight());
    const float xScale = m_pImageData->m_fXScale, yScale = m_pImageData->m_fYScale;
    int rasterX, rasterY;
    // The anchor picks which edge of the scaled picture lies at the projected point. With width
    // 100, scale 1 and wx 300.7, EP_LEFT gives 300, EP_RIGHT 200 and any other value 250. Window y
    // grows upward, so EP_TOP moves the picture down by its scaled height. The scales only move
    // the anchor; the pixels are drawn at their own size.
    if (horizontal == EP_LEFT)
        rasterX = int(wx);
    else if (horizontal == EP_RIGHT)
        rasterX = int(float(int(wx)) - width * xScale);
    else
        rasterX = int(float(int(wx)) - width * xScale * 0.5f);
    if (vertical == EP_TOP)
        rasterY = int(float(int(wy)) - height * yScale);
    else if (vertical == EP_BOTTOM)
        rasterY = int(wy);
    else
        rasterY = int(float(int(wy)) - height * yScale * 0.5f);

    glRasterPos2i(rasterX, rasterY);
    DrawCodecPixels(codec);
    glPopMatrix();
}

void CQorImage::DrawPixels(bool)
{
    // The argument is ignored, and the picture is drawn at the current raster position.
    DrawCodecPixels(LoadedCodec());
}

void CQorImage::SetScale(float scale)
{
    SetScale(scale, scale);
}

void CQorImage::SetScale(float x, float y)
{
    // These scales feed only the anchor offsets in DrawPixels.
    m_pImageData->m_fXScale = x;
    m_pImageData->m_fYScale = y;
}

void CQorImage::SaveImageToCodeBuffer(std::string file)
{
    CQorBaseImage* codec = m_pImageData->m_pCodec;
    if (!codec)
        return;
    unsigned char* buffer = nullptr;
    // SaveToBuffer fills buffer and returns its length.
    int length = codec->SaveToBuffer(&buffer);
    std::fprintf(stderr, "Buffer size = %d\n", length);
    // Buffers of 12 bytes or less write no file, but they are still freed below.
    if (length > 12) {
        FILE* out = std::fopen(QorResolvePath(file).c_str(), "w");
        if (out) {
            // The output is a C array of decimal byte values ended by an extra 0 element.
            std::fputs("unsigned char pBuffer[ ] = \n{\n\t", out);
            for (int i = 0; i < length; ++i) {
                std::fprintf(out, "%d, ", buffer[i]);
                if (i % 10 == 0)
                    std::fputs("\n\t", out);
            }
            std::fputs("0\n};\n", out);
            std::fclose(out);
        }
    }
    delete[] buffer;
}

// Accessors.

const unsigned& CQorImage::GetWidth() const
{
    // The returned references point into the codec and stay valid only while it lives, that is
    // until ReadFile or the release of the last handle.
    return LoadedCodec()->GetWidth();
}

const unsigned& CQorImage::GetHeight() const
{
    return LoadedCodec()->GetHeight();
}

const unsigned& CQorImage::GetDepth() const
{
    return LoadedCodec()->GetDepth();
}

const std::string& CQorImage::GetFilename() const
{
    return LoadedCodec()->GetFilename();
}

unsigned char* CQorImage::GetData() const
{
    return LoadedCodec()->GetData(0);
}

unsigned CQorImage::GetFormat() const
{
    return LoadedCodec()->GetGLFormat();
}

float CQorImage::GetUnCompressedImageSize() const
{
    return LoadedCodec()->GetUnCompressedImageSize();
}

float CQorImage::GetCompressedImageSize() const
{
    return LoadedCodec()->GetCompressedImageSize();
}

float CQorImage::GetTextureSize() const
{
    return LoadedCodec()->GetTextureSize();
}
