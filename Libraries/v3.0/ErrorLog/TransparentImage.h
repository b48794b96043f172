// A picture control whose bitmap shows the window behind it wherever the
// bitmap is magenta.
#ifndef QOR_TRANSPARENT_IMAGE_H
#define QOR_TRANSPARENT_IMAGE_H

#include "QorMfc.h"

class CTransparentImage : public CStatic {
public:
    CTransparentImage() = default;
    ~CTransparentImage() override;

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

#endif
