// A table of a Gm3 group: coordinates, normals or texture coordinates, three
// floats an entry (entries read with fewer values have the rest 0).
#ifndef QOR_GM3I_TABLE_H
#define QOR_GM3I_TABLE_H

#include <array>
#include <cstddef>
#include <vector>

class CQorParser;

class CGm3iTable {
public:
    // "{", values until "}", "}"; the value count must be a multiple of width
    // (1 to 3), otherwise a parse error.
    void Parse(CQorParser& parser, int width);

    size_t GetSize() const { return m_vEntries.size(); }
    bool IsEmpty() const { return m_vEntries.empty(); }
    bool Contains(int index) const { return index >= 0 && static_cast<size_t>(index) < m_vEntries.size(); }
    // The entry's floats; index must satisfy Contains.
    const float* Entry(int index) const { return m_vEntries[static_cast<size_t>(index)].data(); }
    void Append(float a, float b, float c) { m_vEntries.push_back({a, b, c}); }

private:
    std::vector<std::array<float, 3>> m_vEntries;
};

#endif
