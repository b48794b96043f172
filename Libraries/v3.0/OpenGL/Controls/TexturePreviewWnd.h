// CTexturePreviewWnd: the file dialog's preview pane for pictures. It reads
// the file through the image library, makes a texture, times both and draws
// the picture fitted or tiled over a checkerboard; a right-button menu and
// the wheel zoom it.
#ifndef QOR_TEXTURE_PREVIEW_WND_H
#define QOR_TEXTURE_PREVIEW_WND_H

#include "QorOpenGLPreviewWnd.h"
#include "Vec.h"

#include <string>

class CQorImage;

class CTexturePreviewWnd : public CQorOpenGLPreviewWnd {
public:
    // Menu items of the right-button menu, by their index.
    enum EMenuItem { MENU_TILE = 0, MENU_ZOOM_IN = 1, MENU_ZOOM_OUT = 2 };

    CTexturePreviewWnd();
    ~CTexturePreviewWnd() override;

    void PreviewFile(std::string path) override;
    std::string GetInfoText() override;

    float GetZoom() const { return m_fZoom; }
    float GetImageAspect() const { return m_fImageAspect; }
    unsigned int GetTexture() const { return m_nTexture; }
    bool HasImage() const { return m_pImage != nullptr; }
    // Tiling is one setting for every texture pane of the process.
    static bool IsTiling();
    static void SetTiling(bool tiling);
    // The zoom stays within these bounds, so that repeated steps never
    // reach 0 or infinity and stick there.
    static float MinimumZoom();
    static float MaximumZoom();

protected:
    void vWindowDraw() override;
    void vWindowMouseButtonPress(CMouseState& mouse) override;
    void vWindowMouseWheelMotion(CMouseState& mouse, short delta) override;
    void vWindowDestroyed() override;

    // What a chosen menu item does (-1: dismissed, nothing).
    void ApplyMenuChoice(int item);
    void SetZoom(float zoom);
    void DropImage();

private:
    CQorImage* m_pImage = nullptr;
    unsigned int m_nTexture = 0;
    CVec m_vShadow;
    CVec m_vHighlight;
    std::string m_sInfoText;
    float m_fImageAspect = 1.0f;
    float m_fZoom = 1.0f;
};

#endif
