// Codec choice by the last three characters of a file name, for reading and
// for writing; the image class reads and saves through these two.
#ifndef QOR_IMAGE_FORMATS_H
#define QOR_IMAGE_FORMATS_H

#include <string>

#include "QorBaseImage.h"

// A new codec that has read the file; null for a name shorter than 4
// characters. Throws QorFileError "File could not be opened" for an unknown
// ending or a file the codec cannot read (its status text goes to the error
// stream first).
CQorBaseImage* OpenImageByExtension(std::string name);

// Writes the source's pixels in the format of the name (borrowed, handed
// back even when the codec throws). Nothing for a name shorter than 4
// characters; QorFileError for an ending no codec writes.
void SaveImageByExtension(CQorBaseImage* source, std::string name);

#endif
