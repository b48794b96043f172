// Cube maps from six files or six resources. Not written yet: texture 0.
#ifndef QOR_CUBE_MAP_LOADER_H
#define QOR_CUBE_MAP_LOADER_H

#include <string>

class CCubeMapLoader {
public:
    unsigned LoadFiles(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&) { return 0; }
    unsigned LoadResources(int, int, int, int, int, int) { return 0; }
};

#endif
