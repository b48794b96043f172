// Printer pages as a PostScript file: each page one full-page RGB image,
// its zlib-compressed rows carried in ASCII85 under the Flate filter.
// Internal to the printer DCs.
#ifndef QOR_GDI_POSTSCRIPT_H
#define QOR_GDI_POSTSCRIPT_H

#include <cstdint>
#include <string>
#include <vector>

// pages: RGB rows top first, each page compressed with zlib. False when
// the file cannot be written.
bool QorWritePostScript(const std::string& path, int width, int height, int dpi,
                        const std::vector<std::vector<uint8_t>>& pages);
// Whether a file name asks for PostScript (".ps", any case).
bool QorIsPostScriptName(const std::string& path);

#endif
