// PostScript output of the printer DCs.
#include "QorGdiPostScript.h"

#include "QorCLocale.h"

#include <cctype>
#include <cstdio>

namespace {

// ASCII85 of the bytes, lines of at most 75 characters, ending "~>".
void WriteAscii85(std::FILE* file, const std::vector<uint8_t>& data)
{
    // The column counter wraps output after every 75 characters, counted across groups.
    int column = 0;
    auto put = [&](char c) {
        std::fputc(c, file);
        if (++column == 75) {
            std::fputc('\n', file);
            column = 0;
        }
    };
    size_t i = 0;
    // Each full 4-byte group, read big-endian, becomes five base-85 digits starting at '!'. A
    // group whose four bytes are all zero is written as the single character 'z'.
    for (; i + 4 <= data.size(); i += 4) {
        uint32_t word = static_cast<uint32_t>(data[i]) << 24 | static_cast<uint32_t>(data[i + 1]) << 16 |
                        static_cast<uint32_t>(data[i + 2]) << 8 | data[i + 3];
        if (word == 0) {
            put('z');
            continue;
        }
        char digits[5];
        for (int d = 4; d >= 0; --d) {
            digits[d] = static_cast<char>('!' + word % 85);
            word /= 85;
        }
        for (char c : digits)
            put(c);
    }
    // A final group of n bytes (1 to 3) is padded with zero bytes and only its first n + 1 digits
    // are written. For example, 2 leftover bytes give 3 characters.
    const size_t rest = data.size() - i;
    if (rest) {
        uint32_t word = 0;
        for (size_t k = 0; k < 4; ++k)
            word = word << 8 | (k < rest ? data[i + k] : 0u);
        char digits[5];
        for (int d = 4; d >= 0; --d) {
            digits[d] = static_cast<char>('!' + word % 85);
            word /= 85;
        }
        for (size_t k = 0; k < rest + 1; ++k)
            put(digits[k]);
    }
    std::fputs("~>\n", file);
}

} // namespace

// Only the last three characters are compared, after lowercasing, so "OUT.PS" matches and any name
// shorter than three characters does not.
bool QorIsPostScriptName(const std::string& path)
{
    if (path.size() < 3)
        return false;
    std::string end = path.substr(path.size() - 3);
    for (char& c : end)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return end == ".ps";
}

bool QorWritePostScript(const std::string& path, int width, int height, int dpi,
                        const std::vector<std::vector<uint8_t>>& pages)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    // Interpreters want a decimal point whatever the host's locale.
    CQorCLocaleScope cLocale;
    // A pixel is 72 / dpi points. For example, 2550 pixels at 300 dpi make 612 points; the
    // BoundingBox rounds these sizes to the nearest integer.
    const double points = 72.0 / dpi;
    const double pageWidth = width * points, pageHeight = height * points;
    std::fprintf(file, "%%!PS-Adobe-3.0\n%%%%BoundingBox: 0 0 %d %d\n%%%%Pages: %zu\n%%%%EndComments\n",
                 static_cast<int>(pageWidth + 0.5), static_cast<int>(pageHeight + 0.5), pages.size());
    for (size_t i = 0; i < pages.size(); ++i) {
        std::fprintf(file, "%%%%Page: %zu %zu\n<< /PageSize [%.3f %.3f] >> setpagedevice\n", i + 1, i + 1, pageWidth,
                     pageHeight);
        // The ImageMatrix [w 0 0 -h 0 h] flips the image vertically, so rows stored top first land
        // top first. The filters decode ASCII85 and then Flate, matching what WriteAscii85 writes
        // from zlib data.
        std::fprintf(file,
                     "gsave %.3f %.3f scale /DeviceRGB setcolorspace\n"
                     "<< /ImageType 1 /Width %d /Height %d /BitsPerComponent 8 /Decode [0 1 0 1 0 1]\n"
                     "   /ImageMatrix [%d 0 0 -%d 0 %d]\n"
                     "   /DataSource currentfile /ASCII85Decode filter /FlateDecode filter >> image\n",
                     pageWidth, pageHeight, width, height, width, height, height);
        WriteAscii85(file, pages[i]);
        std::fputs("grestore showpage\n", file);
    }
    std::fputs("%%EOF\n", file);
    // Write errors are checked before closing. Failure is reported if either writing or closing
    // failed.
    bool ok = std::ferror(file) == 0;
    return std::fclose(file) == 0 && ok;
}
