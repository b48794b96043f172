// The "Material Chooser" template's ids and the controls library's resource
// module, in which the library's dialog templates are registered.
#ifndef QOR_MATERIAL_DIALOG_TEMPLATE_H
#define QOR_MATERIAL_DIALOG_TEMPLATE_H

#include "QorMfc.h"

enum EQorMaterialDialogIds {
    IDD_MATERIAL_CHOOSER = 12001,
    IDC_MATERIAL_PREVIEW = 1000,
    IDC_MATERIAL_GROUP = 1005,
    IDC_MATERIAL_SHINE = 1006,
    IDC_MATERIAL_SPECULAR = 1007,
    IDC_MATERIAL_LIGHTS = 1008,
    IDC_MATERIAL_BACKGROUND = 1009,
    IDC_MATERIAL_OPACITY = 1010,
    IDC_MATERIAL_DIFFUSE = 1011,
    IDC_MATERIAL_EMISSIVE = 1012,
    IDC_MATERIAL_AMBIENT = 1013
};

// The "Material Chooser" template as registered with the library's module.
const SQorDialogTemplate* QorMaterialChooserTemplate();
// The module the controls library registers its resources under.
HINSTANCE QorOpenGLControlsResourceModule();

#endif
