// The picture pane: reading and timing a preview, its description lines,
// the checkerboard, bevel and fitted or tiled picture, and the zoom.
#include "TexturePreviewWnd.h"

#include "PopupMenu.h"
#include "QorGlobals_v3.0.h"
#include "QorImage.h"
#include "QorWallTimer.h"
#include "QorWin32.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <iostream>
#include <sys/stat.h>

namespace {

// File scope, so every preview pane shares one tiling setting; the menu toggles it and SetTiling
// sets it.
bool s_bTiling = false;

// 2^-20 .. 2^20: a hundred and more halvings or doublings stay reversible.
const float kMinimumZoom = 1.0f / 1048576.0f;
const float kMaximumZoom = 1048576.0f;
// Side in pixels of each checkerboard square under the picture.
const int kSquare = 15;

// Folders, FIFOs and devices never reach a codec: a FIFO without a writer
// would block the read for ever.
bool IsRegularFile(const std::string& name)
{
    struct stat info;
    // A missing or unreadable path fails the stat and counts as not regular.
    return ::stat(QorResolvePath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// GetSysColor gives 0..255 channels; multiplying by 1/255 maps them to 0..1, so 128 becomes about
// 0.502. Alpha is 0.
CVec SystemColour(int index)
{
    const DWORD colour = GetSysColor(index);
    const float scale = 0.003921569f;
    return CVec(static_cast<float>(GetRValue(colour)) * scale, static_cast<float>(GetGValue(colour)) * scale,
                static_cast<float>(GetBValue(colour)) * scale, 0.0f);
}

// Draws one segment with the matrices and blend state the caller has set.
void Line(const CVec& colour, float x0, float y0, float x1, float y1)
{
    glColor4f(colour.x, colour.y, colour.z, colour.w);
    glBegin(GL_LINES);
    glVertex2f(x0, y0);
    glVertex2f(x1, y1);
    glEnd();
}

} // namespace

CTexturePreviewWnd::CTexturePreviewWnd()
    : m_vShadow(SystemColour(COLOR_BTNSHADOW)), m_vHighlight(SystemColour(COLOR_BTNHIGHLIGHT))
{
    SetSharedContext(false);
}

CTexturePreviewWnd::~CTexturePreviewWnd()
{
    // Only the image is freed here; the texture name needs its GL context and goes in DropImage or
    // vWindowDestroyed.
    delete m_pImage;
}

bool CTexturePreviewWnd::IsTiling() { return s_bTiling; }
void CTexturePreviewWnd::SetTiling(bool tiling) { s_bTiling = tiling; }
float CTexturePreviewWnd::MinimumZoom() { return kMinimumZoom; }
float CTexturePreviewWnd::MaximumZoom() { return kMaximumZoom; }

std::string CTexturePreviewWnd::GetInfoText() { return m_sInfoText; }

void CTexturePreviewWnd::SetZoom(float zoom)
{
    if (!(zoom >= kMinimumZoom))
        zoom = kMinimumZoom;
    if (zoom > kMaximumZoom)
        zoom = kMaximumZoom;
    m_fZoom = zoom;
}

// Needs the pane's context current; PreviewFile calls it between BeginGL and EndGL.
void CTexturePreviewWnd::DropImage()
{
    delete m_pImage;
    m_pImage = nullptr;
    if (m_nTexture) {
        GLuint name = m_nTexture;
        glDeleteTextures(1, &name);
        m_nTexture = 0;
    }
}

void CTexturePreviewWnd::vWindowDestroyed()
{
    // The texture lives in the context that goes now.
    if (m_nTexture) {
        GLuint name = m_nTexture;
        glDeleteTextures(1, &name);
        m_nTexture = 0;
    }
}

// BeginGL/EndGL make the pane's context current for deleting the old texture and making the new
// one. Any throw from the regular-file check, the read or the texture drops the image and texture,
// and m_sInfoText is left as it was.
void CTexturePreviewWnd::PreviewFile(std::string path)
{
    BeginGL();
    try {
        DropImage();
        m_pImage = new CQorImage();
        m_pImage->ModifyImageOptFlags(0x00800000u, 0x1u);
        CQorWallTimer timer;
        timer.Start();
        // The check runs after Start, so its time counts in the reported read time.
        if (!IsRegularFile(path))
            throw QorFileError("Not a regular file: " + path);
        m_pImage->ReadFile(path);
        timer.Stop();
        const unsigned width = m_pImage->GetWidth();
        const unsigned height = m_pImage->GetHeight();
        // A picture without height has no shape: square.
        m_fImageAspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
        const double readTime = timer.Elapsed(CQorTimer::Milliseconds);
        timer.Stop();
        timer = CQorTimeValue();
        timer.Start();
        // Linear magnification and mipmapped trilinear minification; the returned name belongs to
        // this pane's context.
        m_nTexture = m_pImage->MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        timer.Stop();
        const double textureTime = timer.Elapsed(CQorTimer::Milliseconds);
        m_sInfoText = FormatString("Read:  % 6.2f ms      Texture: % 6.2f ms\r\n", readTime, textureTime);
        // Depth is bytes per pixel, so 8 times it gives bits: 4 bytes shows as 32 bits.
        m_sInfoText += FormatString("Size: % 4d x % 4d     Depth:      % 2d bits\r\n", static_cast<int>(width),
                                    static_cast<int>(height), static_cast<int>(8 * m_pImage->GetDepth()));
        const float compressed = m_pImage->GetCompressedImageSize();
        const float uncompressed = m_pImage->GetUnCompressedImageSize();
        // The compressed and uncompressed lines appear only when the image reports a positive
        // compressed size.
        if (compressed > 0.0f) {
            m_sInfoText += FormatString("Memory: % 6.4f MB\tCompressed\r\n", static_cast<double>(compressed));
            m_sInfoText += FormatString("Memory: % 6.4f MB\tUncompressed\r\n", static_cast<double>(uncompressed));
        } else {
            m_sInfoText += FormatString("Memory: % 6.4f MB\r\n", static_cast<double>(uncompressed));
        }
    } catch (...) {
        std::cerr << "CQorImage threw exception\n";
        std::cerr.flush();
        DropImage();
    }
    // Repaints on success and failure alike, so a failed file shows the empty checkerboard.
    WindowForceUpdate(false);
    EndGL();
}

void CTexturePreviewWnd::vWindowDraw()
{
    int w = 0;
    int h = 0;
    WindowGetSize(w, h);
    // No area: nothing to draw and no aspect to divide by.
    if (w <= 0 || h <= 0)
        return;
    glViewport(0, 0, w, h);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Pixel coordinates, so each square is kSquare pixels wide; squares crossing the right or top
    // edge are clipped.
    gluOrtho2D(0, w, 0, h);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glBegin(GL_QUADS);
    bool rowStartsGrey = true;
    for (int y = 0; y < h; y += kSquare) {
        bool grey = rowStartsGrey;
        for (int x = 0; x < w; x += kSquare) {
            const float level = grey ? 0.7f : 1.0f;
            glColor4f(level, level, level, 1.0f);
            glVertex2i(x, y);
            glVertex2i(x + kSquare, y);
            glVertex2i(x + kSquare, y + kSquare);
            glVertex2i(x, y + kSquare);
            grey = !grey;
        }
        // Flipping the starting colour each row offsets the rows, which makes the checkerboard.
        rowStartsGrey = !rowStartsGrey;
    }
    glEnd();

    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    // With y up, shadow goes on the top and left edges and highlight on the bottom and right,
    // giving a sunken frame one pixel wide.
    Line(m_vShadow, 1.0f, fh - 1.0f, fw - 1.0f, fh - 1.0f);
    Line(m_vShadow, 0.0f, 0.0f, 0.0f, fh);
    Line(m_vHighlight, 0.0f, 0.0f, fw, 0.0f);
    Line(m_vHighlight, fw - 1.0f, 1.0f, fw - 1.0f, fh - 1.0f);

    // The inner viewport excludes that frame and uses unit coordinates, so the picture math below
    // works in 0..1.
    glViewport(1, 1, w - 2, h - 2);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, 1, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    const float windowAspect = fw / fh;
    float p = 1.0f;
    float q = 1.0f;
    // p and q shrink the height or width to keep the picture's shape. A 200x100 window (aspect 2)
    // with image aspect 4 gives p = 0.5: full width, half height. Image aspect 1 gives q = 0.5:
    // half width, full height.
    if (windowAspect < m_fImageAspect)
        p = windowAspect / m_fImageAspect;
    else
        q = m_fImageAspect / windowAspect;
    // Without a texture, the checkerboard and frame are still drawn.
    if (!m_nTexture)
        return;
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_TEXTURE_2D);
    // MODULATE with white leaves the texels as they are, and their alpha blends over the
    // checkerboard.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, m_nTexture);
    glBegin(GL_QUADS);
    if (!s_bTiling) {
        // z scales the fitted quad around the centre. With q = 0.5 and zoom 1, left is 0.25 and
        // the quad spans 0.25..0.75. Zoom 0.5 gives z = 2 and left = 0, so the quad spans the full
        // width.
        const float z = 1.0f / m_fZoom;
        const float left = (1.0f - z * q) / 2.0f;
        const float bottom = (1.0f - z * p) / 2.0f;
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(left, bottom);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(1.0f - left, bottom);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(1.0f - left, 1.0f - bottom);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(left, 1.0f - bottom);
    } else {
        // The quad fills the viewport, and the texture coordinates span zoom/q across it, centred
        // on 0.5. Zoom 1 with q = 0.5 gives s from -0.5 to 1.5.
        const float half = m_fZoom / 2.0f;
        const float s0 = 0.5f - half / q;
        const float s1 = 0.5f + half / q;
        const float t0 = 0.5f - half / p;
        const float t1 = 0.5f + half / p;
        glTexCoord2f(s0, t0);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2f(s1, t0);
        glVertex2f(1.0f, 0.0f);
        glTexCoord2f(s1, t1);
        glVertex2f(1.0f, 1.0f);
        glTexCoord2f(s0, t1);
        glVertex2f(0.0f, 1.0f);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

void CTexturePreviewWnd::ApplyMenuChoice(int item)
{
    switch (item) {
    case MENU_TILE:
        s_bTiling = !s_bTiling;
        break;
    case MENU_ZOOM_IN:
        SetZoom(m_fZoom / 2.0f);
        break;
    case MENU_ZOOM_OUT:
        SetZoom(m_fZoom * 2.0f);
        break;
    // A dismissed menu (-1) or any other number returns without a repaint.
    default:
        return;
    }
    WindowForceUpdate(false);
}

void CTexturePreviewWnd::vWindowMouseButtonPress(CMouseState& mouse)
{
    if (!mouse.IsButtonDown(CMouseState::RIGHT))
        return;
    const char* const items[] = {s_bTiling ? "+Tile" : "Tile", "SEP", "Zoom In", "Zoom Out", nullptr};
    CWinUPopupMenu menu(items);
    // The menu takes the mouse; the press will see no release.
    ReleaseMouseCapture();
    // The item index is passed on as the popup returns it.
    ApplyMenuChoice(menu.Popup(m_hWnd));
}

void CTexturePreviewWnd::vWindowMouseWheelMotion(CMouseState&, short delta)
{
    // A positive delta doubles the zoom, as Zoom Out does; a negative delta halves it, as Zoom In
    // does. A zero delta changes nothing but still repaints.
    if (delta > 0)
        SetZoom(m_fZoom * 2.0f);
    else if (delta < 0)
        SetZoom(m_fZoom / 2.0f);
    WindowForceUpdate(false);
}
