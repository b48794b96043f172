// Cube maps: six images uploaded as the faces of one texture in one format
// and size, mipmaps made by the driver.
#include "CubeMapLoader.h"

#include "ResourceImages.h"

#include <QorImage.h>
#include <QorImageOptFlags.h>
#include <QorOpenGLExtensions.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>

namespace {

const GLenum kFaces[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB,
                          GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB, GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB,
                          GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB, GL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB};

struct SFace {
    const unsigned char* m_pPixels = nullptr;
    GLenum m_nFormat = 0;
    GLint m_nWidth = 0;
    GLint m_nHeight = 0;
};

// The pixels of an image that was read, in a format the faces can share;
// none for an empty image.
SFace ReadFace(const CQorImage& image)
{
    SFace face;
    try {
        // Compressed images give their pixels first, then their format.
        const unsigned char* pixels = image.GetData();
        const GLenum format = image.GetFormat();
        if (pixels == nullptr || image.GetWidth() == 0 || image.GetHeight() == 0 || image.GetWidth() > 65536 ||
            image.GetHeight() > 65536)
            return face;
        if (format != GL_LUMINANCE && format != GL_LUMINANCE_ALPHA && format != GL_RGB && format != GL_RGBA)
            return face;
        face.m_pPixels = pixels;
        face.m_nFormat = format;
        face.m_nWidth = static_cast<GLint>(image.GetWidth());
        face.m_nHeight = static_cast<GLint>(image.GetHeight());
    } catch (const std::exception&) {
        // An image that was never read: the face stays empty.
    }
    return face;
}

} // namespace

unsigned CCubeMapLoader::LoadFiles(const std::string& negativeX, const std::string& negativeY,
                                   const std::string& negativeZ, const std::string& positiveX,
                                   const std::string& positiveY, const std::string& positiveZ)
{
    const std::string* names[6] = {&negativeX, &negativeY, &negativeZ, &positiveX, &positiveY, &positiveZ};
    CQorImage* images = new CQorImage[6];
    for (int k = 0; k < 6; ++k) {
        try {
            images[k].ReadFile(*names[k]);
        } catch (const std::exception& error) {
            std::cerr << *names[k] << ": " << error.what() << std::endl;
        }
    }
    return Build(images);
}

unsigned CCubeMapLoader::LoadResources(int negativeX, int negativeY, int negativeZ, int positiveX, int positiveY,
                                       int positiveZ)
{
    const unsigned ids[6] = {static_cast<unsigned>(negativeX), static_cast<unsigned>(negativeY),
                             static_cast<unsigned>(negativeZ), static_cast<unsigned>(positiveX),
                             static_cast<unsigned>(positiveY), static_cast<unsigned>(positiveZ)};
    return Build(LoadResourceDdsImages(ids));
}

unsigned CCubeMapLoader::Build(CQorImage* images)
{
    const std::unique_ptr<CQorImage[]> owned(images);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // A cube is complete only with six square faces of one size and one
    // internal format, so faces read from different kinds of file (an RGB
    // face beside an RGBA one) are all given the widest format and the
    // largest side.
    SFace faces[6];
    bool alpha = false;
    GLint side = 0;
    for (int k = 0; k < 6; ++k) {
        faces[k] = ReadFace(images[k]);
        if (faces[k].m_pPixels == nullptr)
            continue;
        alpha = alpha || faces[k].m_nFormat == GL_RGBA || faces[k].m_nFormat == GL_LUMINANCE_ALPHA;
        side = std::max({side, faces[k].m_nWidth, faces[k].m_nHeight});
    }
    GLint largest = 0;
    glGetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE_ARB, &largest);
    if (largest > 0)
        side = std::min(side, largest);
    const GLint internalFormat = alpha ? GL_RGBA : GL_RGB;
    int uploaded = 0;
    for (int k = 0; k < 6; ++k) {
        const unsigned char* pixels = faces[k].m_pPixels;
        if (pixels == nullptr)
            continue;
        std::unique_ptr<CQorImage> sized;
        if (faces[k].m_nWidth != side || faces[k].m_nHeight != side) {
            try {
                sized.reset(images[k].CreateSizedImage(side, side, IOF_RESAMPLE_BILINEAR));
                pixels = sized->GetData();
            } catch (const std::exception& error) {
                std::cerr << "cube map face " << k << ": " << error.what() << std::endl;
                continue;
            }
        }
        glTexImage2D(kFaces[k], 0, internalFormat, side, side, 0, faces[k].m_nFormat, GL_UNSIGNED_BYTE, pixels);
        ++uploaded;
    }
    // The driver makes the smaller levels once the cube is whole: generating
    // them face by face as each arrives, with the cube still incomplete,
    // brings the software renderer down.
    typedef void (*GenerateMipmap)(GLenum);
    static const GenerateMipmap s_pGenerate = reinterpret_cast<GenerateMipmap>(QorUGetProcAddress("glGenerateMipmap"));
    if (uploaded == 6 && s_pGenerate != nullptr)
        s_pGenerate(GL_TEXTURE_CUBE_MAP_ARB);
    return texture;
}
