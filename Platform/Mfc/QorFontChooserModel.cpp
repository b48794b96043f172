// Faces, colours and sizes of the font dialog.
#include "QorFontChooserModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Cap on a parsed size, checked while the whole part is read, so a long run of digits is refused
// early.
const double kMaxPoints = 1638.0;

// Compares byte by byte after tolower. When one name is a prefix of the other, the shorter sorts
// first, so "Arial" comes before "Arial Narrow".
int CompareNoCase(const std::string& a, const std::string& b)
{
    size_t count = std::min(a.size(), b.size());
    for (size_t i = 0; i < count; ++i) {
        int left = std::tolower(static_cast<unsigned char>(a[i]));
        int right = std::tolower(static_cast<unsigned char>(b[i]));
        if (left != right)
            return left < right ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

const std::vector<SQorNamedColor>& QorFontDialogColors()
{
    // Built once on first call. This order is the colour box's item order, so a combo index is an
    // index into this vector.
    static const std::vector<SQorNamedColor> s_Colors = {
        {"Black", RGB(0, 0, 0)},        {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
        {"Olive", RGB(128, 128, 0)},    {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
        {"Teal", RGB(0, 128, 128)},     {"Gray", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
        {"Red", RGB(255, 0, 0)},        {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
        {"Blue", RGB(0, 0, 255)},       {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
        {"White", RGB(255, 255, 255)},
    };
    return s_Colors;
}

int QorFontDialogColorIndex(COLORREF color)
{
    const std::vector<SQorNamedColor>& colors = QorFontDialogColors();
    for (size_t i = 0; i < colors.size(); ++i)
        if (colors[i].m_Color == (color & 0x00FFFFFFu))
            return static_cast<int>(i);
    return -1;
}

const std::vector<std::string>& QorFontDialogWindowsFaces()
{
    static const std::vector<std::string> s_Faces = {
        "Arial",         "Arial Narrow",  "Book Antiqua", "Cambria",          "Consolas",
        "Courier",       "Courier New",   "Fixedsys",     "Garamond",         "Georgia",
        "Helvetica",     "Lucida Console", "Microsoft Sans Serif", "MS Sans Serif", "MS Shell Dlg",
        "MS Shell Dlg 2", "Palatino Linotype", "Tahoma",  "Terminal",         "Times",
        "Times New Roman",
    };
    return s_Faces;
}

std::vector<std::string> QorFontDialogFaces(const std::vector<std::string>& installed)
{
    // The fixed Windows names come first. The stable sort keeps them ahead of installed families
    // that differ only in case, and unique keeps the first of each run, so "Arial" wins over
    // "arial".
    std::vector<std::string> faces = QorFontDialogWindowsFaces();
    for (const std::string& family : installed)
        if (!family.empty() && family.size() < LF_FACESIZE)
            faces.push_back(family);
    std::stable_sort(faces.begin(), faces.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    faces.erase(std::unique(faces.begin(), faces.end(),
                            [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) == 0; }),
                faces.end());
    return faces;
}

bool QorParsePointSize(const std::string& text, double& points)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    size_t last = text.find_last_not_of(" \t");
    // Digits with at most one decimal point: no signs, exponents or words.
    // Read by hand, so a decimal-comma locale reads the same.
    double whole = 0.0;
    double fraction = 0.0;
    double scale = 1.0;
    bool digit = false;
    bool point = false;
    // For example, " 10.5 " is trimmed to "10.5", giving whole 10 and fraction 0.5. "1." and ".5"
    // are accepted, while "1.2.3" fails at the second point.
    for (size_t i = first; i <= last; ++i) {
        char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
            if (point) {
                scale /= 10.0;
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10.0 + (c - '0');
                if (whole > kMaxPoints)
                    return false;
            }
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    double value = whole + fraction;
    // A lone "." has no digit. "0" and "0.0" are refused because the size must be above zero.
    if (!digit || !(value > 0.0) || value > kMaxPoints)
        return false;
    points = value;
    return true;
}

double QorPointsFromHeight(LONG height)
{
    // The sign of a LOGFONT height is dropped, so -16 and 16 both give 12 points.
    double pixels = std::fabs(static_cast<double>(height));
    return pixels * 72.0 / 96.0;
}

LONG QorHeightFromPoints(double points) { return -static_cast<LONG>(std::lround(points * 96.0 / 72.0)); }

int QorTenthsOfPoints(double points) { return static_cast<int>(std::lround(points * 10.0)); }

std::string QorPointSizeText(double points)
{
    // Works in rounded hundredths: 10.5 becomes 1050, shown as "10.5". 9.75 shows as "9.75", and
    // 12 shows as "12" with no decimal point.
    long hundredths = std::lround(points * 100.0);
    if (hundredths < 0)
        hundredths = 0;
    std::string text = std::to_string(hundredths / 100);
    long fraction = hundredths % 100;
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            text += static_cast<char>('0' + fraction % 10);
    }
    return text;
}
