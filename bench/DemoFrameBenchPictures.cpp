// Pictures of the demonstration's frame for before-and-after comparisons of
// drawing changes: the generated data set with all four seasons loaded, one
// camera, frames at held path times drawn on the headless context at
// 640 x 480 and written as PPM files; and the comparison of two such folders.
//
//   DemoFrameBenchPictures write <folder> [camera 1..3] [-var] [-lod]
//
// The defaults are the program's own: camera 2, level of detail off.
//   DemoFrameBenchPictures compare <before> <after>
//
// compare prints, per picture, the largest channel difference and the share
// of pixels differing by more than 2 levels; it fails when a picture is
// missing or more than 0.1% of a picture's pixels differ by more than 2.
#include <DemoSeasons.h>
#include <DemoShared.h>
#include <DemoWindow.h>
#include <FrondelRT.h>
#include <QorDemoResources.h>
#include <QorOpenGLExtensions.h>
#include <QorResources.h>
#include <WindowHost.h>

#include "TestGLContext.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kWidth = 640;
const int kHeight = 480;
const double kTimes[] = {3.0, 12.0, 21.0, 30.0, 39.0, 48.0, 57.0};
const char* const kSeasonNames[4] = {"spring", "fall", "winter", "night"};

class CQuietHost : public CQorWindowHost {
public:
    int ChoosePixelFormat(int) override { return 1; }
    bool CreateContext() override { return true; }
    void MakeCurrent() override {}
    void DeleteContext() override {}
    void SwapBuffers() override { glFinish(); }
    void SetSwapInterval(int) override {}
    void Invalidate() override {}
    void GetWindowRect(int rect[4]) override
    {
        rect[0] = rect[1] = 0;
        rect[2] = kWidth;
        rect[3] = kHeight;
    }
    void ShowCursor(bool) override {}
    void SetTopmost() override {}
    void SetFocus() override {}
    void SetCapture(bool) override {}
    int PumpEvents() override { return 0; }
};

bool WritePpm(const std::string& path, const std::vector<unsigned char>& rgb)
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << kWidth << " " << kHeight << "\n255\n";
    // Rows top first, as the format stores them.
    for (int y = kHeight - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(&rgb[static_cast<size_t>(y) * kWidth * 3]), kWidth * 3);
    return out.good();
}

bool ReadPpm(const std::string& path, std::vector<unsigned char>& rgb)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int top = 0;
    in >> magic >> width >> height >> top;
    in.get();
    if (!in || magic != "P6" || width != kWidth || height != kHeight || top != 255)
        return false;
    rgb.resize(static_cast<size_t>(kWidth) * kHeight * 3);
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    return static_cast<size_t>(in.gcount()) == rgb.size();
}

std::string PictureName(int season, double time)
{
    char name[64];
    std::snprintf(name, sizeof name, "%s_%02d.ppm", kSeasonNames[season], static_cast<int>(time));
    return name;
}

int Write(const std::string& folder, int camera, bool var, bool lod)
{
    CTestGLContext context(kWidth, kHeight);
    if (!context.IsValid()) {
        std::fprintf(stderr, "no headless OpenGL context\n");
        return 1;
    }
    context.MakeCurrent();
    QorULoadAllExt(false);
    const std::string out = folder[0] == '/' ? folder : std::string(getcwd(nullptr, 0)) + "/" + folder;
    if (chdir(QOR_DEMO_DATA_DIR "/Exe") != 0) {
        std::fprintf(stderr, "no data set in %s\n", QOR_DEMO_DATA_DIR);
        return 1;
    }
    QorSetResourceProvider(QorDemoResource);
    QorSetDemoTableProvider(QorDemoTable);
    CQuietHost host;
    std::unique_ptr<CDemoWindow> window(new CDemoWindow());
    SDemoOptions options;
    options.m_bMusic = false;
    options.m_bLoop = true;
    options.m_bVar = var;
    options.m_bLod = lod;
    options.m_nCamera = camera;
    window->ApplyOptions(options);
    window->SetHost(&host);
    window->HandleSize(kWidth, kHeight);
    window->HandlePaint();
    if (window->m_bFrameSuppressed) {
        std::fprintf(stderr, "the scene did not load\n");
        return 1;
    }
    window->m_bMovie = true;
    std::vector<unsigned char> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int season = 0; season < 4; ++season) {
        window->m_nSeason = season;
        window->m_nCamera = camera;
        window->m_bRefreshMap0 = window->m_bRefreshMap1 = true;
        window->SetupSeason();
        window->SetTrackDuration(60.0f);
        for (double time : kTimes) {
            // Occlusion results arrive one test late: a few frames settle them.
            for (int i = 0; i < 3; ++i) {
                window->m_dMovieTime = time - 1.0 / 30.0;
                window->Draw();
            }
            glFinish();
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
            const std::string path = out + "/" + PictureName(season, time);
            if (!WritePpm(path, rgb)) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}

int Compare(const std::string& before, const std::string& after)
{
    int failures = 0;
    std::vector<unsigned char> a;
    std::vector<unsigned char> b;
    for (int season = 0; season < 4; ++season) {
        for (double time : kTimes) {
            const std::string name = PictureName(season, time);
            if (!ReadPpm(before + "/" + name, a) || !ReadPpm(after + "/" + name, b)) {
                std::printf("%-14s missing or unreadable\n", name.c_str());
                ++failures;
                continue;
            }
            int largest = 0;
            size_t changed = 0;
            for (size_t i = 0; i < a.size(); i += 3) {
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d = std::max(d, std::abs(a[i + c] - b[i + c]));
                largest = std::max(largest, d);
                changed += d > 2 ? 1 : 0;
            }
            const double share = static_cast<double>(changed) / static_cast<double>(a.size() / 3);
            const bool ok = share <= 0.001;
            std::printf("%-14s largest difference %3d, pixels off by more than 2: %.4f%%%s\n", name.c_str(),
                        largest, 100.0 * share, ok ? "" : "  DIFFERENT");
            failures += ok ? 0 : 1;
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "write") == 0) {
        int camera = 1;
        bool var = false;
        bool lod = false;
        for (int i = 3; i < argc; ++i) {
            if (std::strcmp(argv[i], "-var") == 0)
                var = true;
            else if (std::strcmp(argv[i], "-lod") == 0)
                lod = true;
            else if (argv[i][0] >= '1' && argv[i][0] <= '3' && argv[i][1] == '\0')
                camera = argv[i][0] - '1';
        }
        return Write(argv[2], camera, var, lod);
    }
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0)
        return Compare(argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s write <folder> [1|2|3] [-var] [-lod]\n"
                         "       %s compare <before> <after>\n",
                 argv[0], argv[0]);
    return 2;
}
