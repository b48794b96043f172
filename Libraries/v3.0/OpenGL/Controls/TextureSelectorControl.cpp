// The texture selector control: drawing, presses, and the two dialogs.
#include "TextureSelectorControl.h"

#include "OwnContext.h"
#include "PopupMenu.h"
#include "QorGlobals_v3.0.h"
#include "QorImage.h"
#include "TextureFileChoice.h"
#include "TextureReload.h"
#include "TextureSelDlg.h"
#include "TextureSelDraw.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <exception>

// The frame colours are read once, when the control is built. The origin starts at the picture's
// centre. m_Texture owns the name made in this control's context, and m_Reload refills it at draw
// time when none is live.
struct SQorTextureSelectorData {
    SQorFrameColor m_Shadow = QorSystemFrameColor(COLOR_BTNSHADOW);
    SQorFrameColor m_Highlight = QorSystemFrameColor(COLOR_BTNHIGHLIGHT);
    CQorTextureInfo m_Info;
    CVec m_Origin{0.5f, 0.5f, 0.0f};
    bool m_bOriginEnabled = false;
    CQorOwnTexture m_Texture;
    CQorTextureReload m_Reload;
};

// Gives the control its own rendering context, in which its texture lives.
CTextureSelectorControl::CTextureSelectorControl() : m_pData(new SQorTextureSelectorData)
{
    SetSharedContext(false);
}

CTextureSelectorControl::~CTextureSelectorControl()
{
    delete m_pData;
}

// The inner block makes this control's context current only while the name is released, since a
// name is only valid in its own context. The description and the reload state are cleared
// afterwards.
void CTextureSelectorControl::DropTexture()
{
    {
        CQorOwnContext scope(*this);
        m_pData->m_Texture.Release();
    }
    m_pData->m_Info.SetTexture(0);
    m_pData->m_Reload.Reset();
}

void CTextureSelectorControl::SetImage(CQorTextureInfo& info)
{
    DropTexture();
    m_pData->m_Info = info;
    // Cleared after the copy because the caller's name belongs to another context.
    m_pData->m_Info.SetTexture(0);
    WindowForceUpdate(false);
}

CQorTextureInfo CTextureSelectorControl::GetImage() { return m_pData->m_Info; }

void CTextureSelectorControl::SetImageFilename(std::string fileName)
{
    // Keeping the same name also keeps the loaded texture.
    if (fileName == m_pData->m_Info.GetFilename())
        return;
    DropTexture();
    m_pData->m_Info.SetFilename(fileName);
    WindowForceUpdate(false);
}

std::string CTextureSelectorControl::GetImageFilename() { return m_pData->m_Info.GetFilename(); }
void CTextureSelectorControl::SetOrigin(CVec origin) { m_pData->m_Origin = origin; }
CVec CTextureSelectorControl::GetOrigin() { return m_pData->m_Origin; }
void CTextureSelectorControl::EnableOriginPos(bool enabled) { m_pData->m_bOriginEnabled = enabled; }

bool CTextureSelectorControl::BrowseDialog()
{
    CQorTextureInfo& info = m_pData->m_Info;
    const std::string current = info.GetFilename();
    std::string path;
    // The dialog is seeded with the bare name and the full current path; a cancel returns false
    // and leaves everything unchanged.
    if (!QorAskTextureFile(CQorFilename(current).GetBareName(), current, path))
        return false;
    std::string error;
    {
        // Reading the image and making the texture both need this control's context to be current.
        CQorOwnContext scope(*this);
        try {
            CQorImage image;
            // The description's option flags apply before the file is read.
            image.SetImageOptFlags(info.GetOptFlags());
            image.ReadFile(path);
            const int width = static_cast<int>(image.GetWidth());
            const int height = static_cast<int>(image.GetHeight());
            const int depth = static_cast<int>(image.GetDepth());
            // Linear magnification and linear mipmapped minification.
            const unsigned texture = image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
            // The old texture is released only once the new one exists, so a throw from ReadFile
            // or MakeTexture keeps the old picture and description.
            m_pData->m_Texture.Release();
            m_pData->m_Texture.Adopt(texture);
            info.SetFilename(path);
            info.SetTexture(texture);
            info.SetWidth(width);
            info.SetHeight(height);
            info.SetDepth(depth);
            m_pData->m_Reload.Reset();
        } catch (const std::exception& failure) {
            error = failure.what();
            // A failure with an empty what() gets a fixed message, so an empty error still means
            // success.
            if (error.empty())
                error = "The image could not be read.";
        }
    }
    // A file that cannot be read leaves the picture and its description as
    // they were; the dialog still ended with a file, and the parent hears so.
    if (!error.empty())
        AfxMessageBox(error.c_str());
    return true;
}

bool CTextureSelectorControl::OptionsDialog()
{
    CTextureSelDlg dialog(nullptr);
    dialog.SetTexture(m_pData->m_Info);
    dialog.EnableOrigin(m_pData->m_bOriginEnabled);
    dialog.SetOrigin(m_pData->m_Origin);
    // Any result other than IDOK returns false and keeps the description and origin.
    if (DoModalReleasingCapture(dialog) != IDOK)
        return false;
    // The dialog's texture name belonged to its preview's context, which is
    // gone; ours goes too, and the next draw reads the file here.
    CQorTextureInfo chosen = dialog.GetTexture();
    DropTexture();
    chosen.SetTexture(0);
    m_pData->m_Info = chosen;
    m_pData->m_Origin = dialog.GetOrigin();
    return true;
}

void CTextureSelectorControl::vWindowDestroyed()
{
    // The texture goes with the context.
    m_pData->m_Texture.Forget();
    // Clearing the name keeps GetImage from handing out a name whose context is gone.
    m_pData->m_Info.SetTexture(0);
}

// The order of the tests decides the action. An empty file name browses on any button. With the
// origin enabled, any press without the right button opens the options, so a left press then does
// not browse. Otherwise left browses, middle opens the options, and right pops up a menu.
void CTextureSelectorControl::vWindowMouseButtonPress(CMouseState& mouse)
{
    // Capture is released before any modal dialog or menu takes the mouse.
    ReleaseMouseCapture();
    bool changed = false;
    if (m_pData->m_Info.GetFilename().empty()) {
        changed = BrowseDialog();
    } else if (!mouse.IsButtonDown(CMouseState::RIGHT) && m_pData->m_bOriginEnabled) {
        changed = OptionsDialog();
    } else if (mouse.IsButtonDown(CMouseState::LEFT)) {
        changed = BrowseDialog();
    } else if (mouse.IsButtonDown(CMouseState::MIDDLE)) {
        changed = OptionsDialog();
    } else if (mouse.IsButtonDown(CMouseState::RIGHT)) {
        const char* items[] = {"Browse...", "Options...", nullptr};
        CWinUPopupMenu menu(items);
        // Popup gives 0 or 1 for an item; anything else returns at once, with no notification at
        // all, not even code 2.
        const int choice = menu.Popup(m_hWnd);
        if (choice == 0)
            changed = BrowseDialog();
        else if (choice == 1)
            changed = OptionsDialog();
        else
            return;
    }
    if (changed) {
        WindowForceUpdate(false);
        SetFocus();
        SetCode(1);
        PostUpdate();
    }
    // Code 2 follows each press while the origin is enabled, even when nothing changed; when both
    // fire, code 1 comes first.
    if (m_pData->m_bOriginEnabled) {
        WindowForceUpdate(false);
        SetFocus();
        SetCode(2);
        PostUpdate();
    }
}

void CTextureSelectorControl::vWindowDraw()
{
    const int w = GetWidth(), h = GetHeight();
    // Without width or height there is nothing to fit the picture into.
    if (w <= 0 || h <= 0)
        return;
    CQorTextureInfo& info = m_pData->m_Info;
    // A zero from Live means no usable texture, so the file is read again here, inside this
    // control's context.
    unsigned texture = m_pData->m_Texture.Live();
    if (!texture) {
        m_pData->m_Texture.Release();
        if (m_pData->m_Reload.Reload(info))
            m_pData->m_Texture.Adopt(info.GetTexture());
        texture = m_pData->m_Texture.Live();
    }
    // The description always mirrors the live name, or 0 when there is none.
    info.SetTexture(texture);

    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glViewport(0, 0, w, h);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    QorDrawCheckerboard(w, h, 5);
    QorDrawSunkenFrame(w, h, m_pData->m_Shadow, m_pData->m_Highlight);

    // The picture's viewport sits 2 pixels inside the sunken frame: a 100 x 60 control gives 96 x
    // 56 at (2, 2).
    glViewport(2, 2, w - 4, h - 4);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, 1.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The extent is the picture's share of the unit square, centred by x0 and y0. For example,
    // m_fX 0.5 gives x0 0.25 and a quad from 0.25 to 0.75.
    const SQorFittedExtent extent = QorFitPicture(info.GetAspectRatio(), w, h);
    if (texture) {
        const float x0 = (1.0f - extent.m_fX) / 2.0f, y0 = (1.0f - extent.m_fY) / 2.0f;
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        // Modulating with white keeps the texel colours, and the blend set above lets texel alpha
        // show the checkerboard through.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBindTexture(GL_TEXTURE_2D, texture);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(x0, y0);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(x0 + extent.m_fX, y0);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(x0 + extent.m_fX, y0 + extent.m_fY);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(x0, y0 + extent.m_fY);
        glEnd();
        glDisable(GL_TEXTURE_2D);
    }
    // The marker is drawn even when no texture loaded.
    if (m_pData->m_bOriginEnabled)
        QorDrawOriginMarker(w, h, extent, m_pData->m_Origin.x, m_pData->m_Origin.y);
}
