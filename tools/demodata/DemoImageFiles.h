// Image files of the data set: PNG through libpng, JPEG and Targa through the
// project's codecs, DDS as DXT blocks from libsquish under a header of ours.
#ifndef QOR_DEMO_IMAGE_FILES_H
#define QOR_DEMO_IMAGE_FILES_H

#include <string>

#include "DemoImage.h"
#include "DemoOutput.h"

// The PNG file bytes of an image (1 to 4 channels, written top row first).
std::string DemoPngBytes(const CDemoImage& image);
// The DDS file bytes: DXT1, or DXT5 with alpha, and the whole box-filtered
// chain down to 1 x 1; the bottom row is stored first. Sides must be powers of two.
std::string DemoDdsBytes(const CDemoImage& image, bool dxt5);

// Each writes one file of the set with a description that states its size.
void DemoWritePng(CDemoOutput& out, const std::string& relative, const CDemoImage& image, const std::string& what);
void DemoWriteDds(CDemoOutput& out, const std::string& relative, const CDemoImage& image, bool dxt5,
                  const std::string& what);
// JPEG (RGB) and Targa (RGB or RGBA) through the image library's codecs.
void DemoWriteCodec(CDemoOutput& out, const std::string& relative, const CDemoImage& image, const std::string& what);

#endif
