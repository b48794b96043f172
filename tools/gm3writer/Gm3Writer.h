// Writes Gm3 model text from a simple description of its groups, and packs
// text into the compressed form ('1', 32-bit little-endian length, zlib).
// Used by the tests and to make sample models.
#ifndef QOR_GM3_WRITER_H
#define QOR_GM3_WRITER_H

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct SGm3WriterLayer {
    std::string m_strFile;
    // Entries after the file, in the format's order, e.g. "env replace edge_x clamp".
    std::string m_strEntries;
};

struct SGm3WriterGroup {
    // The text between the braces of a properties block; none when empty.
    std::string m_strProperties;
    bool m_bMaterial = false;
    float m_fAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    float m_fDiffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    float m_fEmission[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float m_fSpecular[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float m_fShininess = 25.6f;
    std::vector<SGm3WriterLayer> m_vLayers;
    std::vector<std::array<float, 3>> m_vCoords;
    std::vector<std::array<float, 3>> m_vNormals;
    std::vector<std::vector<std::array<float, 2>>> m_vTexTables;
    // Coordinate indices, one list a strip.
    std::vector<std::vector<int>> m_vStrips;
    // Normal indices: "same" with this index when >= 0, else one list a
    // strip (no normals list when empty).
    int m_nSameNormal = -1;
    std::vector<std::vector<int>> m_vNormalStrips;
    // Texture-coordinate indices per layer, one list a strip.
    std::vector<std::vector<std::vector<int>>> m_vTexStrips;
};

class CGm3Writer {
public:
    // Whether a quoted string of the model text can hold the name: the
    // scanner's strings know no escapes, end at the next double quote and
    // may not run over a line end.
    static bool CanQuote(const std::string& name);
    static std::string WriteText(const std::vector<SGm3WriterGroup>& groups);
    // The compressed form of text; throws std::runtime_error when zlib fails.
    static std::string Compress(const std::string& text);
    // The five-byte header alone.
    static std::string CompressedHeader(uint32_t length);
    // A flat grid in the z = 0 plane: columns x rows cells, one strip a row,
    // two triangles a cell, one shared normal, texture coordinates 0..1.
    static SGm3WriterGroup MakeGrid(int columns, int rows, float cellSize);
    // Writes the file whole or not at all; false with "cannot write PATH:
    // reason" in *error.
    static bool WriteFile(const std::string& path, const std::string& bytes, std::string* error = nullptr);
};

#endif
