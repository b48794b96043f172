// The two leaf rectangle tables.
#include "LeafTextureMap.h"

namespace {

// One table row: a texture file name and its rectangle in the composite image, given as s0, t0,
// s1, t1 fractions of the image's width and height.
struct SLeafRect {
    const char* m_pName;
    float m_fRect[4];
};

// The lookup stops at the first equal name, so a duplicated name only ever returns its first
// rectangle. Most cells are quarters (0.25 wide); later ones are eighths and sixteenths. For
// example, CarolinaBuckthornLeaves_MD_2 spans s 0.875 to 0.9375 and t 0.125 to 0.1875, which is
// 0.0625 in each direction.
const SLeafRect kGreenTable[] = {
    {"ShingleOakLeaves_MD_1.tga", {0.0f, 0.0f, 0.25f, 0.25f}},
    {"ShingleOakLeaves_MD_2.tga", {0.0f, 0.25f, 0.25f, 0.5f}},
    {"ShingleOakLeaves_MD_3.tga", {0.25f, 0.0f, 0.5f, 0.25f}},
    {"SugarMapleLeaves_MD_1.tga", {0.25f, 0.25f, 0.5f, 0.5f}},
    {"SugarMapleLeaves_MD_3.tga", {0.0f, 0.5f, 0.25f, 0.75f}},
    {"CrepeMyrtleLeaves_MD_2.tga", {0.25f, 0.5f, 0.5f, 0.75f}},
    {"CrepeMyrtleLeaves_MD_1.tga", {0.25f, 0.75f, 0.5f, 1.0f}},
    {"DouglasFirNeedles_MD_1.tga", {0.0f, 0.75f, 0.25f, 1.0f}},
    {"DouglasFirNeedles_MD_2.tga", {0.5f, 0.0f, 0.75f, 0.25f}},
    {"DouglasFirNeedles_MD_3.tga", {0.5f, 0.25f, 0.75f, 0.5f}},
    {"WhitePineNeedles_MD_2.tga", {0.5f, 0.5f, 0.75f, 0.75f}},
    {"WhitePineNeedles_MD_1.tga", {0.5f, 0.75f, 0.75f, 1.0f}},
    {"AzaleaLeaves_MD_2.tga", {0.75f, 0.25f, 0.875f, 0.5f}},
    {"AzaleaLeaves_MD_1.tga", {0.75f, 0.5f, 0.875f, 0.75f}},
    {"TulipLeaves_MD_3_Fall.tga", {0.75f, 0.75f, 0.875f, 1.0f}},
    {"TulipLeaves_MD_1_Fall.tga", {0.75f, 0.0f, 0.875f, 0.25f}},
    {"TulipLeaves_MD_2_Fall.tga", {0.875f, 0.5f, 1.0f, 0.625f}},
    {"SourwoodLeaves_MD_3_Fall.tga", {0.875f, 0.625f, 1.0f, 0.75f}},
    {"SourwoodLeaves_MD_2_Fall.tga", {0.875f, 0.75f, 1.0f, 0.875f}},
    {"SourwoodLeaves_MD_1_Fall.tga", {0.875f, 0.875f, 1.0f, 1.0f}},
    {"SugarMapleLeaves_MD_2.tga", {0.875f, 0.25f, 1.0f, 0.375f}},
    {"CarolinaBuckthornLeaves_MD_1.tga", {0.875f, 0.375f, 0.9375f, 0.5f}},
    {"CarolinaBuckthornLeaves_MD_3.tga", {0.875f, 0.0f, 0.9375f, 0.125f}},
    {"CarolinaBuckthornLeaves_MD_2.tga", {0.875f, 0.125f, 0.9375f, 0.1875f}},
};

// The deciduous leaves map to tiny patches: the trees stand bare in winter.
const SLeafRect kWinterTable[] = {
    {"CrepeMyrtleLeaves_MD_2.tga", {0.0f, 0.0f, 0.5f, 0.25f}},
    {"CrepeMyrtleLeaves_MD_1.tga", {0.0f, 0.25f, 0.5f, 0.5f}},
    {"DouglasFirNeedles_MD_1.tga", {0.5f, 0.0f, 1.0f, 0.25f}},
    {"DouglasFirNeedles_MD_2.tga", {0.5f, 0.25f, 1.0f, 0.5f}},
    {"DouglasFirNeedles_MD_3.tga", {0.0f, 0.5f, 0.5f, 0.75f}},
    {"AzaleaLeaves_MD_2.tga", {0.5f, 0.5f, 0.75f, 0.75f}},
    {"AzaleaLeaves_MD_1.tga", {0.75f, 0.5f, 1.0f, 0.75f}},
    {"CarolinaBuckthornLeaves_MD_2.tga", {0.75f, 0.75f, 1.0f, 0.875f}},
    {"SpruceNeedles_MD_3_Snow.tga", {0.5f, 0.75f, 0.75f, 0.875f}},
    {"SpruceNeedles_MD_2_Snow.tga", {0.0f, 0.75f, 0.25f, 0.875f}},
    {"SpruceNeedles_MD_1_Snow.tga", {0.25f, 0.75f, 0.5f, 0.875f}},
    {"CarolinaBuckthornLeaves_MD_3.tga", {0.25f, 0.875f, 0.375f, 1.0f}},
    {"CarolinaBuckthornLeaves_MD_1.tga", {0.0f, 0.875f, 0.125f, 1.0f}},
    {"TulipLeaves_MD_3_Fall.tga", {0.5f, 0.875f, 0.50390625f, 0.87890625f}},
    {"TulipLeaves_MD_2_Fall.tga", {0.75f, 0.875f, 0.75390625f, 0.87890625f}},
    {"TulipLeaves_MD_1_Fall.tga", {0.75390625f, 0.875f, 0.7578125f, 0.87890625f}},
    {"SourwoodLeaves_MD_3_Fall.tga", {0.7578125f, 0.875f, 0.76171875f, 0.87890625f}},
    {"SourwoodLeaves_MD_2_Fall.tga", {0.76171875f, 0.875f, 0.765625f, 0.87890625f}},
    {"SourwoodLeaves_MD_1_Fall.tga", {0.765625f, 0.875f, 0.76953125f, 0.87890625f}},
    {"SugarMapleLeaves_MD_3.tga", {0.76953125f, 0.875f, 0.7734375f, 0.87890625f}},
    {"SugarMapleLeaves_MD_2.tga", {0.7734375f, 0.875f, 0.77734375f, 0.87890625f}},
    {"SugarMapleLeaves_MD_1.tga", {0.77734375f, 0.875f, 0.78125f, 0.87890625f}},
    {"ShingleOakLeaves_MD_3.tga", {0.78125f, 0.875f, 0.78515625f, 0.87890625f}},
};

} // namespace

// A linear search of the one table chosen by winter. The returned pointer points into static
// storage, so it stays valid for the whole run. A name found only in the other table gives null;
// for example, SpruceNeedles_MD_1_Snow.tga is found only when winter is true.
const float* LookupLeafRect(const std::string& name, bool winter)
{
    if (winter) {
        for (const SLeafRect& row : kWinterTable)
            if (name == row.m_pName)
                return row.m_fRect;
    } else {
        for (const SLeafRect& row : kGreenTable)
            if (name == row.m_pName)
                return row.m_fRect;
    }
    return nullptr;
}

// All four values are read before anything is written, so rect may share storage with corners. For
// example, {0.25, 0.5, 0.5, 0.75} gives {0.25, 0.75, 0.5, 0.75, 0.5, 0.5, 0.25, 0.5}.
void QorLeafCorners(const float rect[4], float corners[8])
{
    const float s0 = rect[0];
    const float t0 = rect[1];
    const float s1 = rect[2];
    const float t1 = rect[3];
    const float values[8] = {s0, t1, s1, t1, s1, t0, s0, t0};
    for (int i = 0; i < 8; ++i)
        corners[i] = values[i];
}
