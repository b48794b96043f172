// The draw-time reload of the texture selector's preview and control: when
// a description's texture is gone (another context's name, or deleted), the
// draw reads its file again with the image library's defaults. A file that
// fails is reported once on standard error and not read again at every
// paint until the description changes.
#ifndef QOR_TEXTURE_RELOAD_H
#define QOR_TEXTURE_RELOAD_H

#include "QorTextureInfo.h"

#include <string>

class CQorTextureReload {
public:
    // Reads the description's file into a new texture in the current
    // context and sets texture name, width, height and depth; true when it
    // made one. A failed or skipped read leaves the texture name 0.
    bool Reload(CQorTextureInfo& info);
    // The description changed: its file may be tried again.
    void Reset() { m_sFailed.clear(); m_bFailed = false; }
    bool HasFailed() const { return m_bFailed; }

private:
    void Fail(const std::string& file, const char* what);

    std::string m_sFailed;
    bool m_bFailed = false;
};

#endif
