// Images the program carries as resources of type "IMAGES": PNG, JPEG and DDS
// bytes turned into OpenGL textures (or, for cube faces, into images).
#ifndef QOR_RESOURCE_IMAGES_H
#define QOR_RESOURCE_IMAGES_H

#include <string>

class CQorImage;

// Each returns the new texture's name, or 0 when the resource is missing
// (silently) or cannot be read (one line on the error stream). A current
// context is needed.
unsigned LoadResourceTexture(unsigned id);
unsigned LoadResourceJpegTexture(unsigned id);
unsigned LoadResourceDdsTexture(unsigned id);
// Six images read from DDS resources; a missing one stays empty. The caller
// frees the array with delete[].
CQorImage* LoadResourceDdsImages(const unsigned ids[6]);

// Writes the bytes to a new private file in the temporary folder whose name
// ends with the suffix; returns its path, empty on failure.
std::string QorWritePrivateTempFile(const unsigned char* bytes, size_t size, const std::string& suffix);

#endif
