// The preset material table: 13 groups of 36 rows of 14 numbers, group after
// group (row = group x 36 + preset). Each row: ambient, diffuse, specular and
// emissive red, green, blue (positions 0 to 11), shininess (12), alpha (13).
#ifndef QOR_MATERIAL_PRESET_TABLE_H
#define QOR_MATERIAL_PRESET_TABLE_H

const int QorMaterialPresetGroups = 13;
const int QorMaterialPresetsPerGroup = 36;
const int QorMaterialPresetRowCount = QorMaterialPresetGroups * QorMaterialPresetsPerGroup;
const int QorMaterialPresetRowSize = 14;

extern const double g_QorMaterialPresetRows[QorMaterialPresetRowCount][QorMaterialPresetRowSize];

#endif
