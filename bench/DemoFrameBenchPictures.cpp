// Pictures of the demonstration's frame for before-and-after comparisons of
// drawing changes: the generated data set with all four seasons loaded, one
// camera, frames at held path times drawn on the headless context at
// 640 x 480 and written as PPM files; and the comparison of two such folders.
//
//   DemoFrameBenchPictures write <folder> [camera 1..3] [-var] [-lod]
//
// The defaults are the program's own: camera 2, level of detail off.
// -blocks (any mode) keeps DDS textures compressed on the software renderer.
//   DemoFrameBenchPictures compare <before> <after>
//
//   DemoFrameBenchPictures time <frames> [camera] [-var] [-lod] [-fall|-winter|-night]
//   DemoFrameBenchPictures hold <time> <frames> [camera] [-var] [-lod] [-fall|...]
//   DemoFrameBenchPictures passes <frames> [camera] [-var] [-lod] [-fall|...]
//
// time draws <frames> frames at each of ten path times and prints the mean
// and median frame and the processor time of all threads and of the drawing
// thread; hold draws frames at one path time (for a profiler) and prints the
// trees and triangles drawn. passes draws the frames of time and prints,
// per pass and frame, the processor time of the drawing thread and of the
// renderer's other threads, and the renderer's own counts: vertices submitted, vertices shaded,
// primitives assembled, and fragments shaded against the picture's pixels
// (the overdraw).
//
// compare prints, per picture, the largest channel difference, the share of
// pixels differing by more than 2 levels and the count differing at all; it
// fails when a picture is missing or beyond the tolerances below.
#include <DDSImage.h>
#include <DemoSeasons.h>
#include <DemoShared.h>
#include <DemoWindow.h>
#include <FrondelRT.h>
#include <QorDemoResources.h>
#include <QorOpenGLExtensions.h>
#include <QorResources.h>
#include <TreeInstance.h>
#include <WindowHost.h>

#include "TestGLContext.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

// The headless context is EGL's, and every EGL call checks for a fork with a
// system call; the program draws under GLX, which does not. The emulation
// asks for the current context thousands of times a frame, so without this
// the pictures tool would time system calls the program never makes.
extern "C" pid_t getpid()
{
    static const pid_t s_Pid = static_cast<pid_t>(syscall(SYS_getpid));
    return s_Pid;
}

namespace {

const int kWidth = 640;
const int kHeight = 480;
const double kTimes[] = {3.0, 12.0, 21.0, 30.0, 39.0, 48.0, 57.0};
const char* const kSeasonNames[4] = {"spring", "fall", "winter", "night"};
// Two runs of one build differ in a few isolated pixels (at most 16 of a
// picture seen): the comparison allows 0.01% of the pixels off by more than
// 2 levels and 0.05% off at all, so a change that moves whole leaves or
// shades a surface by one level fails.
const double kChangedShare = 0.0001;
const double kTouchedShare = 0.0005;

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

double Milliseconds(const timespec& from, const timespec& to)
{
    return static_cast<double>(to.tv_sec - from.tv_sec) * 1e3 + static_cast<double>(to.tv_nsec - from.tv_nsec) / 1e6;
}

const char* const kPassNames[CDemoWindow::PassCount] = {"shadow maps", "sky", "scenery", "branches", "leaves",
                                                        "billboards", "underbrush", "overlays"};
// The renderer's pipeline statistics read per pass, one query each.
const GLenum kCounters[] = {GL_VERTICES_SUBMITTED_ARB, GL_VERTEX_SHADER_INVOCATIONS_ARB,
                            GL_PRIMITIVES_SUBMITTED_ARB, GL_FRAGMENT_SHADER_INVOCATIONS_ARB};
const int kCounterCount = 4;

struct SPassCost {
    double own = 0.0; // drawing thread, ms
    double all = 0.0; // every thread, ms
    double counts[kCounterCount] = {};
};

// Work of each pass: the renderer finishes at every pass end, so the
// processor time since the last one is the pass's own.
class CPassMeter {
public:
    // finish false: the drawing thread's time alone, with no counts and the
    // renderer left to overlap the passes as in the program.
    explicit CPassMeter(bool finish) : m_bFinish(finish) {}

    bool Init()
    {
        m_pGen = reinterpret_cast<PFNGLGENQUERIESPROC>(QorUGetProcAddress("glGenQueries"));
        m_pBegin = reinterpret_cast<PFNGLBEGINQUERYPROC>(QorUGetProcAddress("glBeginQuery"));
        m_pEnd = reinterpret_cast<PFNGLENDQUERYPROC>(QorUGetProcAddress("glEndQuery"));
        m_pResult = reinterpret_cast<PFNGLGETQUERYOBJECTUI64VPROC>(QorUGetProcAddress("glGetQueryObjectui64v"));
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        m_bCounts = m_bFinish && m_pGen && m_pBegin && m_pEnd && m_pResult && extensions &&
                    std::strstr(extensions, "GL_ARB_pipeline_statistics_query");
        if (m_bCounts)
            m_pGen(kCounterCount, m_nQueries);
        return m_bCounts;
    }
    void Start()
    {
        if (m_bFinish)
            glFinish();
        Clocks(m_Own, m_All);
        Begin();
        m_bRunning = true;
    }
    void Mark(int pass)
    {
        if (!m_bRunning)
            return;
        if (m_bFinish)
            glFinish();
        timespec own;
        timespec all;
        Clocks(own, all);
        SPassCost& cost = m_Costs[pass];
        cost.own += Milliseconds(m_Own, own);
        cost.all += Milliseconds(m_All, all);
        if (m_bCounts) {
            for (int k = 0; k < kCounterCount; ++k)
                m_pEnd(kCounters[k]);
            for (int k = 0; k < kCounterCount; ++k) {
                GLuint64 value = 0;
                m_pResult(m_nQueries[k], GL_QUERY_RESULT, &value);
                cost.counts[k] += static_cast<double>(value);
            }
        }
        Begin();
        m_Own = own;
        m_All = all;
    }
    void Stop()
    {
        if (m_bRunning && m_bCounts)
            for (int k = 0; k < kCounterCount; ++k)
                m_pEnd(kCounters[k]);
        m_bRunning = false;
    }
    const SPassCost& Cost(int pass) const { return m_Costs[pass]; }
    bool HasCounts() const { return m_bCounts; }

private:
    static void Clocks(timespec& own, timespec& all)
    {
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &all);
    }
    void Begin()
    {
        if (m_bCounts)
            for (int k = 0; k < kCounterCount; ++k)
                m_pBegin(kCounters[k], m_nQueries[k]);
    }

    PFNGLGENQUERIESPROC m_pGen = nullptr;
    PFNGLBEGINQUERYPROC m_pBegin = nullptr;
    PFNGLENDQUERYPROC m_pEnd = nullptr;
    PFNGLGETQUERYOBJECTUI64VPROC m_pResult = nullptr;
    bool m_bFinish;
    bool m_bCounts = false;
    bool m_bRunning = false;
    GLuint m_nQueries[kCounterCount] = {};
    timespec m_Own{};
    timespec m_All{};
    SPassCost m_Costs[CDemoWindow::PassCount];
};

// The path clock of movie mode from the very first frame, so that no wall
// clock reaches the wind or the trees' time; no movie frames are written.
class CHeldWindow : public CDemoWindow {
public:
    void AfterSwap() override {}
    void FramePassEnd(EFramePass pass) override
    {
        if (m_pMeter != nullptr)
            m_pMeter->Mark(pass);
    }

    CPassMeter* m_pMeter = nullptr;
};

struct SScene {
    CTestGLContext context{kWidth, kHeight};
    CQuietHost host;
    std::unique_ptr<CHeldWindow> window;

    // Loads the data set's scene after one first frame; false with a message.
    bool Load(const SDemoOptions& given)
    {
        if (!context.IsValid()) {
            std::fprintf(stderr, "no headless OpenGL context\n");
            return false;
        }
        context.MakeCurrent();
        QorULoadAllExt(false);
        if (chdir(QOR_DEMO_DATA_DIR "/Exe") != 0) {
            std::fprintf(stderr, "no data set in %s\n", QOR_DEMO_DATA_DIR);
            return false;
        }
        QorSetResourceProvider(QorDemoResource);
        QorSetDemoTableProvider(QorDemoTable);
        window.reset(new CHeldWindow());
        SDemoOptions options = given;
        options.m_bMusic = false;
        window->ApplyOptions(options);
        window->SetHost(&host);
        window->HandleSize(kWidth, kHeight);
        window->m_bMovie = true;
        window->m_dMovieTime = -1.0 / 30.0;
        window->HandlePaint();
        if (window->m_bFrameSuppressed) {
            std::fprintf(stderr, "the scene did not load\n");
            return false;
        }
        return true;
    }
};

std::string Absolute(const std::string& folder)
{
    if (!folder.empty() && folder[0] == '/')
        return folder;
    char* here = getcwd(nullptr, 0);
    const std::string path = std::string(here != nullptr ? here : ".") + "/" + folder;
    std::free(here);
    return path;
}

// Kept out of line so that a profiler can collect from here on.
__attribute__((noinline)) void DrawHeldFrames(CDemoWindow& window, double time, int frames)
{
    for (int i = 0; i < frames; ++i) {
        window.m_dMovieTime = time - 1.0 / 30.0;
        window.HandlePaint();
    }
}

// Times single frames at held path times along the path: wall clock, the
// processor time of every thread (the renderer's threads rasterise) and of
// this thread alone, which is the program's own share.
int Time(int frames, const SDemoOptions& options)
{
    SScene scene;
    if (!scene.Load(options))
        return 1;
    const double times[] = {5, 12, 20, 27, 32, 37, 42, 47, 52, 57};
    std::vector<double> spent;
    double cpu = 0.0;
    double mainCpu = 0.0;
    for (double t : times) {
        // Occlusion results arrive one test late: a few frames settle them.
        DrawHeldFrames(*scene.window, t, 3);
        for (int i = 0; i < frames; ++i) {
            timespec wall[2];
            timespec all[2];
            timespec own[2];
            clock_gettime(CLOCK_MONOTONIC, &wall[0]);
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &all[0]);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own[0]);
            DrawHeldFrames(*scene.window, t, 1);
            clock_gettime(CLOCK_MONOTONIC, &wall[1]);
            clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &all[1]);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &own[1]);
            cpu += Milliseconds(all[0], all[1]);
            mainCpu += Milliseconds(own[0], own[1]);
            spent.push_back(Milliseconds(wall[0], wall[1]));
        }
    }
    double sum = 0.0;
    for (double x : spent)
        sum += x;
    const double n = static_cast<double>(spent.size());
    std::sort(spent.begin(), spent.end());
    std::printf("frame: mean %.2f ms, median %.2f ms; processor time of all threads %.2f ms, of the drawing thread "
                "%.2f ms\n",
                sum / n, spent[spent.size() / 2], cpu / n, mainCpu / n);
    return 0;
}

// Per pass: the work of one frame, averaged over frames at ten path times.
// The drawing thread's time comes from frames drawn as the program draws
// them; the renderer's threads and the counts from frames finished after
// every pass (finishing holds the drawing thread up in ways it is not in
// the program, so its time there is not the pass's).
int Passes(int frames, const SDemoOptions& options)
{
    SScene scene;
    if (!scene.Load(options))
        return 1;
    // A first round over the path is not counted: the renderer builds its
    // code for each new state the first time it meets it.
    std::unique_ptr<CPassMeter> overlapped;
    std::unique_ptr<CPassMeter> finished;
    const double times[] = {5, 12, 20, 27, 32, 37, 42, 47, 52, 57};
    int drawn = 0;
    for (int round = 0; round < 2; ++round) {
        overlapped.reset(new CPassMeter(false));
        finished.reset(new CPassMeter(true));
        overlapped->Init();
        if (!finished->Init() && round == 1)
            std::printf("no pipeline statistics on this context: times only\n");
        drawn = 0;
        for (double t : times) {
            DrawHeldFrames(*scene.window, t, 3);
            for (CPassMeter* meter : {overlapped.get(), finished.get()}) {
                scene.window->m_pMeter = meter;
                for (int i = 0; i < frames; ++i) {
                    meter->Start();
                    DrawHeldFrames(*scene.window, t, 1);
                    meter->Stop();
                }
                scene.window->m_pMeter = nullptr;
            }
            drawn += frames;
        }
    }
    const double n = static_cast<double>(drawn);
    const double pixels = static_cast<double>(scene.window->m_nViewport[2]) * scene.window->m_nViewport[3];
    std::printf("per frame (%d frames; picture %d x %d)\n", drawn, scene.window->m_nViewport[2],
                scene.window->m_nViewport[3]);
    std::printf("%-12s %9s %9s %11s %11s %11s %11s %8s\n", "pass", "draw ms", "raster ms", "vertices", "shaded",
                "primitives", "fragments", "overdraw");
    SPassCost total;
    double totalOwn = 0.0;
    for (int pass = 0; pass < CDemoWindow::PassCount; ++pass) {
        const double own = overlapped->Cost(pass).own;
        const SPassCost& cost = finished->Cost(pass);
        totalOwn += own;
        total.own += cost.own;
        total.all += cost.all;
        for (int k = 0; k < kCounterCount; ++k)
            total.counts[k] += cost.counts[k];
        std::printf("%-12s %9.2f %9.2f %11.0f %11.0f %11.0f %11.0f %8.2f\n", kPassNames[pass], own / n,
                    (cost.all - cost.own) / n, cost.counts[0] / n, cost.counts[1] / n, cost.counts[2] / n,
                    cost.counts[3] / n, cost.counts[3] / n / pixels);
    }
    std::printf("%-12s %9.2f %9.2f %11.0f %11.0f %11.0f %11.0f %8.2f\n", "frame", totalOwn / n,
                (total.all - total.own) / n, total.counts[0] / n, total.counts[1] / n, total.counts[2] / n,
                total.counts[3] / n, total.counts[3] / n / pixels);
    return 0;
}

int Hold(double time, int frames, const SDemoOptions& options)
{
    SScene scene;
    if (!scene.Load(options))
        return 1;
    // Occlusion results arrive one test late: a few frames settle them.
    DrawHeldFrames(*scene.window, time, 3);
    DrawHeldFrames(*scene.window, time, frames);
    int drawn = 0;
    long long branches = 0;
    long long leaves = 0;
    for (CTreeInstance* tree : scene.window->CurrentTrees()) {
        if (tree->m_nState != CCulledObject::Drawn || tree->m_pTree == nullptr)
            continue;
        int b = 0;
        int l = 0;
        tree->m_pTree->GetTriangleCounts(b, l);
        ++drawn;
        branches += b;
        leaves += l;
    }
    std::printf("trees drawn %d, branch triangles %lld, leaf triangles %lld\n", drawn, branches, leaves);
    return 0;
}

int Write(const std::string& folder, const SDemoOptions& given)
{
    const std::string out = Absolute(folder);
    SDemoOptions options = given;
    options.m_bLoop = true;
    SScene scene;
    if (!scene.Load(options))
        return 1;
    CDemoWindow* window = scene.window.get();
    const int camera = options.m_nCamera;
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
            size_t touched = 0;
            for (size_t i = 0; i < a.size(); i += 3) {
                int d = 0;
                for (int c = 0; c < 3; ++c)
                    d = std::max(d, std::abs(a[i + c] - b[i + c]));
                largest = std::max(largest, d);
                changed += d > 2 ? 1 : 0;
                touched += d > 0 ? 1 : 0;
            }
            const double pixels = static_cast<double>(a.size() / 3);
            const double share = static_cast<double>(changed) / pixels;
            const bool ok = share <= kChangedShare && static_cast<double>(touched) <= kTouchedShare * pixels;
            std::printf("%-14s largest difference %3d, pixels off by more than 2: %.4f%%, pixels off at all: %zu%s\n",
                        name.c_str(), largest, 100.0 * share, touched, ok ? "" : "  DIFFERENT");
            failures += ok ? 0 : 1;
        }
    }
    return failures == 0 ? 0 : 1;
}

// The switches after the first 'first' arguments.
SDemoOptions Switches(int argc, char** argv, int first)
{
    SDemoOptions options;
    for (int i = first; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "-var")
            options.m_bVar = true;
        else if (word == "-lod")
            options.m_bLod = true;
        else if (word == "-blocks")
            CDDSImage::SetExpandForSoftwareRenderer(false);
        else if (word == "-fall")
            options.m_nSeason = 1;
        else if (word == "-winter")
            options.m_nSeason = 2;
        else if (word == "-night")
            options.m_nSeason = 3;
        else if (word.size() == 1 && word[0] >= '1' && word[0] <= '3')
            options.m_nCamera = word[0] - '1';
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "write") == 0)
        return Write(argv[2], Switches(argc, argv, 3));
    if (argc == 4 && std::strcmp(argv[1], "compare") == 0)
        return Compare(argv[2], argv[3]);
    if (argc >= 3 && std::strcmp(argv[1], "time") == 0)
        return Time(std::max(1, std::atoi(argv[2])), Switches(argc, argv, 3));
    if (argc >= 3 && std::strcmp(argv[1], "passes") == 0)
        return Passes(std::max(1, std::atoi(argv[2])), Switches(argc, argv, 3));
    if (argc >= 4 && std::strcmp(argv[1], "hold") == 0)
        return Hold(std::atof(argv[2]), std::max(1, std::atoi(argv[3])), Switches(argc, argv, 4));
    std::fprintf(stderr,
                 "usage: %s write <folder> [1|2|3] [-var] [-lod]\n"
                 "       %s compare <before> <after>\n"
                 "       %s time <frames> [1|2|3] [-var] [-lod] [-fall|-winter|-night]\n"
                 "       %s hold <time> <frames> [1|2|3] [-var] [-lod] [-fall|-winter|-night]\n"
                 "       %s passes <frames> [1|2|3] [-var] [-lod] [-fall|-winter|-night]\n",
                 argv[0], argv[0], argv[0], argv[0], argv[0]);
    return 2;
}
