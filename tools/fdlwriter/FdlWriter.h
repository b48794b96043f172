// Writes tree-definition (FDL) files: packed little-endian values, either one
// at a time or from a readable text description where every keyword stands
// for one token of the format and is followed by its values.
//
// Description syntax: words, numbers and double-quoted strings separated by
// white space; '#' starts a comment to the end of the line. Strings know the
// escapes \" \\ \n \t \r and \xHH (so "\x00" puts a zero byte).
//   structure:  begin_file  end_file  general end_general  leaf end_leaf
//               wind end_wind  level end_level  end_texture  end_branches
//   counted:    branches N          (branch block token, level count)
//               textures A N        (leaf texture block token, unchecked int, count)
//               texture A           (the unchecked int before each leaf texture)
//               end_textures A      (the unchecked int after the last one)
//   header:     header "__QorFdl_02_"
//   fields:     the record field names, each followed by its value (the leaf
//               texture's size is leafSize, apart from the tree's size), e.g.
//               seed 1200  size 50  color 0.8 0.8 0.8  fileName "leaf.png"
//               lengthCurve "BezierSpline 0 1 0 { 2 0 1 0.7 -0.7 0.1 1 0 0.7 -0.7 0.1 }"
//               fields without a target: ignored2004 (int), ignored3003 (bool),
//               ignored3004 (float), ignored3005 (float), ignored3006 (bool),
//               ignored4007 (float)
//   raw values: token N  int N  float F  bool N  byte N  vec3 X Y Z  string "s"
//               rawstring LENGTH "bytes"   (the length as given, then the bytes)
#ifndef FDL_WRITER_H
#define FDL_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

class CFdlWriter {
public:
    void WriteToken(int32_t token) { WriteInt(token); }
    void WriteInt(int32_t value);
    void WriteFloat(float value);
    void WriteBool(uint8_t value) { WriteByte(value); }
    void WriteByte(uint8_t value) { m_vBytes.push_back(value); }
    void WriteString(const std::string& text);
    // A length field that need not match the bytes that follow it.
    void WriteRawString(int32_t length, const std::string& bytes);
    void WriteVec3(float x, float y, float z);

    // Appends the file described by text. On a bad description returns false
    // with "line N: ..." in error; the bytes then hold what came before it.
    bool Compile(const std::string& text, std::string* error);
    // As Compile, for a description of a whole file: every block it opens
    // (begin_file, general, level, ...) closed by its own end, innermost
    // first, and a counted block (branches, textures) holding as many levels
    // or textures as it counts. Raw values are taken as they stand.
    bool CompileWhole(const std::string& text, std::string* error);

    const std::vector<uint8_t>& GetBytes() const { return m_vBytes; }
    void Clear() { m_vBytes.clear(); }
    bool SaveFile(const std::string& path, std::string* error) const;

    // The bytes of a description; throws std::runtime_error when it is bad.
    static std::vector<uint8_t> FromDescription(const std::string& text);

private:
    bool Compile(const std::string& text, bool whole, std::string* error);

    std::vector<uint8_t> m_vBytes;
};

#endif
