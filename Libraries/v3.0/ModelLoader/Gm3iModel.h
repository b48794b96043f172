// A Gm3 model as read: its groups in file order and its extents. Reads the
// plain keyword text or the compressed form ('1', a 32-bit little-endian
// text length, one zlib stream).
#ifndef QOR_GM3I_MODEL_H
#define QOR_GM3I_MODEL_H

#include "Gm3FileLimits.h"
#include "Gm3iGroup.h"
#include "QorVector.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CQorParser;

class CGm3iModel {
public:
    // The largest text a compressed file may announce.
    static const size_t MaxCompressedText = g_uQorGm3MaxCompressedText;

    // A file that cannot be opened gives no groups and no error. A parse
    // error or a damaged compressed form throws QorFileError; groups read
    // before it stay.
    void ReadFile(const std::string& fileName);
    void ReadBuffer(std::string& text);

    void Draw(int mode, const CVec3& wireColour);
    void ComputeExtents();
    int CountTriangles() const;

    std::vector<std::unique_ptr<CGm3iGroup>> m_vGroups;
    CRegion m_Extents;

private:
    void ReadGroups(CQorParser& parser);
};

#endif
