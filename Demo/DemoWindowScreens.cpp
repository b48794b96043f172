// What the demonstration shows around the fly-through: the loading screen
// with its bar, full-window fades, the path clock with the record and the
// closing screen, and the change to the next season.
#include "DemoWindow.h"

#include "DemoRules.h"
#include "DemoShared.h"

#include <QorImage.h>
#include <QorKeyState.h>
#include <QorProcessCalls.h>
#include <QorRandom.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glu.h>

#include <cstdio>
#include <exception>
#include <iostream>

namespace {

// A rectangle texture of the whole image, pixel-addressed; 0 when the image
// cannot be read (reported once).
unsigned MakeScreenTexture(const std::string& file, int size[2])
{
    // A std::exception from reading or converting the image jumps to the catch, which reports the
    // file and returns 0; size is written only after a successful upload, so on failure it keeps
    // whatever the caller had in it.
    try {
        CQorImage image(file);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        // Byte alignment lets rows whose byte width is not a multiple of four upload without row
        // padding being assumed.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Rectangle textures are addressed in texels, not 0 to 1, so callers pass pixel counts as
        // the far texture coordinates; they take no mipmaps, hence the plain linear filters and
        // edge clamping.
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The image's own format serves as both the internal format and the source format, so RGB
        // and RGBA images each upload without conversion.
        const GLenum format = image.GetFormat();
        glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, static_cast<GLint>(format), static_cast<GLsizei>(image.GetWidth()),
                     static_cast<GLsizei>(image.GetHeight()), 0, format, GL_UNSIGNED_BYTE, image.GetData());
        size[0] = static_cast<int>(image.GetWidth());
        size[1] = static_cast<int>(image.GetHeight());
        return texture;
    } catch (const std::exception& e) {
        std::cerr << "Failed to load " << file << " - " << e.what() << std::endl;
        return 0;
    }
}

// Draws the unit square, which the callers' 0 to 1 orthographic projection stretches over the
// whole viewport; s and t are the far texel coordinates, so passing 1024 and 768 shows a 1024 x
// 768 rectangle texture scaled to any window.
void FullWindowQuad(float s, float t)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2f(s, 0.0f);
    glVertex2f(1.0f, 0.0f);
    glTexCoord2f(s, t);
    glVertex2f(1.0f, 1.0f);
    glTexCoord2f(0.0f, t);
    glVertex2f(0.0f, 1.0f);
    glEnd();
}

bool KeyHeld(int virtualKey)
{
    // GetAsyncKeyState sets the sign bit of its result while the key is down, so this tests the
    // current state rather than a press since the last call.
    return GetAsyncKeyState(virtualKey) < 0;
}

} // namespace

void CDemoWindow::CheckEscape()
{
    // Any nonzero result from PumpEvents ends the program here, unlike the closing screen's
    // fade-out, which tests only the quit bit.
    if (m_pHost != nullptr) {
        const int events = m_pHost->PumpEvents();
        if (events != 0)
            QorDemoExit(0);
    }
    if (KeyHeld(VK_ESCAPE))
        QorDemoExit(0);
}

// A fade of -1 draws no fade; any other value is the alpha of a black layer over the screen. Space
// latches m_bSkipLoadingScreen, and from then on every call only checks Escape and returns without
// drawing or swapping.
void CDemoWindow::ShowLoadingScreen(float fade)
{
    CheckEscape();
    if (KeyHeld(VK_SPACE)) {
        m_bSkipLoadingScreen = true;
        return;
    }
    if (m_bSkipLoadingScreen)
        return;

    // The flag makes a failed load permanent: the texture stays 0 and later calls draw only the
    // bar.
    if (!m_bLoadingImageTried) {
        m_bLoadingImageTried = true;
        m_nLoadingTexture = MakeScreenTexture(QorScreenImageName("LoadingScreen", "png", GetClientWidth()),
                                              m_nLoadingImageSize);
    }

    // The 0 to 1 orthographic projection makes every coordinate below a fraction of the window.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glViewport(0, 0, GetClientWidth(), GetClientHeight());
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // The bar grows rightward from 0.23625 of the window width as objects report loading, with its
    // height fixed between 0.1308 and 0.1675.
    const float width = QorLoadingBarWidth(CCulledObject::GetLoadedCount(), m_bLoop);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    // The bar is drawn first with texturing and lighting off, and the image is then alpha-blended
    // over it, so the bar shows only where the image is transparent.
    glColor4f(0.6392157f, 0.73333335f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glVertex2f(0.23625f, 0.13083333f);
    glVertex2f(0.23625f + width, 0.13083333f);
    glVertex2f(0.23625f + width, 0.1675f);
    glVertex2f(0.23625f, 0.1675f);
    glEnd();

    if (m_nLoadingTexture != 0) {
        glEnable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
        glEnable(GL_TEXTURE_RECTANGLE_ARB);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_nLoadingTexture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Passing the image's own pixel size maps the whole image once over the window, whatever
        // the window size.
        FullWindowQuad(static_cast<float>(m_nLoadingImageSize[0]), static_cast<float>(m_nLoadingImageSize[1]));
        glDisable(GL_TEXTURE_RECTANGLE_ARB);
        glDisable(GL_BLEND);
    }

    if (fade != -1.0f)
        DrawFade(fade, 0.0f, 0.0f, 0.0f);
    // DrawFade leaves blending on, so it is switched off here whichever branch ran.
    glDisable(GL_BLEND);
    if (m_pHost != nullptr)
        m_pHost->SwapBuffers();
}

// Covers the viewport with one flat quad of the given colour, using the current blend function;
// alpha 0 leaves the picture as it is and 1 hides it. Lighting, texturing, depth test, fog,
// culling and alpha test stay disabled and blending enabled afterwards, so callers set their own
// state back.
void CDemoWindow::DrawFade(float alpha, float red, float green, float blue)
{
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_CULL_FACE);
    glDisable(GL_ALPHA_TEST);
    glViewport(0, 0, GetClientWidth(), GetClientHeight());
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, 1.0, 0.0, 1.0);
    glColor4f(red, green, blue, alpha);
    glBegin(GL_QUADS);
    glVertex2f(0.0f, 0.0f);
    glVertex2f(0.0f, 1.0f);
    glVertex2f(1.0f, 1.0f);
    glVertex2f(1.0f, 0.0f);
    glEnd();
    glMatrixMode(GL_MODELVIEW);
}

// In movie mode each call adds exactly 1/30 s whatever the frame took, so frames match a 30 Hz
// capture, e.g. 90 calls give 3.0 s; otherwise the wall-clock path timer is used.
void CDemoWindow::AdvancePathClock()
{
    double t;
    if (m_bMovie) {
        m_dMovieTime += 1.0 / 30.0;
        t = m_dMovieTime;
    } else {
        t = m_PathTimer.Elapsed(CQorTimer::Seconds);
    }
    m_dPathTime = t;

    // With free navigation the path simply restarts; otherwise the record is written, the closing
    // screen shown and, when looping, the season changes before the restart.
    if (t >= m_fPathDuration) {
        if (m_bFreeNavigation) {
            m_PathTimer.Stop();
            m_PathTimer = 0.0;
            m_PathTimer.Start();
            if (m_bMusic)
                CurrentSeason().m_Music.Play();
            m_dPathTime = 0.0;
            m_dMovieTime = 0.0;
            return;
        }
        if (m_bRecord && !m_Record.Write(CFrameRateRecord::DefaultPath()))
            std::cerr << "Failed to open frame rate output file\n";
        // Blocks for the whole closing sequence, about 6 s when looping and 14 s otherwise.
        ShowClosingScreen();
        if (m_bLoop)
            NextSeason();
        m_dPathTime = 0.0;
        m_dMovieTime = 0.0;
        // The timer restarts only after the closing screen, so none of its time counts toward the
        // next path.
        m_PathTimer.Stop();
        m_PathTimer = 0.0;
        m_PathTimer.Start();
        if (m_bMusic)
            CurrentSeason().m_Music.Play();
    }

    QorDemoShared().m_fPathTime = static_cast<float>(m_dPathTime);
    // Path time is reset to 0 above once it reaches the duration, so the fraction stays below 1,
    // e.g. 30 s of a 60 s path gives 0.5.
    m_fPathFraction = static_cast<float>(m_dPathTime / m_fPathDuration);
}

// Runs its own frame loop in three timed phases: a one-second fade in from white, a hold, then a
// one-second fade to black.
void CDemoWindow::ShowClosingScreen()
{
    CheckEscape();
    CQorWallTimer timer;
    timer = 0.0;
    timer.Start();
    while (timer.Elapsed(CQorTimer::Seconds) < 1.0) {
        const double elapsed = timer.Elapsed(CQorTimer::Seconds);
        DrawClosingScreen();
        // White alpha falls from 1 to 0 with the elapsed time, e.g. 0.75 after a quarter second.
        DrawFade(static_cast<float>(1.0 - elapsed), 1.0f, 1.0f, 1.0f);
        if (m_pHost != nullptr)
            m_pHost->SwapBuffers();
        CheckEscape();
    }

    timer = 0.0;
    timer.Start();
    // Drawn once and held: during the hold the loop only sleeps and checks Escape, with no redraw.
    DrawClosingScreen();
    if (m_pHost != nullptr)
        m_pHost->SwapBuffers();

    const double hold = m_bLoop ? 4.0 : 12.0;
    while (timer.Elapsed(CQorTimer::Seconds) < hold) {
        Sleep(10);
        CheckEscape();
    }

    timer = 0.0;
    timer.Start();
    while (timer.Elapsed(CQorTimer::Seconds) < 1.0) {
        const double elapsed = timer.Elapsed(CQorTimer::Seconds);
        DrawClosingScreen();
        // Black alpha rises with the elapsed time, e.g. half covered at 0.5 s.
        DrawFade(static_cast<float>(elapsed), 0.0f, 0.0f, 0.0f);
        if (m_pHost != nullptr) {
            m_pHost->SwapBuffers();
            // Only a quit request ends the fade-out; Escape stays queued.
            if ((m_pHost->PumpEvents() & QorHostQuitRequested) != 0)
                QorDemoExit(0);
        }
    }

    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    m_Overlay.m_nFrameCount = 0;
    m_Overlay.m_fRateSum = 0.0f;
    m_Overlay.m_fRateMax = 0.0f;
    // Resetting the minimum to the largest float lets the first rate of the next path become the
    // minimum.
    m_Overlay.m_fRateMin = 3.4028235e38f;
    // The frame under way when the path ended, and the next one, whose time
    // spans this screen, give no rate to the next path's benchmark.
    m_dFrameTime = 0.0;
    m_bFrameTimed = false;
}

void CDemoWindow::DrawClosingScreen()
{
    // Loaded on first use and only tried once; the image is picked by client width.
    if (!m_bClosingImageTried) {
        m_bClosingImageTried = true;
        m_nClosingTexture =
            MakeScreenTexture(QorScreenImageName("ClosingScreen", "jpg", GetClientWidth()), m_nClosingImageSize);
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glViewport(0, 0, GetClientWidth(), GetClientHeight());
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (m_nClosingTexture != 0) {
        glEnable(GL_TEXTURE_RECTANGLE_ARB);
        glBindTexture(GL_TEXTURE_RECTANGLE_ARB, m_nClosingTexture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        // Texel coordinates come from the window size, so the image maps pixel for pixel; a larger
        // image is cropped and a smaller one has its edge texels stretched by the clamping.
        FullWindowQuad(static_cast<float>(GetClientWidth()), static_cast<float>(GetClientHeight()));
    }
    glDisable(GL_TEXTURE_RECTANGLE_ARB);
    glDisable(GL_TEXTURE_2D);

    if (m_bBenchmark) {
        // Font and size are set once, the size from the viewport height at the first drawing.
        if (!m_bBenchmarkTextSet) {
            m_bBenchmarkTextSet = true;
            GLint viewport[4] = {0, 0, 0, 0};
            glGetIntegerv(GL_VIEWPORT, viewport);
            m_BenchmarkText.SetFontFace("Tahoma");
            m_BenchmarkText.SetSize(QorBenchmarkTextSize(viewport[3]));
        }
        m_BenchmarkText.SetColor(0.83f, 0.83f, 0.83f, 1.0f);
        glColor4f(0.83f, 0.83f, 0.83f, 1.0f);
        // The mean is the rate sum over the frame count, e.g. 1200 over 20 frames prints "60.0
        // Hz"; no frames prints 0.0.
        const double mean =
            m_Overlay.m_nFrameCount > 0 ? m_Overlay.m_fRateSum / static_cast<double>(m_Overlay.m_nFrameCount) : 0.0;
        char text[64];
        std::snprintf(text, sizeof text, "%.1f Hz", mean);
        m_BenchmarkText.Draw(text, 0.00625f, 0.975f, 0.0f);
    }
}

void CDemoWindow::NextSeason()
{
    // Smoke, explosion and music of the old season are cleared before m_nSeason changes, since
    // CurrentSeason() afterwards refers to the new one.
    for (std::unique_ptr<CMissilePath>& missile : m_vMissiles)
        missile->m_Emitter.Clear();
    m_Explosion.Reset();
    CurrentSeason().m_Music.Stop();

    m_nSeason = QorNextSeason(m_nSeason);
    CQorRandom random(true);
    // The camera depends on the new season and a random draw in the range 0 to 1000.
    m_nCamera = QorCameraForSeason(SeasonIndex(), random.GetUniform(0.0, 1000.0));

    // Both flags make SetShadowView0 and SetShadowView1 recapture their stored matrices for the
    // new season.
    m_bRefreshMap0 = true;
    m_bRefreshMap1 = true;
    SetupSeason();
    SetTrackDuration(60.0f);
}
