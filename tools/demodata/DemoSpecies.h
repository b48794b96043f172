// The ten tree species of the forest: names, bark files, leaf textures per
// folder, shapes and the sizes the forest files give them.
#ifndef QOR_DEMO_SPECIES_H
#define QOR_DEMO_SPECIES_H

#include <string>
#include <vector>

enum EDemoLeafStyle {
    EDLS_FIR, EDLS_PINE, EDLS_SPRUCE_SNOW, EDLS_OAK, EDLS_MAPLE, EDLS_TULIP, EDLS_SOURWOOD,
    EDLS_MYRTLE, EDLS_AZALEA, EDLS_BUCKTHORN
};

struct SDemoLeafRect {
    const char* m_szName;
    double s0, t0, s1, t1;
    EDemoLeafStyle m_eStyle;
};

// The composite leaf images' tables, in the demonstration's row order.
const std::vector<SDemoLeafRect>& DemoGreenLeafTable();
const std::vector<SDemoLeafRect>& DemoWinterLeafTable();
// The row of a leaf texture name in a table; null when absent.
const SDemoLeafRect* DemoFindLeafRect(const std::vector<SDemoLeafRect>& table, const std::string& name);

enum EDemoShape { EDS_CONIFER, EDS_BROAD, EDS_SMALL };

struct SDemoSpecies {
    const char* m_szName;         // file stem without the variant number
    const char* m_szBark;         // bark file name, as in the bark table
    EDemoShape m_eShape;
    double m_fHeight;             // forest file size
    double m_fVariance;           // forest file size variance
    std::vector<std::string> m_vGreenLeaves;
    std::vector<std::string> m_vWinterLeaves;
    bool m_bBareInWinter;
};

const std::vector<SDemoSpecies>& DemoSpeciesList();
// The tree-definition file stem of a species ("DouglasFir1").
std::string DemoTreeStem(const SDemoSpecies& species);

#endif
