// Format choice by the last three characters of a file name, for reading and
// for writing images.
#ifndef QOR_IMAGE_DISPATCH_H
#define QOR_IMAGE_DISPATCH_H

#include <string>

class CQorBaseImage;

// A new codec that has read the file, or null for a name shorter than four
// characters. Throws QorFileError "File could not be opened".
CQorBaseImage* OpenImageByExtension(std::string name);
// Writes the source's pixels in the format of the name. Throws QorFileError
// for a name no codec writes.
void SaveImageByExtension(CQorBaseImage* source, std::string name);

#endif
