// The demonstration's embedded resources: the IMAGES files by id and the
// float tables by name, linked into the program from the generated data set.
#ifndef QOR_DEMO_RESOURCES_H
#define QOR_DEMO_RESOURCES_H

#include <cstddef>

// The bytes of resource id of the given type ("IMAGES"), with their count in
// size; null (size 0) for an unknown type or id.
const unsigned char* QorDemoResource(const char* type, unsigned id, size_t* size);

// The little-endian float32 table of that name ("camera_path_1",
// "machine_track_07", "gust_3", "explosion_atlas"...), with the number of
// floats in count; null (count 0) for an unknown name.
const float* QorDemoTable(const char* name, size_t* count);

// The file kind of an image resource: "png", "jpg" or "dds"; null when unknown.
const char* QorDemoResourceKind(unsigned id);

#endif
