// demodata [--font FILE] [--verbose] OUT: writes the forest demonstration's
// whole data set into OUT (Exe/, Data/, Resources/, MANIFEST.txt). The set is
// built in a folder of a new name beside OUT and moved into place only when
// complete; OUT must be a new name, an empty folder or an earlier set
// (DemoTarget.h).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

#include "DemoFont.h"
#include "DemoForest.h"
#include "DemoImageFiles.h"
#include "DemoMachine.h"
#include "DemoManifest.h"
#include "DemoModels.h"
#include "DemoMusic.h"
#include "DemoOutput.h"
#include "DemoSceneImages.h"
#include "DemoScreens.h"
#include "DemoSpecies.h"
#include "DemoTarget.h"
#include "DemoTextures.h"
#include "DemoTracks.h"
#include "DemoTrees.h"
#include "DemoWater.h"

namespace fs = std::filesystem;

namespace {

// Copies the floats' raw bytes, sizeof(float) bytes each, with no conversion; a table of 3 floats
// becomes 12 bytes.
std::string FloatBytes(const std::vector<float>& values)
{
    // Little-endian float32, as this machine holds them.
    return std::string(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(float));
}

// The file is Resources/TABLES/NAME.f32, and its description gets the float count appended: a
// 3-float table described "x" is listed as "x, 3 floats".
void WriteTable(CDemoOutput& out, const std::string& name, const std::vector<float>& values, const std::string& what)
{
    out.Write("Resources/TABLES/" + name + ".f32", FloatBytes(values),
              what + ", " + std::to_string(values.size()) + " floats");
}

void WriteImages(CDemoOutput& out, CDemoFont& font)
{
    const std::string img = "Resources/IMAGES/";
    DemoWritePng(out, img + "136.png", DemoWaterTexture(136, 256), "water map texture");
    DemoWriteCodec(out, img + "137.jpg", DemoWaterTexture(137, 256), "water detail texture");
    DemoWritePng(out, img + "138.png", DemoWaterTexture(138, 256), "water wave texture");
    DemoWritePng(out, img + "154.png", DemoSky(0, 1024, 512), "sky of spring and fall");
    DemoWritePng(out, img + "155.png", DemoSky(2, 1024, 512), "sky of the night");
    DemoWritePng(out, img + "156.png", DemoSky(1, 1024, 512), "sky of winter");
    // The two sets share the face order: set 0 takes files 162 to 167 and the winter set 168 to
    // 173, so set 1, face 3 goes to 162 + 6 + 3 = 171.dds and is described "winter cube face +x".
    const char* faces[6] = {"-x", "-y", "-z", "+x", "+y", "+z"};
    for (int set = 0; set < 2; ++set)
        for (int f = 0; f < 6; ++f)
            DemoWriteDds(out, img + std::to_string(162 + set * 6 + f) + ".dds", DemoCubeFace(set == 1, f, 256), false,
                         std::string(set == 1 ? "winter" : "day") + " cube face " + faces[f]);
    DemoWritePng(out, img + "174.png", DemoSmokeAtlas(512), "smoke atlas, 53 cells of 8 x 8");
    DemoWritePng(out, img + "175.png", DemoExplosionAtlas(1024), "explosion atlas, 210 cells of 16 x 16");
    const char* barks[10] = {"TulipBark.tga",    "Azaleabark.tga", "Carolinabuckthornbark.tga", "Crepemyrtlebark.tga",
                             "Douglasfirbark.tga", "Oakbark-full.tga", "Pinebark.tga", "Sourwoodbark.tga",
                             "Sprucebark.tga",   "Sugarmaplebark.tga"};
    // Bark b goes to 178 + b, so the ten barks take 178 to 187, just before the leaf composites.
    for (int b = 0; b < 10; ++b)
        DemoWritePng(out, img + std::to_string(178 + b) + ".png", DemoBark(b, 256), std::string("bark ") + barks[b]);
    DemoWriteDds(out, img + "188.dds", DemoLeafComposite(1, 1024), true, "fall leaves, 24 rectangles");
    DemoWriteDds(out, img + "189.dds", DemoLeafComposite(2, 1024), true, "winter leaves, 23 rectangles");
    DemoWriteDds(out, img + "190.dds", DemoLeafComposite(0, 1024), true, "green leaves, 24 rectangles");
    (void)font;
}

void WriteTables(CDemoOutput& out)
{
    for (int c = 1; c <= 3; ++c)
        WriteTable(out, "camera_path_" + std::to_string(c), DemoCameraPath(c), "camera path, 2250 keys");
    const std::vector<std::vector<float>> machine = DemoMachineTracks();
    for (size_t i = 0; i < machine.size(); ++i) {
        char name[32];
        // %02d pads the one-based index, so the first track is machine_track_01 and the tenth
        // machine_track_10; 32 bytes hold any int.
        std::snprintf(name, sizeof(name), "machine_track_%02d", static_cast<int>(i + 1));
        WriteTable(out, name, machine[i], "machine part track, 2250 keys");
    }
    for (int k = 1; k <= 5; ++k)
        WriteTable(out, "smoke_path_" + std::to_string(k), DemoSmokePath(k), "missile path, 2250 keys");
    for (int k = 1; k <= 6; ++k)
        WriteTable(out, "gust_" + std::to_string(k), DemoGust(k), "gust percentages, 2250 samples");
    WriteTable(out, "explosion_atlas", DemoExplosionTable(), "explosion atlas, 210 cells");
    WriteTable(out, "smoke_atlas", DemoSmokeTable(), "smoke atlas, 53 cells");
}

// Each species gives two files with the same stem, one in the green folder and one in the winter
// folder; the leaf count in each description comes from that season's own list.
void WriteTrees(CDemoOutput& out)
{
    for (const SDemoSpecies& s : DemoSpeciesList())
        for (int winter = 0; winter < 2; ++winter) {
            const std::vector<uint8_t> bytes = DemoTreeFile(s, winter == 1);
            const std::string folder = winter ? "Data/FDL Files Winter Scene/" : "Data/FDL Files Green Scene/";
            const size_t leaves = winter ? s.m_vWinterLeaves.size() : s.m_vGreenLeaves.size();
            out.Write(folder + DemoTreeStem(s) + ".fdj", bytes.data(), bytes.size(),
                      std::string(s.m_szName) + " tree definition, " + std::to_string(leaves) + " leaf textures");
        }
}

// The forest is planted once from the camera eyes, and its parts go to separate files; verbose
// only prints notes to stderr and does not change any file.
void WriteForest(CDemoOutput& out, bool verbose)
{
    const SDemoForest forest = DemoPlantForest(DemoCameraEyes());
    if (verbose)
        for (const SDemoVec& point : forest.m_vNearCamera)
            std::fprintf(stderr, "demodata: a camera passes near the tree at %g, %g\n", point.x, point.y);
    out.Write("Data/HandPlaced.fdk", DemoForestFileText(forest.m_vHandPlaced),
              "hand-placed trees, " + std::to_string(forest.m_vHandPlaced.size()) + " lines");
    out.Write("Data/Forest.fdk", DemoForestFileText(forest.m_vForest),
              "forest trees, " + std::to_string(forest.m_vForest.size()) + " lines");
    out.Write("Data/EffectTrees.fdk", DemoForestFileText(forest.m_vEffect),
              "gust trees, " + std::to_string(forest.m_vEffect.size()) + " lines");
    out.Write("Data/billboards.fdw", DemoBillboardFileBytes(forest.m_vBillboards),
              "billboards, " + std::to_string(forest.m_vBillboards.size()) + " records");
    // Underbrush records take types 0 to 7 in turn by index, so the tenth record (index 9) has
    // type 1.
    std::vector<std::pair<SDemoVec, int>> brush;
    for (size_t i = 0; i < forest.m_vBrush.size(); ++i)
        brush.push_back({forest.m_vBrush[i], static_cast<int>(i % 8)});
    out.Write("Data/UnderBrush/lots_of_brush.fdw", DemoBillboardFileBytes(brush),
              "underbrush, " + std::to_string(brush.size()) + " records, " + std::to_string(forest.m_nBrushUsed) +
                  " used");
}

void WriteSceneImages(CDemoOutput& out, CDemoFont& font)
{
    // The index is cast straight to EDemoSeason, so each name here labels the enum value of its
    // position: value 2 is written as billboards_winter.png.
    const char* seasons[4] = {"green", "fall", "winter", "night"};
    for (int s = 0; s < 4; ++s)
        DemoWritePng(out, std::string("Data/Billboards/billboards_") + seasons[s] + ".png",
                     DemoBillboardComposite(static_cast<EDemoSeason>(s), 1024),
                     std::string("billboard trees, ") + seasons[s]);
    // Single pictures in their cells' proportions (fir and pine 0.25 x 0.48,
    // maple 0.5 x 0.48, tulip 0.5 x 0.5 of the composite).
    DemoWriteCodec(out, "Data/Billboards/DouglasFir.jpg", DemoBillboardSingle(0, 128, 246), "billboard fir");
    DemoWriteCodec(out, "Data/Billboards/SugarMaple.jpg", DemoBillboardSingle(1, 256, 246), "billboard maple");
    DemoWriteCodec(out, "Data/Billboards/Tulip_green.jpg", DemoBillboardSingle(2, 256, 256), "billboard tulip");
    DemoWriteCodec(out, "Data/Billboards/WhitePine.jpg", DemoBillboardSingle(3, 128, 246), "billboard pine");
    DemoWriteDds(out, "Data/UnderBrush/bigbrush.dds", DemoUnderbrush(512, 256), true, "underbrush, two kinds");
    DemoWriteCodec(out, "Data/Flares/sunflare.tga", DemoFlare(0, 256), "sun sprite");
    DemoWriteCodec(out, "Data/Flares/moon.tga", DemoFlare(1, 256), "moon sprite");
    const char* flares[5] = {"flare1.tga", "flare2.tga", "flare3.tga", "flare4.tga", "flare6.tga"};
    for (int f = 0; f < 5; ++f)
        DemoWriteCodec(out, std::string("Data/Flares/") + flares[f], DemoFlare(2 + f, 128), "lens flare element");
    DemoWritePng(out, "Data/spotlight/blurmap3.png", DemoSpotlightImage(0, 256), "spotlight pattern");
    DemoWriteCodec(out, "Data/spotlight/blackmap.tga", DemoSpotlightImage(1, 64), "black map");
    DemoWritePng(out, "Data/spotlight/smoke.png", DemoSpotlightImage(2, 256), "spotlight cone smoke");
    DemoWritePng(out, "Data/spotlight/flare2.png", DemoSpotlightImage(3, 128), "spotlight glare");
    DemoWritePng(out, "Data/spotlight/black.png", DemoSpotlightImage(4, 128), "black cube face");
    DemoWritePng(out, "Data/spotlight/spotlight_mask.png", DemoSpotlightImage(5, 128), "spotlight mask face");
    DemoWritePng(out, "Data/DiagLines.png", DemoDiagonalLines(256, 64), "distance ring stripes");
    // The three arrays pair by index and file names carry only the width: LoadingScreen_1024.png
    // is 1024 by 768, and FrondelLogo_1024.png is made with DemoLogo(font, 92).
    const int widths[5] = {640, 800, 1024, 1280, 1600}, heights[5] = {480, 600, 768, 960, 1200};
    const int logos[5] = {57, 70, 92, 112, 140};
    for (int i = 0; i < 5; ++i) {
        const std::string w = std::to_string(widths[i]);
        DemoWritePng(out, "Data/LoadingScreen_" + w + ".png", DemoLoadingScreen(font, widths[i], heights[i]),
                     "loading screen");
        DemoWriteCodec(out, "Data/ClosingScreen_" + w + ".jpg", DemoClosingScreen(font, widths[i], heights[i]),
                       "closing screen");
        DemoWritePng(out, "Data/FrondelLogo_" + w + ".png", DemoLogo(font, logos[i]), "logo");
    }
    DemoWritePng(out, "Data/HelpScreen_1600.png", DemoHelpScreen(font), "help screen with the keys");
    DemoWritePng(out, "Data/StatsBar.png", DemoStatsBar(font), "statistics bar, labelled");
}

void WriteMusic(CDemoOutput& out)
{
    for (const SDemoPiece& piece : DemoPieces()) {
        const std::vector<float> samples = DemoSynthesise(piece);
        out.Write(std::string("Data/") + piece.m_szFile, DemoEncodeMp3(samples),
                  "music, MPEG-1 Layer III 44100 Hz mono, " + std::to_string(samples.size()) + " samples");
    }
}

// Exe is made first; the manifest is built from out only after every other file has gone through
// it, and is written last through Prepare and a plain fopen instead of Write. Any failure here
// throws std::runtime_error, which main catches and answers by removing the partial folder.
void WriteSet(CDemoOutput& out, CDemoFont& font, bool verbose)
{
    out.MakeFolder("Exe");
    WriteImages(out, font);
    WriteTables(out);
    WriteTrees(out);
    WriteForest(out, verbose);
    DemoWriteModels(out);
    WriteSceneImages(out, font);
    std::string waterWhat;
    // DemoWaterData fills waterWhat with the description while returning the bytes.
    const std::string water = DemoWaterData(waterWhat);
    out.Write("Data/water/data.dat", water, waterWhat);
    WriteMusic(out);
    const std::string manifest = DemoManifestText(out);
    const std::string path = out.Prepare("MANIFEST.txt");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(manifest.data(), 1, manifest.size(), file) != manifest.size() ||
        std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + path);
}

// Returns 1, so a bad command line exits with the same status as a failed run.
int Usage()
{
    std::fprintf(stderr, "usage: demodata [--font FILE] [--verbose] OUT\n"
                         "  --font FILE  the font of the screens' text\n"
                         "  --verbose    also print notes on the set: the trees a camera passes near\n");
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    // QOR_DEMODATA_FONT is the default; each --font replaces it, so the last one given wins.
    std::string font = QOR_DEMODATA_FONT;
    std::string target;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else if (std::strcmp(argv[i], "--font") == 0) {
            if (i + 1 == argc) {
                std::fprintf(stderr, "demodata: --font needs a FILE\n");
                return Usage();
            }
            font = argv[++i];
        } else if (argv[i][0] == '-' || !target.empty()) {
            return Usage();
        } else {
            target = argv[i];
        }
    }
    if (target.empty())
        return Usage();
    // Trailing slashes go, but a lone "/" is kept: "out//" becomes "out".
    while (target.size() > 1 && target.back() == '/')
        target.pop_back();
    // "." and ".." name their folder only through its parent.
    const fs::path given(target);
    // Run in /work with OUT ".", the absolute path /work/. normalises to /work/ and its
    // parent_path is /work, the folder itself; "a/.." likewise becomes the folder that contains a.
    if (given.filename() == "." || given.filename() == "..")
        target = fs::absolute(given).lexically_normal().parent_path().string();
    // The target is checked before anything is made, so a refusal leaves the disk as it was.
    const std::string refusal = DemoTargetRefusal(target);
    if (!refusal.empty()) {
        std::fprintf(stderr,
                     "demodata: %s; nothing was changed (OUT must be a new name, an empty folder or a data set "
                     "that demodata wrote)\n",
                     refusal.c_str());
        return 1;
    }
    std::string partial;
    std::error_code error;
    try {
        // The font is opened first, so a bad --font fails before any folder is created.
        CDemoFont text(font);
        const fs::path parent = fs::path(target).parent_path();
        // The error_code overloads report failure through error instead of throwing; missing
        // parent folders are created here, before the partial folder is made beside the target.
        if (!parent.empty() && !fs::is_directory(parent, error)) {
            fs::create_directories(parent, error);
            if (error)
                throw std::runtime_error("cannot make the folder " + parent.string() + ": " + error.message());
        }
        // The set is written entirely inside the partial folder; DemoPlaceSet runs only after
        // WriteSet returns without throwing.
        partial = DemoMakePartialFolder(target);
        CDemoOutput out(partial);
        WriteSet(out, text, verbose);
        DemoPlaceSet(partial, target);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "demodata: %s\n", e.what());
        // partial is still empty when the font or the parent folder failed, and then there is
        // nothing to remove; remove_all reports through error and its failure is not shown.
        if (!partial.empty())
            fs::remove_all(partial, error);
        return 1;
    }
    return 0;
}
