// Readers of the generated set for the tests: files, forest and billboard
// records, keyed tables, the manifest and the terrain's ground under a point.
#ifndef QOR_DEMO_SET_FIXTURE_H
#define QOR_DEMO_SET_FIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

namespace DemoSet {

std::string Root();
std::string Path(const std::string& relative);
std::string ReadBytes(const std::string& path);
std::vector<std::string> ListFiles(const std::string& folder);  // relative to Root, recursive

struct STreeLine {
    std::string name;
    int seed = 0;
    float size = 0, variance = 0, x = 0, y = 0, z = 0;
};
// Lines read with the forest reader's own format "%s %d %g %g %g %g %g".
std::vector<STreeLine> ReadForest(const std::string& relative);

struct SBillboard {
    float x, y, z;
    int32_t type;
};
// Records of 16 bytes; fails the test when the size is not a multiple of 16.
std::vector<SBillboard> ReadBillboards(const std::string& relative);

std::vector<float> ReadTable(const std::string& name);

struct SManifestLine {
    std::string path, sha, description;
    uint64_t bytes = 0;
};
std::vector<SManifestLine> ReadManifest(const std::string& text);

// Height of the small ground under (x, y): the collision ground's triangles.
class CGround {
public:
    CGround();
    bool HeightAt(float x, float y, float& z) const;

private:
    struct STri {
        float p[3][3];
    };
    std::vector<STri> m_vTris;
    std::vector<std::vector<int>> m_vCells;
    float m_fX0 = 0, m_fY0 = 0, m_fCell = 400;
    int m_nW = 0, m_nH = 0;
};
const CGround& Ground();

}  // namespace DemoSet

#endif
