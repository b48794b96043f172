// Effect atlases: texture and cells.
#include "EffectTextures.h"

#include "DemoShared.h"
#include "Explosion.h"
#include "ResourceImages.h"
#include "SmokeParticle.h"

#include <QorImage.h>

#include <exception>
#include <iostream>

namespace {

// A missing table gives a null pointer; the count is then forced to 0, so the atlas is set empty.
void SetCells(CAtlasCells& atlas, const char* table)
{
    size_t count = 0;
    const float* values = QorGetDemoTable(table, &count);
    atlas.Set(values, values != nullptr ? count : 0);
}

} // namespace

void LoadExplosionTexture(unsigned resource)
{
    // The option change is undone after the try block, so it lasts only for this load, even when
    // the load throws.
    CQorImage::ModifyDefaultImageOptFlags(0, 3);
    try {
        const unsigned texture = LoadResourceTexture(resource);
        // A zero texture is reported but still set, and the cell table is loaded either way.
        if (texture == 0)
            std::cerr << "failed to load explosion texture: IMAGES " << resource << std::endl;
        CExplosion::SetTexture(texture);
    } catch (const std::exception& error) {
        std::cerr << "failed to load explosion texture: " << error.what() << std::endl;
    }
    CQorImage::ModifyDefaultImageOptFlags(3, 0);
    SetCells(CExplosion::Atlas(), "explosion_atlas");
}

void LoadSmokeTexture(unsigned resource)
{
    // There is no catch here, so an exception from the load leaves the smoke texture and its cells
    // unset.
    CSmokeParticle::SetTexture(LoadResourceTexture(resource));
    SetCells(CSmokeParticle::Atlas(), "smoke_atlas");
}
