// Cube maps: six images uploaded as the faces of one texture, mipmaps made
// by the driver.
#include "CubeMapLoader.h"

#include "ResourceImages.h"

#include <QorImage.h>
#include <QorOpenGLExtensions.h>

#include <exception>
#include <iostream>

namespace {

const GLenum kFaces[6] = {GL_TEXTURE_CUBE_MAP_NEGATIVE_X_ARB, GL_TEXTURE_CUBE_MAP_NEGATIVE_Y_ARB,
                          GL_TEXTURE_CUBE_MAP_NEGATIVE_Z_ARB, GL_TEXTURE_CUBE_MAP_POSITIVE_X_ARB,
                          GL_TEXTURE_CUBE_MAP_POSITIVE_Y_ARB, GL_TEXTURE_CUBE_MAP_POSITIVE_Z_ARB};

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
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_CUBE_MAP_ARB, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_CUBE_MAP_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    int faces = 0;
    GLsizei size = 0;
    for (int k = 0; k < 6; ++k) {
        try {
            // Compressed images give their pixels first, then their format.
            const unsigned char* pixels = images[k].GetData();
            if (pixels == nullptr || images[k].GetWidth() == 0 || images[k].GetHeight() == 0)
                continue;
            const GLenum format = images[k].GetFormat();
            const GLsizei width = static_cast<GLsizei>(images[k].GetWidth());
            glTexImage2D(kFaces[k], 0, static_cast<GLint>(format), width, static_cast<GLsizei>(images[k].GetHeight()),
                         0, format, GL_UNSIGNED_BYTE, pixels);
            if (faces == 0 || width == size)
                ++faces;
            size = width;
        } catch (const std::exception&) {
            // An image that was never read: the face stays empty.
        }
    }
    // The driver makes the smaller levels once the cube is whole: generating
    // them face by face as each arrives, with the cube still incomplete,
    // brings the software renderer down.
    typedef void (*GenerateMipmap)(GLenum);
    static const GenerateMipmap s_pGenerate = reinterpret_cast<GenerateMipmap>(QorUGetProcAddress("glGenerateMipmap"));
    if (faces == 6 && s_pGenerate != nullptr)
        s_pGenerate(GL_TEXTURE_CUBE_MAP_ARB);
    delete[] images;
    return texture;
}
