// CTextureSelPreview: the OpenGL window of the "Texture Selector" dialog.
// It owns the description being edited, loads its file into a texture of
// its own rendering context with the description's option flags, shows it
// over a checkerboard (fitted, zoomed or tiled), turns a key colour into
// transparency on request and lets the user pick the texture's origin. Each
// new texture and zoom change reaches the parent as WM_NOTIFY code 1.
#ifndef QOR_TEXTURE_SEL_PREVIEW_H
#define QOR_TEXTURE_SEL_PREVIEW_H

#include "OwnContext.h"
#include "QorOpenGLWnd.h"
#include "QorTextureInfo.h"
#include "TextureReload.h"
#include "TextureSelDraw.h"
#include "Vec.h"

#include <string>

class CTextureSelPreview : public CQorOpenGLWnd {
public:
    CTextureSelPreview();
    ~CTextureSelPreview() override;

    // The description with no texture: the file is read into this window's
    // context at the first exposure or draw. The preview's old texture goes.
    void SetImage(const CQorTextureInfo& info);
    CQorTextureInfo& GetImage();
    // The description's option flags, then the file loaded again with them.
    void SetImageOptFlags(unsigned flags);
    // Reads the file with the description's option flags into a new texture
    // made in this window's context; the caller's context stays current. On
    // failure the image library's message is shown and the description,
    // texture and caption stay as they were, without a notification.
    bool LoadImage(std::string file);
    // Reads the description's own file again, with the key colour made
    // transparent while transparency is on.
    void LoadWithTransparency();
    void SetTransparentColor(BYTE red, BYTE green, BYTE blue);
    void ClearTransparency();
    void SetTolerance(int tolerance);
    void SetOriginMode(bool picking, bool shown);
    // u and v clamped to [0, 1].
    void SetOrigin(CVec origin);
    CVec GetOrigin();
    void SetTile(bool tile);
    void ZoomIn();
    void ZoomOut();
    double GetZoomPercent();

    float GetTextureMemory() const { return m_fTextureMemory; }
    float GetZoomFactor() const { return m_fZoom; }
    bool IsTiled() const { return m_bTile; }
    bool IsOriginPicking() const { return m_bOriginPicking; }
    bool IsTransparent() const { return m_bTransparency; }
    int GetTolerance() const { return m_nTolerance; }

protected:
    void vWindowDestroyed() override;
    void vWindowMouseButtonRelease(CMouseState& mouse) override;
    void vWindowMouseWheelMotion(CMouseState& mouse, short delta) override;
    void vWindowDraw() override;
    void vWindowInitialExposure() override;
    void vWindowMouseButtonPress(CMouseState& mouse) override;
    void vWindowMouseMotion(CMouseState& mouse, CPoint& delta) override;

private:
    void Notify();
    void PickOrigin(CMouseState& mouse);
    void SetZoom(float zoom);

    SQorFrameColor m_Shadow;
    SQorFrameColor m_Highlight;
    CVec m_Origin{0.5f, 0.5f};
    CQorTextureInfo m_Info;
    CQorOwnTexture m_Texture;
    CQorTextureReload m_Reload;
    BYTE m_KeyColor[3] = {0, 0, 0};
    int m_nTolerance = 0;
    bool m_bOriginPicking = false;
    bool m_bOriginShown = false;
    bool m_bTransparency = false;
    float m_fTextureMemory = 0.0f;
    bool m_bTile = false;
    float m_fZoom = 1.0f;
};

#endif
