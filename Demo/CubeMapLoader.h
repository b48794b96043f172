// Cube-map textures from six image files or six embedded DDS images, faces in
// the order -x, -y, -z, +x, +y, +z: the water's reflections and the night
// spotlight's pattern.
#ifndef QOR_CUBE_MAP_LOADER_H
#define QOR_CUBE_MAP_LOADER_H

#include <string>

class CQorImage;

class CCubeMapLoader {
public:
    CCubeMapLoader() = default;
    virtual ~CCubeMapLoader() = default;

    // The new texture's name (needs a current context). A face whose image
    // cannot be read is reported by the image library and left empty.
    unsigned LoadFiles(const std::string& negativeX, const std::string& negativeY, const std::string& negativeZ,
                       const std::string& positiveX, const std::string& positiveY, const std::string& positiveZ);
    unsigned LoadResources(int negativeX, int negativeY, int negativeZ, int positiveX, int positiveY,
                           int positiveZ);

private:
    unsigned Build(CQorImage* images);
};

#endif
