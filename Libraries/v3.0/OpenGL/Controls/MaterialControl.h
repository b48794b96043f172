// CMaterialControl: an OpenGL swatch that shows a material as a lit sphere
// and opens the "Material Chooser" when clicked; after OK it takes the
// chosen material and notifies its parent with code 1.
#ifndef QOR_MATERIAL_CONTROL_H
#define QOR_MATERIAL_CONTROL_H

#include "QorMaterial.h"
#include "QorOpenGLWnd.h"

#include <memory>

struct SQorMaterialControlData;

class CMaterialControl : public CQorOpenGLWnd {
public:
    enum { CODE_CHANGED = 1 };

    CMaterialControl();
    ~CMaterialControl() override;

    void SetMaterial(CQorMaterial& material);
    CQorMaterial GetMaterial();
    int GetBackgroundMode() const;
    int GetLightsMode() const;

protected:
    void vWindowDraw() override;
    void vWindowMouseButtonPress(CMouseState& mouse) override;
    void vWindowDestroyed() override;

private:
    std::unique_ptr<SQorMaterialControlData> m_pData;
};

#endif
