// Species table and the two leaf tables of the composite images.
#include "DemoSpecies.h"

const std::vector<SDemoLeafRect>& DemoGreenLeafTable()
{
    // Built once on the first call and kept for the program's life, so the returned reference and
    // pointers into it stay valid. Each row holds a leaf picture's name, four fractions of the
    // composite's side and a leaf kind. Cells are a quarter of the side for most kinds, an eighth
    // wide for azalea, tulip, sourwood and the second maple, and a sixteenth wide for buckthorn.
    static const std::vector<SDemoLeafRect> table = {
        {"ShingleOakLeaves_MD_1.tga", 0, 0, 0.25, 0.25, EDLS_OAK},
        {"ShingleOakLeaves_MD_2.tga", 0, 0.25, 0.25, 0.5, EDLS_OAK},
        {"ShingleOakLeaves_MD_3.tga", 0.25, 0, 0.5, 0.25, EDLS_OAK},
        {"SugarMapleLeaves_MD_1.tga", 0.25, 0.25, 0.5, 0.5, EDLS_MAPLE},
        {"SugarMapleLeaves_MD_3.tga", 0, 0.5, 0.25, 0.75, EDLS_MAPLE},
        {"CrepeMyrtleLeaves_MD_2.tga", 0.25, 0.5, 0.5, 0.75, EDLS_MYRTLE},
        {"CrepeMyrtleLeaves_MD_1.tga", 0.25, 0.75, 0.5, 1, EDLS_MYRTLE},
        {"DouglasFirNeedles_MD_1.tga", 0, 0.75, 0.25, 1, EDLS_FIR},
        {"DouglasFirNeedles_MD_2.tga", 0.5, 0, 0.75, 0.25, EDLS_FIR},
        {"DouglasFirNeedles_MD_3.tga", 0.5, 0.25, 0.75, 0.5, EDLS_FIR},
        {"WhitePineNeedles_MD_2.tga", 0.5, 0.5, 0.75, 0.75, EDLS_PINE},
        {"WhitePineNeedles_MD_1.tga", 0.5, 0.75, 0.75, 1, EDLS_PINE},
        {"AzaleaLeaves_MD_2.tga", 0.75, 0.25, 0.875, 0.5, EDLS_AZALEA},
        {"AzaleaLeaves_MD_1.tga", 0.75, 0.5, 0.875, 0.75, EDLS_AZALEA},
        {"TulipLeaves_MD_3_Fall.tga", 0.75, 0.75, 0.875, 1, EDLS_TULIP},
        {"TulipLeaves_MD_1_Fall.tga", 0.75, 0, 0.875, 0.25, EDLS_TULIP},
        {"TulipLeaves_MD_2_Fall.tga", 0.875, 0.5, 1, 0.625, EDLS_TULIP},
        {"SourwoodLeaves_MD_3_Fall.tga", 0.875, 0.625, 1, 0.75, EDLS_SOURWOOD},
        {"SourwoodLeaves_MD_2_Fall.tga", 0.875, 0.75, 1, 0.875, EDLS_SOURWOOD},
        {"SourwoodLeaves_MD_1_Fall.tga", 0.875, 0.875, 1, 1, EDLS_SOURWOOD},
        {"SugarMapleLeaves_MD_2.tga", 0.875, 0.25, 1, 0.375, EDLS_MAPLE},
        {"CarolinaBuckthornLeaves_MD_1.tga", 0.875, 0.375, 0.9375, 0.5, EDLS_BUCKTHORN},
        {"CarolinaBuckthornLeaves_MD_3.tga", 0.875, 0, 0.9375, 0.125, EDLS_BUCKTHORN},
        {"CarolinaBuckthornLeaves_MD_2.tga", 0.875, 0.125, 0.9375, 0.1875, EDLS_BUCKTHORN},
    };
    return table;
}

const std::vector<SDemoLeafRect>& DemoWinterLeafTable()
{
    // The winter composite gives myrtle and fir half-width cells. The rows from the tulips onward
    // each take a cell 1/256 of the side (0.00390625), packed side by side along the row at 0.875.
    static const std::vector<SDemoLeafRect> table = {
        {"CrepeMyrtleLeaves_MD_2.tga", 0, 0, 0.5, 0.25, EDLS_MYRTLE},
        {"CrepeMyrtleLeaves_MD_1.tga", 0, 0.25, 0.5, 0.5, EDLS_MYRTLE},
        {"DouglasFirNeedles_MD_1.tga", 0.5, 0, 1, 0.25, EDLS_FIR},
        {"DouglasFirNeedles_MD_2.tga", 0.5, 0.25, 1, 0.5, EDLS_FIR},
        {"DouglasFirNeedles_MD_3.tga", 0, 0.5, 0.5, 0.75, EDLS_FIR},
        {"AzaleaLeaves_MD_2.tga", 0.5, 0.5, 0.75, 0.75, EDLS_AZALEA},
        {"AzaleaLeaves_MD_1.tga", 0.75, 0.5, 1, 0.75, EDLS_AZALEA},
        {"CarolinaBuckthornLeaves_MD_2.tga", 0.75, 0.75, 1, 0.875, EDLS_BUCKTHORN},
        {"SpruceNeedles_MD_3_Snow.tga", 0.5, 0.75, 0.75, 0.875, EDLS_SPRUCE_SNOW},
        {"SpruceNeedles_MD_2_Snow.tga", 0, 0.75, 0.25, 0.875, EDLS_SPRUCE_SNOW},
        {"SpruceNeedles_MD_1_Snow.tga", 0.25, 0.75, 0.5, 0.875, EDLS_SPRUCE_SNOW},
        {"CarolinaBuckthornLeaves_MD_3.tga", 0.25, 0.875, 0.375, 1, EDLS_BUCKTHORN},
        {"CarolinaBuckthornLeaves_MD_1.tga", 0, 0.875, 0.125, 1, EDLS_BUCKTHORN},
        {"TulipLeaves_MD_3_Fall.tga", 0.5, 0.875, 0.50390625, 0.87890625, EDLS_TULIP},
        {"TulipLeaves_MD_2_Fall.tga", 0.75, 0.875, 0.75390625, 0.87890625, EDLS_TULIP},
        {"TulipLeaves_MD_1_Fall.tga", 0.75390625, 0.875, 0.7578125, 0.87890625, EDLS_TULIP},
        {"SourwoodLeaves_MD_3_Fall.tga", 0.7578125, 0.875, 0.76171875, 0.87890625, EDLS_SOURWOOD},
        {"SourwoodLeaves_MD_2_Fall.tga", 0.76171875, 0.875, 0.765625, 0.87890625, EDLS_SOURWOOD},
        {"SourwoodLeaves_MD_1_Fall.tga", 0.765625, 0.875, 0.76953125, 0.87890625, EDLS_SOURWOOD},
        {"SugarMapleLeaves_MD_3.tga", 0.76953125, 0.875, 0.7734375, 0.87890625, EDLS_MAPLE},
        {"SugarMapleLeaves_MD_2.tga", 0.7734375, 0.875, 0.77734375, 0.87890625, EDLS_MAPLE},
        {"SugarMapleLeaves_MD_1.tga", 0.77734375, 0.875, 0.78125, 0.87890625, EDLS_MAPLE},
        {"ShingleOakLeaves_MD_3.tga", 0.78125, 0.875, 0.78515625, 0.87890625, EDLS_OAK},
    };
    return table;
}

// Linear search returning the first row whose name matches exactly, or nullptr if none does. A
// duplicate name therefore always resolves to its earlier row.
const SDemoLeafRect* DemoFindLeafRect(const std::vector<SDemoLeafRect>& table, const std::string& name)
{
    for (const SDemoLeafRect& row : table)
        if (name == row.m_szName)
            return &row;
    return nullptr;
}

const std::vector<SDemoSpecies>& DemoSpeciesList()
{
    // Ten species: three EDS_CONIFER, four EDS_BROAD and three EDS_SMALL; the final flag is true
    // for the four EDS_BROAD entries only. Each species gives a green leaf list and a winter leaf
    // list. Every green name appears in DemoGreenLeafTable and every winter name in
    // DemoWinterLeafTable, so a lookup through DemoFindLeafRect finds each one. A new leaf name
    // needs a row in the matching table, or that lookup returns nullptr.
    static const std::vector<SDemoSpecies> list = {
        {"DouglasFir", "Douglasfirbark.tga", EDS_CONIFER, 1200, 150,
         {"DouglasFirNeedles_MD_1.tga", "DouglasFirNeedles_MD_2.tga", "DouglasFirNeedles_MD_3.tga"},
         {"DouglasFirNeedles_MD_1.tga", "DouglasFirNeedles_MD_2.tga", "DouglasFirNeedles_MD_3.tga"}, false},
        {"WhitePine", "Pinebark.tga", EDS_CONIFER, 1000, 120,
         {"WhitePineNeedles_MD_1.tga", "WhitePineNeedles_MD_2.tga"},
         {"SpruceNeedles_MD_1_Snow.tga", "SpruceNeedles_MD_2_Snow.tga", "SpruceNeedles_MD_3_Snow.tga"}, false},
        {"Spruce", "Sprucebark.tga", EDS_CONIFER, 900, 110,
         {"DouglasFirNeedles_MD_1.tga", "DouglasFirNeedles_MD_2.tga", "DouglasFirNeedles_MD_3.tga"},
         {"SpruceNeedles_MD_1_Snow.tga", "SpruceNeedles_MD_2_Snow.tga", "SpruceNeedles_MD_3_Snow.tga"}, false},
        {"ShingleOak", "Oakbark-full.tga", EDS_BROAD, 650, 80,
         {"ShingleOakLeaves_MD_1.tga", "ShingleOakLeaves_MD_2.tga", "ShingleOakLeaves_MD_3.tga"},
         {"ShingleOakLeaves_MD_3.tga"}, true},
        {"SugarMaple", "Sugarmaplebark.tga", EDS_BROAD, 500, 60,
         {"SugarMapleLeaves_MD_1.tga", "SugarMapleLeaves_MD_2.tga", "SugarMapleLeaves_MD_3.tga"},
         {"SugarMapleLeaves_MD_1.tga", "SugarMapleLeaves_MD_2.tga", "SugarMapleLeaves_MD_3.tga"}, true},
        {"Tulip", "TulipBark.tga", EDS_BROAD, 720, 80,
         {"TulipLeaves_MD_1_Fall.tga", "TulipLeaves_MD_2_Fall.tga", "TulipLeaves_MD_3_Fall.tga"},
         {"TulipLeaves_MD_1_Fall.tga", "TulipLeaves_MD_2_Fall.tga", "TulipLeaves_MD_3_Fall.tga"}, true},
        {"Sourwood", "Sourwoodbark.tga", EDS_BROAD, 450, 60,
         {"SourwoodLeaves_MD_1_Fall.tga", "SourwoodLeaves_MD_2_Fall.tga", "SourwoodLeaves_MD_3_Fall.tga"},
         {"SourwoodLeaves_MD_1_Fall.tga", "SourwoodLeaves_MD_2_Fall.tga", "SourwoodLeaves_MD_3_Fall.tga"}, true},
        {"CrepeMyrtle", "Crepemyrtlebark.tga", EDS_SMALL, 260, 40,
         {"CrepeMyrtleLeaves_MD_1.tga", "CrepeMyrtleLeaves_MD_2.tga"},
         {"CrepeMyrtleLeaves_MD_1.tga", "CrepeMyrtleLeaves_MD_2.tga"}, false},
        {"Azalea", "Azaleabark.tga", EDS_SMALL, 150, 25,
         {"AzaleaLeaves_MD_1.tga", "AzaleaLeaves_MD_2.tga"},
         {"AzaleaLeaves_MD_1.tga", "AzaleaLeaves_MD_2.tga"}, false},
        {"CarolinaBuckthorn", "Carolinabuckthornbark.tga", EDS_SMALL, 220, 35,
         {"CarolinaBuckthornLeaves_MD_1.tga", "CarolinaBuckthornLeaves_MD_2.tga", "CarolinaBuckthornLeaves_MD_3.tga"},
         {"CarolinaBuckthornLeaves_MD_1.tga", "CarolinaBuckthornLeaves_MD_2.tga", "CarolinaBuckthornLeaves_MD_3.tga"},
         false},
    };
    return list;
}

// Appends "1" to the species name, so DouglasFir gives "DouglasFir1".
std::string DemoTreeStem(const SDemoSpecies& species) { return std::string(species.m_szName) + "1"; }
