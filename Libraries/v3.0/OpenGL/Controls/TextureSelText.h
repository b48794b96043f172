// Texts of the texture selector dialog apart from any window: the alpha
// sensitivity read from its edit box, and the caption with the picture's
// name, memory and zoom.
#ifndef QOR_TEXTURE_SEL_TEXT_H
#define QOR_TEXTURE_SEL_TEXT_H

#include <string>

// The leading decimal integer as atoi reads it (blanks, a sign, digits; 0 when
// the text is not a number), without its overflow, clamped to 0..100.
int QorAlphaSensitivityFromText(const std::string& text);

// "name - (megabytes MB) (zoom %)" with the bare file name (after the last '/'
// or '\'), numbers as printf's "%g" in the "C" locale; the name is never cut.
std::string QorTextureSelCaption(const std::string& fileName, double megabytes, double zoomPercent);

#endif
