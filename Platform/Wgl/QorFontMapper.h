// Finds the font file for a Windows font description: common Windows faces
// map to metric-compatible free fonts, installed families are taken as they
// are, anything else falls back to DejaVu.
#ifndef QOR_FONT_MAPPER_H
#define QOR_FONT_MAPPER_H

#include "QorWin32Gdi.h"

#include <string>

struct SQorFontFile {
    std::string m_sPath;
    int m_nIndex = 0;
    std::string m_sFamily; // the family the file belongs to
    bool m_bEmbolden = false; // weight asked for is not in the family
    bool m_bOblique = false;  // italic asked for is not in the family
};

class CQorFontMapper {
public:
    // The free family that stands for a Windows face name.
    static std::string MapFaceName(const std::string& face);
    // False when fontconfig finds no file at all.
    static bool Find(const LOGFONTA& description, SQorFontFile& out);
};

#endif
