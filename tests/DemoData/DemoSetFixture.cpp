// Readers of the generated set.
#include "DemoSetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Gm3ModelLoader.h"

namespace DemoSet {

// Every path helper builds on QOR_DEMO_DIR: Path("Data") gives that folder plus "/Data".
std::string Root() { return QOR_DEMO_DIR; }
std::string Path(const std::string& relative) { return Root() + "/" + relative; }

// A file that cannot be opened yields an empty string rather than an error.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ListFiles(const std::string& folder)
{
    std::vector<std::string> files;
    // Throws std::filesystem::filesystem_error when the folder does not exist. Only regular files
    // are kept, and their names are relative to Root, not to folder.
    for (const auto& e : std::filesystem::recursive_directory_iterator(Path(folder)))
        if (e.is_regular_file())
            files.push_back(std::filesystem::relative(e.path(), Root()).string());
    // Sorted, so tests see the same order on every file system.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<STreeLine> ReadForest(const std::string& relative)
{
    std::vector<STreeLine> lines;
    // For a missing file, a test failure is recorded and an empty list is returned.
    FILE* file = std::fopen(Path(relative).c_str(), "r");
    if (file == nullptr) {
        ADD_FAILURE() << "missing " << relative;
        return lines;
    }
    char name[512];
    STreeLine line;
    for (;;) {
        // %511s leaves room for the terminator in name[512]. The trailing \n in the format skips
        // any run of whitespace, blank lines included.
        const int n = std::fscanf(file, "%511s %d %g %g %g %g %g\n", name, &line.seed, &line.size, &line.variance,
                                  &line.x, &line.y, &line.z);
        if (n == EOF)
            break;
        // A short line fails with its 1-based line number and ends the read; the lines read before
        // it are kept.
        EXPECT_EQ(n, 7) << relative << " line " << lines.size() + 1;
        if (n != 7)
            break;
        // line is reused across reads, which is fine because a full seven-field match overwrites
        // every field before it is copied in.
        line.name = name;
        lines.push_back(line);
    }
    std::fclose(file);
    return lines;
}

std::vector<SBillboard> ReadBillboards(const std::string& relative)
{
    const std::string bytes = ReadBytes(Path(relative));
    // Records are copied raw, in host byte order, as three floats and an int32. A trailing partial
    // record is dropped: 40 bytes give 2 records and a failure.
    EXPECT_EQ(bytes.size() % 16, 0u) << relative;
    std::vector<SBillboard> records(bytes.size() / 16);
    for (size_t i = 0; i < records.size(); ++i)
        std::memcpy(&records[i], bytes.data() + i * 16, 16);
    return records;
}

std::vector<float> ReadTable(const std::string& name)
{
    // Tables are raw floats with no size check. Ten bytes give 2 values and the last 2 bytes are
    // ignored; a missing table gives an empty vector.
    const std::string bytes = ReadBytes(Path("Resources/TABLES/" + name + ".f32"));
    std::vector<float> values(bytes.size() / 4);
    std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

std::vector<SManifestLine> ReadManifest(const std::string& text)
{
    std::vector<SManifestLine> lines;
    std::istringstream in(text);
    std::string row;
    // Each row is path, size, hash and description, split on tabs. Any row without exactly four
    // fields is skipped, which drops the closing total row with its three fields.
    while (std::getline(in, row)) {
        std::vector<std::string> fields;
        std::stringstream s(row);
        std::string field;
        while (std::getline(s, field, '\t'))
            fields.push_back(field);
        if (fields.size() != 4)
            continue;
        // The brace order follows the struct: path, sha, description, bytes. stoull throws on a
        // size that is not a number.
        lines.push_back({fields[0], fields[2], fields[3], std::stoull(fields[1])});
    }
    return lines;
}

CGround::CGround()
{
    CGm3ModelLoader loader;
    EXPECT_EQ(loader.Load(CQorFilename(Path("Data/terrain maps/ground_collision.gm3")), true), 0);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // Only the first three positions of each polygon are read. The bounding box over all of them
    // sets the grid's origin and size.
    for (const CGm3Group& g : loader.GetGeometry())
        for (int i = 0; i < g.GetPolyCount(); ++i) {
            const CGm3Poly p = g.GetPoly(i);
            STri t;
            for (int k = 0; k < 3; ++k) {
                t.p[k][0] = p.m_vPositions[k].x;
                t.p[k][1] = p.m_vPositions[k].y;
                t.p[k][2] = p.m_vPositions[k].z;
                x0 = std::min(x0, t.p[k][0]);
                y0 = std::min(y0, t.p[k][1]);
                x1 = std::max(x1, t.p[k][0]);
                y1 = std::max(y1, t.p[k][1]);
            }
            m_vTris.push_back(t);
        }
    m_fX0 = x0;
    m_fY0 = y0;
    // Cells are m_fCell, 400 units, square. A span of 1000 gives 1000 / 400 = 2, plus 1, so 3
    // columns, which covers the far edge.
    m_nW = static_cast<int>((x1 - x0) / m_fCell) + 1;
    m_nH = static_cast<int>((y1 - y0) / m_fCell) + 1;
    m_vCells.resize(static_cast<size_t>(m_nW) * m_nH);
    for (size_t i = 0; i < m_vTris.size(); ++i) {
        const STri& t = m_vTris[i];
        float a = 1e30f, b = 1e30f, c = -1e30f, d = -1e30f;
        for (int k = 0; k < 3; ++k) {
            a = std::min(a, t.p[k][0]);
            b = std::min(b, t.p[k][1]);
            c = std::max(c, t.p[k][0]);
            d = std::max(d, t.p[k][1]);
        }
        // Each triangle is listed in every cell its bounding box touches, so a lookup tests only
        // one cell's triangles. The offsets here are never negative, so the int cast acts as
        // floor.
        for (int j = static_cast<int>((b - y0) / m_fCell); j <= static_cast<int>((d - y0) / m_fCell); ++j)
            for (int k = static_cast<int>((a - x0) / m_fCell); k <= static_cast<int>((c - x0) / m_fCell); ++k)
                m_vCells[static_cast<size_t>(j) * m_nW + k].push_back(static_cast<int>(i));
    }
}

bool CGround::HeightAt(float x, float y, float& z) const
{
    // floor rather than a plain cast, so a point just left of the grid gives -1 and is rejected
    // instead of truncating to cell 0.
    const int i = static_cast<int>(std::floor((x - m_fX0) / m_fCell)), j = static_cast<int>(std::floor((y - m_fY0) / m_fCell));
    if (i < 0 || j < 0 || i >= m_nW || j >= m_nH)
        return false;
    for (int k : m_vCells[static_cast<size_t>(j) * m_nW + i]) {
        const STri& t = m_vTris[k];
        const double ax = t.p[0][0], ay = t.p[0][1], bx = t.p[1][0], by = t.p[1][1], cx = t.p[2][0], cy = t.p[2][1];
        // Barycentric weights are computed in double. A near-zero det means the triangle's xy
        // projection has no area, so it is skipped.
        const double det = (by - cy) * (ax - cx) + (cx - bx) * (ay - cy);
        if (std::fabs(det) < 1e-9)
            continue;
        // Example: the triangle (0,0), (1,0), (0,1) with the point (0.25, 0.25) gives det 1 and
        // weights 0.5, 0.25 and 0.25.
        const double l0 = ((by - cy) * (x - cx) + (cx - bx) * (y - cy)) / det;
        const double l1 = ((cy - ay) * (x - cx) + (ax - cx) * (y - cy)) / det;
        const double l2 = 1 - l0 - l1;
        // The -1e-5 slack accepts points on a shared edge. The first triangle that holds the point
        // wins, and z is left untouched when none does.
        if (l0 >= -1e-5 && l1 >= -1e-5 && l2 >= -1e-5) {
            z = static_cast<float>(l0 * t.p[0][2] + l1 * t.p[1][2] + l2 * t.p[2][2]);
            return true;
        }
    }
    return false;
}

const CGround& Ground()
{
    // Built once, on the first call, and shared by every later test in the process.
    static CGround ground;
    return ground;
}

}  // namespace DemoSet
