// The texture selector's preview: loading into its own context, drawing,
// zoom and tiling, and origin picking.
#include "TextureSelPreview.h"

#include "QorImage.h"
#include "QorWallTimer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>
#include <exception>

namespace {

// An image read and turned into a texture of the current context.
struct SMadeTexture {
    unsigned m_nTexture = 0;
    int m_nWidth = 0, m_nHeight = 0, m_nDepth = 0;
    float m_fMemory = 0.0f;
};

struct SKey {
    bool m_bOn = false;
    BYTE m_Red = 0, m_Green = 0, m_Blue = 0;
    int m_nTolerance = 0;
};

// Flags are set before ReadFile so the read uses them.
SMadeTexture MakeTextureFromFile(const std::string& file, unsigned flags, const SKey& key)
{
    CQorImage image;
    image.SetImageOptFlags(flags);
    image.ReadFile(file);
    SMadeTexture made;
    // Throws "No Image Loaded" when the read left nothing.
    made.m_nWidth = static_cast<int>(image.GetWidth());
    made.m_nHeight = static_cast<int>(image.GetHeight());
    made.m_nDepth = static_cast<int>(image.GetDepth());
    // Keying runs only when it is on and the depth is above 2; its duration goes to stderr.
    if (key.m_bOn && made.m_nDepth > 2) {
        CQorWallTimer timer;
        timer.Start();
        image.ConvertRGBtoRGBA(key.m_Red, key.m_Green, key.m_Blue, key.m_nTolerance);
        timer.Stop();
        std::fprintf(stderr, "ConvertRGBtoRGBA took %g\n", timer.Elapsed(CQorTimer::Milliseconds));
        std::fflush(stderr);
    }
    made.m_nTexture = image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    // Width, height and depth are read again after MakeTexture, so the description gets the values
    // the image holds once the texture exists.
    made.m_nWidth = static_cast<int>(image.GetWidth());
    made.m_nHeight = static_cast<int>(image.GetHeight());
    made.m_nDepth = static_cast<int>(image.GetDepth());
    made.m_fMemory = image.GetTextureSize();
    return made;
}

} // namespace

// The frame colours are sampled once here. SetSharedContext(false) gives the window its own
// context, which is the context every texture below is made and released in.
CTextureSelPreview::CTextureSelPreview()
    : m_Shadow(QorSystemFrameColor(COLOR_BTNSHADOW)), m_Highlight(QorSystemFrameColor(COLOR_BTNHIGHLIGHT))
{
    SetSharedContext(false);
}

CTextureSelPreview::~CTextureSelPreview() = default;

// Code 1 is the notification the parent receives. PostUpdate posts it rather than sending it.
void CTextureSelPreview::Notify()
{
    SetCode(1);
    PostUpdate();
}

// The old texture is released inside its own context. The incoming texture name is cleared because
// it belongs to the caller's context; vWindowInitialExposure or the draw's reload reads the file
// again here.
void CTextureSelPreview::SetImage(const CQorTextureInfo& info)
{
    {
        CQorOwnContext scope(*this);
        m_Texture.Release();
    }
    m_Info = info;
    m_Info.SetTexture(0);
    m_Reload.Reset();
}

CQorTextureInfo& CTextureSelPreview::GetImage() { return m_Info; }

void CTextureSelPreview::SetImageOptFlags(unsigned flags)
{
    m_Info.SetOptFlags(flags);
    LoadImage(m_Info.GetFilename());
}

// The old texture is released only after the new one exists, so a failed read keeps the old one.
// The message box waits until the scope has restored the caller's context.
bool CTextureSelPreview::LoadImage(std::string file)
{
    std::string error;
    {
        CQorOwnContext scope(*this);
        try {
            SMadeTexture made = MakeTextureFromFile(file, m_Info.GetOptFlags(), SKey{});
            m_Texture.Release();
            m_Texture.Adopt(made.m_nTexture);
            m_Info.SetFilename(file);
            m_Info.SetTexture(made.m_nTexture);
            m_Info.SetWidth(made.m_nWidth);
            m_Info.SetHeight(made.m_nHeight);
            m_Info.SetDepth(made.m_nDepth);
            m_fTextureMemory = made.m_fMemory;
            m_Reload.Reset();
            WindowForceUpdate(false);
        } catch (const std::exception& failure) {
            error = failure.what();
            if (error.empty())
                error = "The image could not be read.";
        }
    }
    if (!error.empty()) {
        std::fputs("LoadImage\n", stderr);
        std::fflush(stderr);
        AfxMessageBox(error.c_str());
        return false;
    }
    Notify();
    return true;
}

// The file name is unchanged. Unlike LoadImage, Notify runs even after a failure.
void CTextureSelPreview::LoadWithTransparency()
{
    std::string error;
    {
        CQorOwnContext scope(*this);
        try {
            SKey key;
            key.m_bOn = m_bTransparency;
            key.m_Red = m_KeyColor[0];
            key.m_Green = m_KeyColor[1];
            key.m_Blue = m_KeyColor[2];
            key.m_nTolerance = m_nTolerance;
            SMadeTexture made = MakeTextureFromFile(m_Info.GetFilename(), m_Info.GetOptFlags(), key);
            // The replaced texture goes at once, in the context it was made in.
            m_Texture.Release();
            m_Texture.Adopt(made.m_nTexture);
            m_Info.SetTexture(made.m_nTexture);
            m_Info.SetWidth(made.m_nWidth);
            m_Info.SetHeight(made.m_nHeight);
            m_Info.SetDepth(made.m_nDepth);
            m_fTextureMemory = made.m_fMemory;
            m_Reload.Reset();
            WindowForceUpdate(false);
        } catch (const std::exception& failure) {
            error = failure.what();
            if (error.empty())
                error = "The image could not be read.";
        }
    }
    if (!error.empty()) {
        std::fputs("LoadWithTransparency\n", stderr);
        std::fflush(stderr);
        AfxMessageBox(error.c_str());
    }
    Notify();
}

// Only the colour is stored here; LoadWithTransparency applies it.
void CTextureSelPreview::SetTransparentColor(BYTE red, BYTE green, BYTE blue)
{
    m_KeyColor[0] = red;
    m_KeyColor[1] = green;
    m_KeyColor[2] = blue;
    m_bTransparency = true;
}

void CTextureSelPreview::ClearTransparency() { m_bTransparency = false; }
void CTextureSelPreview::SetTolerance(int tolerance) { m_nTolerance = tolerance; }

// Picking forces zoom 1 without tiling because QorPickOrigin assumes the plain fitted picture.
// Before the window exists, no notification or redraw is sent.
void CTextureSelPreview::SetOriginMode(bool picking, bool shown)
{
    m_bOriginPicking = picking;
    m_bOriginShown = shown;
    if (!picking)
        return;
    m_fZoom = 1.0f;
    m_bTile = false;
    if (m_hWnd) {
        Notify();
        WindowForceUpdate(false);
    }
}

void CTextureSelPreview::SetOrigin(CVec origin)
{
    auto clamp = [](float value) { return !(value >= 0.0f) ? 0.0f : value > 1.0f ? 1.0f : value; };
    m_Origin = origin;
    m_Origin.x = clamp(m_Origin.x);
    m_Origin.y = clamp(m_Origin.y);
}

CVec CTextureSelPreview::GetOrigin() { return m_Origin; }

void CTextureSelPreview::SetTile(bool tile)
{
    m_bTile = tile;
    WindowForceUpdate(false);
}

void CTextureSelPreview::SetZoom(float zoom)
{
    m_fZoom = QorClampZoom(zoom);
    WindowForceUpdate(false);
    Notify();
}

// A smaller factor shows a larger picture: 1 becomes 0.5, and GetZoomPercent then gives 200.
void CTextureSelPreview::ZoomIn()
{
    // While picking, the zoom stays at 1 with no redraw or notification.
    if (m_bOriginPicking) {
        m_fZoom = 1.0f;
        m_bTile = false;
        return;
    }
    SetZoom(m_fZoom * 0.5f);
}

void CTextureSelPreview::ZoomOut()
{
    if (m_bOriginPicking) {
        m_fZoom = 1.0f;
        m_bTile = false;
        return;
    }
    SetZoom(m_fZoom * 2.0f);
}

// This is the inverse of the factor: 0.25 gives 400 and 4 gives 25.
double CTextureSelPreview::GetZoomPercent() { return 100.0 / m_fZoom; }

// Callbacks.

void CTextureSelPreview::vWindowDestroyed()
{
    // The textures go with the context.
    m_Texture.Forget();
    m_Info.SetTexture(0);
}

void CTextureSelPreview::vWindowMouseButtonRelease(CMouseState&) {}

// This runs the deferred load that SetImage leaves for the first exposure.
void CTextureSelPreview::vWindowInitialExposure()
{
    if (m_Info.GetTexture() == 0 && !m_Info.GetFilename().empty())
        LoadImage(m_Info.GetFilename());
}

// Both press and motion pick, so dragging moves the origin continuously. The redraw happens even
// when nothing was picked.
void CTextureSelPreview::PickOrigin(CMouseState& mouse)
{
    float u = 0.0f, v = 0.0f;
    if (m_bOriginPicking &&
        QorPickOrigin(mouse.GetX(), mouse.GetY(), GetWidth(), GetHeight(), m_Info.GetAspectRatio(), u, v)) {
        m_Origin.x = u;
        m_Origin.y = v;
    }
    WindowForceUpdate(false);
}

void CTextureSelPreview::vWindowMouseButtonPress(CMouseState& mouse) { PickOrigin(mouse); }

void CTextureSelPreview::vWindowMouseMotion(CMouseState& mouse, CPoint&) { PickOrigin(mouse); }

// A positive delta doubles the factor and so shrinks the picture; a zero delta only reapplies the
// clamp.
void CTextureSelPreview::vWindowMouseWheelMotion(CMouseState&, short delta)
{
    if (m_bOriginPicking) {
        m_fZoom = 1.0f;
        m_bTile = false;
        return;
    }
    float zoom = m_fZoom;
    if (delta > 0)
        zoom *= 2.0f;
    else if (delta < 0)
        zoom *= 0.5f;
    SetZoom(zoom);
}

void CTextureSelPreview::vWindowDraw()
{
    const int w = GetWidth(), h = GetHeight();
    // Without width or height there is nothing to fit the picture into.
    if (w <= 0 || h <= 0)
        return;
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);

    glViewport(0, 0, w, h);
    QorDrawCheckerboard(w, h, 15);
    QorDrawPreviewBevel(w, h, m_Shadow, m_Highlight);

    // The inner viewport leaves out the two-pixel bevel, and the unit projection matches
    // QorFitPicture's extents.
    glViewport(2, 2, w - 4, h - 4);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, 1.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    // A texture of another context, or one deleted, is read again here.
    unsigned texture = m_Texture.Live();
    // A description naming a texture other than the one owned here drops the owned one. A reload
    // that fails leaves texture 0, and SetTexture then records 0 in the description.
    if (texture && m_Info.GetTexture() != texture) {
        m_Texture.Release();
        texture = 0;
    }
    if (!texture) {
        m_Texture.Release();
        if (m_Reload.Reload(m_Info))
            m_Texture.Adopt(m_Info.GetTexture());
        texture = m_Texture.Live();
    }
    m_Info.SetTexture(texture);
    const SQorFittedExtent extent = QorFitPicture(m_Info.GetAspectRatio(), w, h);

    if (texture && extent.m_fX > 0.0f && extent.m_fY > 0.0f) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        // The colour is white and the mode is GL_MODULATE, so texel colour and alpha pass
        // unchanged. The blending set above lets the checkerboard show where the texture is
        // transparent.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBegin(GL_QUADS);
        if (!m_bTile) {
            // The quad is the fitted extent scaled by 1 / m_fZoom around the centre. For extent 1
            // x 0.5 at zoom 1, x0 is 0 and y0 is 0.25. At zoom 0.5, x0 is -0.5, and the clipped
            // quad overflows the window.
            const float z = 1.0f / m_fZoom;
            const float x0 = (1.0f - z * extent.m_fX) / 2.0f, y0 = (1.0f - z * extent.m_fY) / 2.0f;
            glTexCoord2f(0.0f, 0.0f);
            glVertex2f(x0, y0);
            glTexCoord2f(1.0f, 0.0f);
            glVertex2f(1.0f - x0, y0);
            glTexCoord2f(1.0f, 1.0f);
            glVertex2f(1.0f - x0, 1.0f - y0);
            glTexCoord2f(0.0f, 1.0f);
            glVertex2f(x0, 1.0f - y0);
        } else {
            // The quad fills the window, and the texture coordinates span m_fZoom / extent around
            // 0.5. For extent 1 x 0.5 at zoom 1, u runs from 0 to 1 and v from -0.5 to 1.5.
            const float s = m_fZoom / (2.0f * extent.m_fX), t = m_fZoom / (2.0f * extent.m_fY);
            glTexCoord2f(0.5f - s, 0.5f - t);
            glVertex2f(0.0f, 0.0f);
            glTexCoord2f(0.5f + s, 0.5f - t);
            glVertex2f(1.0f, 0.0f);
            glTexCoord2f(0.5f + s, 0.5f + t);
            glVertex2f(1.0f, 1.0f);
            glTexCoord2f(0.5f - s, 0.5f + t);
            glVertex2f(0.0f, 1.0f);
        }
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }

    // The marker is drawn last, so it sits above the picture; it resets the viewport and matrices
    // itself.
    if (m_bOriginPicking && m_bOriginShown)
        QorDrawOriginMarker(w, h, extent, m_Origin.x, m_Origin.y);
}
