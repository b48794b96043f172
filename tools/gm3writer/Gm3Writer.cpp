// Gm3 text and compressed-form writer.
#include "Gm3Writer.h"

#include <charconv>
#include <stdexcept>
#include <zlib.h>

#include "QorWholeFile.h"

namespace {

// Shortest text that reads back to the same number, whatever the locale.
template <typename T>
void AppendNumber(std::string& out, T value)
{
    // std::to_chars writes no terminator, so the end pointer it returns bounds the append; 32
    // characters leave room for the shortest form of a float, double or int.
    char buffer[32];
    std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.append(buffer, result.ptr);
}

// A table block: the keyword, then one line of N values an entry.
template <size_t N>
void AppendTable(std::string& out, const char* keyword, const std::vector<std::array<float, N>>& entries)
{
    // Each entry line gets one leading space and one more before every value, so values sit two
    // spaces in; e.g. keyword "normal_table" with one entry {0, 0, 1} gives "normal_table {", "  0
    // 0 1", "}". An empty table still writes the keyword and both braces.
    out += keyword;
    out += " {\n";
    for (const std::array<float, N>& entry : entries) {
        out += ' ';
        for (float v : entry) {
            out += ' ';
            AppendNumber(out, v);
        }
        out += '\n';
    }
    out += "}\n";
}

// rgba must point at four floats; the line reads like "  a 0.2 0.2 0.2 1", indented under the
// "mat" line.
void AppendColour(std::string& out, const char* key, const float* rgba)
{
    out += "  ";
    out += key;
    for (int i = 0; i < 4; ++i) {
        out += ' ';
        AppendNumber(out, rgba[i]);
    }
    out += '\n';
}

// Every strip ends with -1 on its own line; no strips give "{" and "}" alone, and an empty strip
// gives a line holding only "-1".
void AppendIndexStrips(std::string& out, const std::vector<std::vector<int>>& strips)
{
    out += "{\n";
    for (const std::vector<int>& strip : strips) {
        out += ' ';
        for (int index : strip) {
            out += ' ';
            AppendNumber(out, index);
        }
        out += " -1\n";
    }
    out += "}\n";
}

} // namespace

bool CGm3Writer::CanQuote(const std::string& name)
{
    // An empty name passes, and so does a lone carriage return: only the double quote and the line
    // feed are refused.
    return name.find_first_of("\"\n") == std::string::npos;
}

// Inside each group the order is fixed: properties, material, texture layers, the coordinate,
// normal and texture tables, then coordinate strips, normals and the texture strips of each layer.
std::string CGm3Writer::WriteText(const std::vector<SGm3WriterGroup>& groups)
{
    std::string out;
    for (const SGm3WriterGroup& group : groups) {
        out += "group {\n";
        if (!group.m_strProperties.empty())
            out += "properties { " + group.m_strProperties + " }\n";
        if (group.m_bMaterial) {
            out += "mat\n";
            AppendColour(out, "a", group.m_fAmbient);
            AppendColour(out, "d", group.m_fDiffuse);
            AppendColour(out, "e", group.m_fEmission);
            AppendColour(out, "sp", group.m_fSpecular);
            out += "  sh ";
            AppendNumber(out, group.m_fShininess);
            out += '\n';
        }
        for (const SGm3WriterLayer& layer : group.m_vLayers) {
            // The file name goes between the quotes as it stands; callers check it with CanQuote
            // first.
            out += "texture { file \"" + layer.m_strFile + "\"";
            if (!layer.m_strEntries.empty())
                out += ' ' + layer.m_strEntries;
            out += " }\n";
        }
        // The coordinate and normal tables are written even when empty; texture tables appear once
        // per entry of m_vTexTables.
        AppendTable(out, "coord_table", group.m_vCoords);
        AppendTable(out, "normal_table", group.m_vNormals);
        for (const std::vector<std::array<float, 2>>& table : group.m_vTexTables)
            AppendTable(out, "texture_table", table);
        out += "coords ";
        AppendIndexStrips(out, group.m_vStrips);
        // A "same" index wins over m_vNormalStrips; with neither set no normals block is written
        // at all.
        if (group.m_nSameNormal >= 0) {
            out += "normals { same ";
            AppendNumber(out, group.m_nSameNormal);
            out += " }\n";
        } else if (!group.m_vNormalStrips.empty()) {
            out += "normals ";
            AppendIndexStrips(out, group.m_vNormalStrips);
        }
        // The layer number written is the list's position, so the second list becomes "texture 1 {
        // ... }".
        for (size_t layer = 0; layer < group.m_vTexStrips.size(); ++layer) {
            out += "texture ";
            AppendNumber(out, static_cast<int>(layer));
            out += ' ';
            AppendIndexStrips(out, group.m_vTexStrips[layer]);
        }
        out += "}\n";
    }
    return out;
}

// Low byte first: a length of 0x01020304 gives '1', 0x04, 0x03, 0x02, 0x01.
std::string CGm3Writer::CompressedHeader(uint32_t length)
{
    std::string header(1, '1');
    for (int shift = 0; shift < 32; shift += 8)
        header += static_cast<char>((length >> shift) & 0xFFu);
    return header;
}

std::string CGm3Writer::Compress(const std::string& text)
{
    // compressBound is zlib's worst case for this input, so compress2 cannot run out of room; it
    // then sets packedLength to the bytes it used, and the resize trims the rest. Level 9 asks for
    // the best compression.
    uLongf packedLength = compressBound(static_cast<uLong>(text.size()));
    std::string packed(packedLength, '\0');
    int result = compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedLength,
                           reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
    if (result != Z_OK)
        throw std::runtime_error("zlib could not compress the model text");
    packed.resize(packedLength);
    // The header holds the length of the text before compression, not of the packed bytes.
    return CompressedHeader(static_cast<uint32_t>(text.size())) + packed;
}

SGm3WriterGroup CGm3Writer::MakeGrid(int columns, int rows, float cellSize)
{
    SGm3WriterGroup group;
    // Counts below 1 give an empty group: no coordinates, tables or strips, and m_nSameNormal left
    // at -1.
    if (columns < 1 || rows < 1)
        return group;
    // Vertices go row by row, columns + 1 to a row, so vertex (x, y) has index y * (columns + 1) +
    // x; in a 2 x 1 grid the middle vertex of the bottom row gets u = 1 / 2 = 0.5.
    std::vector<std::array<float, 2>> uv;
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x) {
            group.m_vCoords.push_back({x * cellSize, y * cellSize, 0.0f});
            uv.push_back({static_cast<float>(x) / static_cast<float>(columns),
                          static_cast<float>(y) / static_cast<float>(rows)});
        }
    group.m_vNormals.push_back({0.0f, 0.0f, 1.0f});
    group.m_vTexTables.push_back(uv);
    // Every vertex uses normal 0, written as "normals { same 0 }".
    group.m_nSameNormal = 0;
    std::vector<std::vector<int>> strips;
    // For columns 2 and rows 1 the single strip is 3 0 4 1 5 2: 2 * (columns + 1) indices, making
    // 2 * columns triangles.
    for (int y = 0; y < rows; ++y) {
        std::vector<int> strip;
        for (int x = 0; x <= columns; ++x) {
            // Upper vertex first, so the strip faces +z (counter-clockwise).
            strip.push_back((y + 1) * (columns + 1) + x);
            strip.push_back(y * (columns + 1) + x);
        }
        strips.push_back(strip);
    }
    group.m_vStrips = strips;
    // The texture table has one entry per vertex in the same order, so layer 0 reuses the
    // coordinate strips.
    group.m_vTexStrips.push_back(strips);
    return group;
}

// The reason is copied out only when error is given.
bool CGm3Writer::WriteFile(const std::string& path, const std::string& bytes, std::string* error)
{
    std::string reason;
    if (QorWriteWholeFile(path, bytes, &reason))
        return true;
    if (error)
        *error = reason;
    return false;
}
