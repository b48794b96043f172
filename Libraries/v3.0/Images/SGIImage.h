// SGI image codec (".sgi", ".rgb"): reads verbatim or run-length encoded
// big-endian files, writes run-length encoded ones. Also the plain codec
// behind images made in memory.
#ifndef QOR_SGI_IMAGE_H
#define QOR_SGI_IMAGE_H

#include <string>

#include "QorBaseImage.h"

class CSGIImage : public CQorBaseImage {
public:
    CSGIImage() = default;
    ~CSGIImage() override = default;

    bool Read(std::string file) override;
    bool Save(std::string file) override;
    std::string GetDescription() override { return "SGI Image"; }
};

#endif
