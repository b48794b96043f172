// GDI font descriptions turned into toolkit fonts for native controls.
#include "QorToolkitFont.h"

#include "QorFontMapper.h"

#include <cstdlib>

wxFont QorToolkitFontOf(HFONT font)
{
    LOGFONTA description{};
    if (!font || GetObjectA(font, sizeof(description), &description) != sizeof(description))
        return wxNullFont;
    std::string family = CQorFontMapper::MapFaceName(description.lfFaceName);
    // A negative height is the character height, a positive one the cell.
    int pixels = description.lfHeight == 0 ? 11 : std::abs(description.lfHeight);
    if (description.lfHeight > 0)
        pixels = pixels * 4 / 5;
    wxFontInfo info(wxSize(0, pixels));
    info.FaceName(wxString::FromUTF8(family.c_str()));
    if (description.lfWeight >= FW_BOLD)
        info.Bold();
    if (description.lfItalic)
        info.Italic();
    if (description.lfUnderline)
        info.Underlined();
    if (description.lfStrikeOut)
        info.Strikethrough();
    return wxFont(info);
}
