// CTextureSelectorControl: a small OpenGL swatch for dialogs showing the
// texture of its description fitted over a fine checkerboard, optionally
// with the texture's origin marked. A press browses for another image file
// or opens the "Texture Selector" with its options and origin picking; the
// parent hears code 1 when the texture or its options changed and code 2
// after each press while the origin is enabled. The texture lives in the
// control's own rendering context; the control never binds or deletes a
// texture name it did not make.
#ifndef QOR_TEXTURE_SELECTOR_CONTROL_H
#define QOR_TEXTURE_SELECTOR_CONTROL_H

#include "QorOpenGLWnd.h"
#include "QorTextureInfo.h"
#include "Vec.h"

#include <string>

struct SQorTextureSelectorData;

class CTextureSelectorControl : public CQorOpenGLWnd {
public:
    CTextureSelectorControl();
    ~CTextureSelectorControl() override;
    CTextureSelectorControl(const CTextureSelectorControl&) = delete;
    CTextureSelectorControl& operator=(const CTextureSelectorControl&) = delete;

    // The description; the control's old texture goes and the next draw
    // reads the file into the control's context (a name made elsewhere
    // means nothing here, so it is not kept).
    void SetImage(CQorTextureInfo& info);
    CQorTextureInfo GetImage();
    // A new file name drops the old texture; the same name changes nothing.
    void SetImageFilename(std::string fileName);
    std::string GetImageFilename();
    void SetOrigin(CVec origin);
    CVec GetOrigin();
    void EnableOriginPos(bool enabled);
    // The file dialog; true when it ended with a file, also one that could
    // not be read (its message shown, the texture kept).
    bool BrowseDialog();
    // The "Texture Selector" on the description; true after OK.
    bool OptionsDialog();

protected:
    void vWindowDestroyed() override;
    void vWindowDraw() override;
    void vWindowMouseButtonPress(CMouseState& mouse) override;

private:
    void DropTexture();

    SQorTextureSelectorData* m_pData;
};

#endif
