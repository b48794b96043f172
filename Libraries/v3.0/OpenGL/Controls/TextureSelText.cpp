// The texture selector's alpha text and caption.
#include "TextureSelText.h"

#include "QorGlobals_v3.0.h"

#include <cstdlib>
#include <locale>
#include <sstream>

int QorAlphaSensitivityFromText(const std::string& text)
{
    // strtoll skips leading blanks, reads a sign and digits, and gives 0 when there are none; an
    // overflowing value saturates before the clamp. For example, "-5" gives 0 and "250" gives 100.
    long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < 0)
        return 0;
    if (value > 100)
        return 100;
    return static_cast<int>(value);
}

std::string QorTextureSelCaption(const std::string& fileName, double megabytes, double zoomPercent)
{
    std::ostringstream numbers;
    // The classic locale keeps '.' as the decimal point whatever the global locale is.
    numbers.imbue(std::locale::classic());
    numbers << " - (" << megabytes << " MB) (" << zoomPercent << " %)";
    return CQorFilename(fileName).GetBareName() + numbers.str();
}
