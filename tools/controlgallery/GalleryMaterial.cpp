// controlgallery material: the "Material Chooser" on a default material;
// prints the chosen material's mat block after OK, or "cancel".
#include "MaterialDialog.h"
#include "QorMaterial.h"

#include <cstdio>
#include <iostream>

int GalleryMaterial(int, char**)
{
    CQorMaterial material;
    if (!QorChooseMaterial(material)) {
        std::cout << "cancel" << std::endl;
        return 0;
    }
    material.SaveFile(std::cout);
    return 0;
}
