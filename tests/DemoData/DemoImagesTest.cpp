// Images: each reads back through the image library at its size and depth;
// leaf composites keep transparent margins and winter's bare band stays clear
// down the mip chain; overlays are clear where the demonstration draws under them;
// sprites vanish at their edges in what their blending reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "DDSImage.h"
#include "DemoSetFixture.h"
#include "QorImage.h"

using namespace DemoSet;

namespace {

// Expected width, height and channel count of one image file.
struct SImageCase {
    const char* file;
    unsigned width, height, depth;
};

// Each entry becomes one instance of the parameterized test below.
const SImageCase kImages[] = {
    {"Resources/IMAGES/136.png", 256, 256, 4},  {"Resources/IMAGES/137.jpg", 256, 256, 3},
    {"Resources/IMAGES/138.png", 256, 256, 4},  {"Resources/IMAGES/154.png", 1024, 512, 3},
    {"Resources/IMAGES/155.png", 1024, 512, 3}, {"Resources/IMAGES/156.png", 1024, 512, 3},
    {"Resources/IMAGES/174.png", 512, 512, 4},  {"Resources/IMAGES/175.png", 1024, 1024, 4},
    {"Resources/IMAGES/178.png", 256, 256, 3},  {"Resources/IMAGES/187.png", 256, 256, 3},
    {"Data/Billboards/billboards_green.png", 1024, 1024, 4}, {"Data/Billboards/billboards_night.png", 1024, 1024, 4},
    {"Data/Billboards/DouglasFir.jpg", 128, 246, 3}, {"Data/Billboards/SugarMaple.jpg", 256, 246, 3},
    {"Data/Billboards/Tulip_green.jpg", 256, 256, 3}, {"Data/Billboards/WhitePine.jpg", 128, 246, 3},
    {"Data/terrain maps/brushmap_green.jpg", 512, 1024, 3}, {"Data/terrain maps/brushmap_night.jpg", 512, 1024, 3},
    {"Data/Flares/sunflare.tga", 256, 256, 4},  {"Data/Flares/flare6.tga", 128, 128, 4},
    {"Data/spotlight/blackmap.tga", 64, 64, 3}, {"Data/spotlight/spotlight_mask.png", 128, 128, 3},
    {"Data/spotlight/black.png", 128, 128, 3},
    {"Data/LoadingScreen_640.png", 640, 480, 4}, {"Data/LoadingScreen_1600.png", 1600, 1200, 4},
    {"Data/ClosingScreen_800.jpg", 800, 600, 3}, {"Data/ClosingScreen_1280.jpg", 1280, 960, 3},
    {"Data/FrondelLogo_640.png", 228, 57, 4},   {"Data/FrondelLogo_800.png", 280, 70, 4},
    {"Data/FrondelLogo_1024.png", 368, 92, 4},  {"Data/FrondelLogo_1280.png", 448, 112, 4},
    {"Data/FrondelLogo_1600.png", 560, 140, 4}, {"Data/StatsBar.png", 1600, 141, 4},
    {"Data/HelpScreen_1600.png", 1440, 640, 4},  {"Data/DiagLines.png", 256, 64, 4},
};

// Only supplies GetParam with an SImageCase.
class DemoImages : public ::testing::TestWithParam<SImageCase> {};

// Alpha of a decoded picture at window fractions (rows bottom first).
int AlphaAt(const CQorImage& image, double fx, double fy)
{
    // Fractions are truncated to pixels, and 4 channels are assumed; on a 640 x 480 screen, (0.5,
    // 0.15) reads x 320, y 72, near the bottom.
    const int x = static_cast<int>(fx * image.GetWidth()), y = static_cast<int>(fy * image.GetHeight());
    return image.GetData()[(static_cast<size_t>(y) * image.GetWidth() + x) * 4 + 3];
}

// One decoded mipmap level: its size and 4 bytes of BGRA per pixel.
struct SDdsLevel {
    unsigned width, height;
    std::vector<uint8_t> bgra;
};

// Every level of a DXT5 file, decoded.
std::vector<SDdsLevel> DdsLevels(const std::string& relative)
{
    const std::string bytes = ReadBytes(Path(relative));
    std::vector<SDdsLevel> levels;
    // The header is 128 bytes: "DDS " first, and the DXT5 four-character code at offset 84.
    if (bytes.size() < 128 || bytes.compare(0, 4, "DDS ") != 0 || bytes.compare(84, 4, "DXT5") != 0) {
        ADD_FAILURE() << relative << " is not a DXT5 file";
        return levels;
    }
    uint32_t h, w, count;
    // Height at 12, width at 16 and level count at 28 of the DDS header, copied in host byte
    // order.
    std::memcpy(&h, bytes.data() + 12, 4);
    std::memcpy(&w, bytes.data() + 16, 4);
    std::memcpy(&count, bytes.data() + 28, 4);
    size_t at = 128;
    for (uint32_t i = 0; i < count; ++i) {
        // DXT5 stores 4 x 4 blocks of 16 bytes, with each side rounded up to whole blocks and at
        // least one block: 1024 x 1024 gives 256 x 256 blocks, or 1,048,576 bytes, and 1 x 1 gives
        // 16 bytes.
        const size_t size = static_cast<size_t>(std::max(1u, (w + 3) / 4)) * std::max(1u, (h + 3) / 4) * 16;
        // A truncated file stops the walk with a failure and keeps the levels decoded so far.
        if (at + size > bytes.size()) {
            ADD_FAILURE() << relative << " ends inside level " << i;
            break;
        }
        // The output holds w x h pixels even when a level is smaller than one block.
        SDdsLevel level{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4)};
        DecodeDXTImage(EDXTFormat::DXT5, reinterpret_cast<const uint8_t*>(bytes.data() + at), w, h, level.bgra.data());
        levels.push_back(level);
        at += size;
        // Each level halves each side, down to 1.
        w = std::max(1u, w / 2);
        h = std::max(1u, h / 2);
    }
    // The levels must use the file to its last byte.
    EXPECT_EQ(at, bytes.size()) << relative;
    return levels;
}

// Largest alpha over a rectangle of texture coordinates (first stored row is t = 0).
int MaxAlpha(const SDdsLevel& level, double s0, double t0, double s1, double t1)
{
    int best = 0;
    // Start rows and columns are rounded down and end ones up, so partly covered texels count: on
    // a 1024-high level, t from 0 to 1/256 reads rows 0 to 3.
    for (unsigned y = static_cast<unsigned>(t0 * level.height); y < static_cast<unsigned>(std::ceil(t1 * level.height)); ++y)
        for (unsigned x = static_cast<unsigned>(s0 * level.width); x < static_cast<unsigned>(std::ceil(s1 * level.width)); ++x)
            best = std::max<int>(best, level.bgra[(static_cast<size_t>(y) * level.width + x) * 4 + 3]);
    return best;
}

}  // namespace

TEST_P(DemoImages, ReadsBackAtItsSizeAndDepth)
{
    const SImageCase& c = GetParam();
    CQorImage image(Path(c.file));
    EXPECT_EQ(image.GetWidth(), c.width) << c.file;
    EXPECT_EQ(image.GetHeight(), c.height) << c.file;
    EXPECT_EQ(image.GetDepth(), c.depth) << c.file;
}

// One test per kImages entry.
INSTANTIATE_TEST_SUITE_P(Files, DemoImages, ::testing::ValuesIn(kImages));

TEST(DemoImageSet, EveryImageFileOfTheSetReads)
{
    int count = 0;
    for (const std::string& file : ListFiles("")) {
        // The extension is the last four characters, compared case-sensitively, so only lower-case
        // names are counted.
        const std::string ext = file.size() > 4 ? file.substr(file.size() - 4) : "";
        if (ext != ".png" && ext != ".jpg" && ext != ".tga" && ext != ".dds")
            continue;
        ++count;
        if (ext == ".dds") {
            const std::string bytes = ReadBytes(Path(file));
            SDDSStreamImage dds;
            ASSERT_TRUE(ReadDDSStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), dds)) << file;
            // x & (x - 1) is 0 for a power of two, such as 256, and nonzero for 246.
            EXPECT_EQ(dds.width & (dds.width - 1), 0u) << file;
            EXPECT_EQ(dds.height & (dds.height - 1), 0u) << file;
            continue;
        }
        CQorImage image(Path(file));
        EXPECT_GT(image.GetWidth(), 0u) << file;
    }
    // Requires more than 80 image files in the whole data set.
    EXPECT_GT(count, 80);
}

TEST(DemoImageSet, LeafCompositesHaveALeafWithAClearMarginInEveryRectangle)
{
    struct SRect {
        double s0, t0, s1, t1;
    };
    // A sample of both tables' rectangles, big and small.
    const SRect green[] = {{0, 0, 0.25, 0.25}, {0.5, 0.75, 0.75, 1}, {0.75, 0.25, 0.875, 0.5},
                           {0.875, 0.5, 1, 0.625}, {0.875, 0.125, 0.9375, 0.1875}};
    const SRect winter[] = {{0, 0, 0.5, 0.25}, {0.5, 0.75, 0.75, 0.875}, {0, 0.875, 0.125, 1}};
    // Three composites; the one named 189 is the winter one and takes the winter rectangles and
    // band.
    for (const char* file : {"Resources/IMAGES/190.dds", "Resources/IMAGES/188.dds", "Resources/IMAGES/189.dds"}) {
        SCOPED_TRACE(file);
        const std::vector<SDdsLevel> levels = DdsLevels(file);
        // 11 levels are exactly 1024 down to 1.
        ASSERT_EQ(levels.size(), 11u);
        ASSERT_EQ(levels[0].width, 1024u);
        const bool isWinter = std::string(file).find("189") != std::string::npos;
        for (const SRect& r : isWinter ? std::vector<SRect>(std::begin(winter), std::end(winter))
                                       : std::vector<SRect>(std::begin(green), std::end(green))) {
            // 1/256 of the texture, which is 4 texels at 1024.
            const double m = 1.0 / 256;
            // The inner 40% of the rectangle, 30% trimmed from each side, must hold a near-opaque
            // leaf: for {0, 0, 0.25, 0.25} that is 0.075 to 0.175.
            EXPECT_GT(MaxAlpha(levels[0], r.s0 + (r.s1 - r.s0) * 0.3, r.t0 + (r.t1 - r.t0) * 0.3,
                               r.s1 - (r.s1 - r.s0) * 0.3, r.t1 - (r.t1 - r.t0) * 0.3), 200);
            // The first rows, the last rows and the first columns of each rectangle must be fully
            // transparent on the top level.
            EXPECT_EQ(MaxAlpha(levels[0], r.s0, r.t0, r.s1, r.t0 + m), 0);
            EXPECT_EQ(MaxAlpha(levels[0], r.s0, r.t1 - m, r.s1, r.t1), 0);
            EXPECT_EQ(MaxAlpha(levels[0], r.s0, r.t0, r.s0 + m, r.t1), 0);
        }
        // The band s 0.375 to 1, t 0.875 to 1 stays clear on every level at least 8 wide; at width
        // 8 that is row 7 and columns 3 to 7.
        if (isWinter)
            for (const SDdsLevel& level : levels)
                if (level.width >= 8)
                    EXPECT_EQ(MaxAlpha(level, 0.375, 0.875, 1.0, 1.0), 0) << level.width;
    }
}

TEST(DemoImageSet, OverlaysAreClearWhereTheDemonstrationDrawsUnderThem)
{
    for (int w : {640, 800, 1024, 1280, 1600}) {
        CQorImage loading(Path("Data/LoadingScreen_" + std::to_string(w) + ".png"));
        // Two points low on the screen must be transparent, and the middle must be opaque.
        EXPECT_EQ(AlphaAt(loading, 0.5, 0.15), 0) << w;
        EXPECT_EQ(AlphaAt(loading, 0.24, 0.135), 0) << w;
        EXPECT_EQ(AlphaAt(loading, 0.5, 0.6), 255) << w;
    }
    CQorImage bar(Path("Data/StatsBar.png"));
    // The bar covers window heights 0.8825 to 1, so a window fraction maps into the image: 0.9433
    // becomes 0.0608 / 0.1175, or about 0.517.
    auto barAlpha = [&](double fx, double fy) { return AlphaAt(bar, fx, (fy - 0.8825) / 0.1175); };
    EXPECT_EQ(barAlpha(0.05, 0.9433), 0);      // pie
    EXPECT_EQ(barAlpha(0.222, 0.93), 0);       // wind gauge
    EXPECT_EQ(barAlpha(0.43, 0.94), 0);        // graph
    EXPECT_GT(barAlpha(0.7, 0.95), 100);       // behind the numbers
    for (const char* flare : {"Data/Flares/flare1.tga", "Data/Flares/sunflare.tga", "Data/Flares/moon.tga"}) {
        CQorImage f(Path(flare));
        // Flares must be square, dense at the centre, and clear at the middle of the left edge and
        // near the top-right corner.
        EXPECT_EQ(f.GetWidth(), f.GetHeight()) << flare;
        EXPECT_GT(AlphaAt(f, 0.5, 0.5), 100) << flare;
        EXPECT_EQ(AlphaAt(f, 0.01, 0.5), 0) << flare;
        EXPECT_EQ(AlphaAt(f, 0.99, 0.99), 0) << flare;
    }
}

// Sprites and atlas cells vanish along their edges in what their blending
// reads: the smoke is blended by its colour (alpha is ignored there), the
// projected lamp pattern is clamped at its edge, the rest is blended by alpha.
// The explosion's quad shows each cell up to 0.02 of the atlas below its top.
TEST(DemoImageSet, SpritesVanishAtTheEdgesTheirBlendingShows)
{
    struct SSpriteCase {
        const char* file;
        int grid;         // cells a side
        double shown;     // part of a cell's height the quad shows, from its bottom
        bool byColour;    // what must be 0 at the edge: the colour, else alpha
    };
    const SSpriteCase cases[] = {
        {"Resources/IMAGES/174.png", 8, 1.0, true},
        {"Resources/IMAGES/175.png", 16, 1.0 - 0.02 * 16, false},
        {"Data/Flares/sunflare.tga", 1, 1.0, false},
        {"Data/Flares/moon.tga", 1, 1.0, false},
        {"Data/Flares/flare1.tga", 1, 1.0, false},
        {"Data/Flares/flare2.tga", 1, 1.0, false},
        {"Data/Flares/flare3.tga", 1, 1.0, false},
        {"Data/Flares/flare4.tga", 1, 1.0, false},
        {"Data/Flares/flare6.tga", 1, 1.0, false},
        {"Data/spotlight/flare2.png", 1, 1.0, false},
        {"Data/spotlight/blurmap3.png", 1, 1.0, true},
    };
    for (const SSpriteCase& c : cases) {
        CQorImage image(Path(c.file));
        const unsigned depth = image.GetDepth();
        // Alpha checks need 4 channels; colour checks take any depth.
        ASSERT_TRUE(c.byColour || depth == 4) << c.file;
        // Cells are taken as square, with a side of width / grid: 1024 / 16 = 64 pixels for 175,
        // and ceil(64 x 0.68) = 44 rows checked.
        const int cell = static_cast<int>(image.GetWidth()) / c.grid;
        const int rows = static_cast<int>(std::ceil(cell * c.shown));
        int worst = 0;
        std::string where;
        // Keeps the largest value seen and the first pixel where it was reached, for the failure
        // message.
        auto check = [&](int x, int y) {
            const unsigned char* p = image.GetData() + (static_cast<size_t>(y) * image.GetWidth() + x) * depth;
            // The colour case takes the largest of the first three channels; otherwise channel 3
            // is read.
            const int value = c.byColour ? std::max({p[0], p[1], p[2]}) : p[3];
            if (value > worst) {
                worst = value;
                where = std::to_string(x) + ", " + std::to_string(y);
            }
        };
        // Per cell: the first row, the last shown row, and the left and right columns of the shown
        // rows.
        for (int cy = 0; cy < c.grid; ++cy)
            for (int cx = 0; cx < c.grid; ++cx) {
                const int x0 = cx * cell, y0 = cy * cell;
                for (int x = x0; x < x0 + cell; ++x) {
                    check(x, y0);
                    check(x, y0 + rows - 1);
                }
                for (int y = y0; y < y0 + rows; ++y) {
                    check(x0, y);
                    check(x0 + cell - 1, y);
                }
            }
        // Up to 2 out of 255 counts as vanished.
        EXPECT_LE(worst, 2) << c.file << " at pixel " << where;
    }
}

TEST(DemoImageSet, SkiesAndCubeFacesLookTheirPart)
{
    // Mean of each of the first three channels, stepping by the image's depth, so 3- and 4-channel
    // images both work.
    auto mean = [](const std::string& relative) {
        CQorImage image(Path(relative));
        double sum[3] = {0, 0, 0};
        const size_t n = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < 3; ++c)
                sum[c] += image.GetData()[i * image.GetDepth() + c];
        return std::array<double, 3>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    const auto day = mean("Resources/IMAGES/154.png"), night = mean("Resources/IMAGES/155.png"),
               winter = mean("Resources/IMAGES/156.png");
    // Day: blue at least 20 above red. Night: channel sum under 120. Winter: red and blue within
    // 25, with a sum over 360.
    EXPECT_GT(day[2], day[0] + 20);                              // blue
    EXPECT_LT(night[0] + night[1] + night[2], 120);              // dark
    EXPECT_LT(std::fabs(winter[0] - winter[2]), 25);             // grey
    EXPECT_GT(winter[0] + winter[1] + winter[2], 3 * 120);
    for (int set = 0; set < 2; ++set) {
        unsigned side = 0;
        for (int f = 0; f < 6; ++f) {
            // Two sets of six faces: files 162 to 167 and 168 to 173.
            const std::string bytes = ReadBytes(Path("Resources/IMAGES/" + std::to_string(162 + set * 6 + f) + ".dds"));
            SDDSStreamImage face;
            ASSERT_TRUE(ReadDDSStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), face));
            EXPECT_EQ(face.width, face.height);
            // The first face sets the side; all six must be square and share it.
            side = side ? side : face.width;
            EXPECT_EQ(face.width, side);
            double light = 0;
            // Sums the first three channels of each pixel, stepping by depth; after the division,
            // light is a mean from 0 to 765.
            for (size_t i = 0; i < face.pixels.size(); i += face.depth)
                light += face.pixels[i] + face.pixels[i + 1] + face.pixels[i + 2];
            light /= face.pixels.size() / face.depth;
            // +z looks up into the sky, -z down at the ground.
            if (f == 5)
                EXPECT_GT(light, 3 * 140) << set;
            // The limit is 330 for set 0 and 600 for set 1.
            if (f == 2)
                EXPECT_LT(light, 3 * 110 + set * 3 * 90) << set;
        }
    }
}
