// The texture of a model layer. With the texture engine in the build this is
// its named texture (found on the search paths, loaded on first bind, shared
// through its cache). Without it a layer keeps its file name, binds nothing
// and reports texture name 0, so models still load and draw untextured.
#ifndef QOR_GM3_TEXTURE_HANDLE_H
#define QOR_GM3_TEXTURE_HANDLE_H

#include "QorGlobals_v3.0.h"

#if defined(QOR_GM3_TEXTURE_ENGINE)

#include "QorTexture.h"
typedef CQorTexture CGm3TextureHandle;

#else

class CGm3TextureHandle {
public:
    CGm3TextureHandle() = default;
    explicit CGm3TextureHandle(const CQorFilename& file) : m_Filename(file) {}

    void SetFilename(const CQorFilename& file) { m_Filename = file; }
    CQorFilename GetFilename() const { return m_Filename; }
    // Leaves the unit's current texture in place.
    void Bind() {}
    unsigned GetTextureIndex() const { return 0; }

private:
    CQorFilename m_Filename;
};

#endif

// The layer's file name, whichever texture type stands behind the handle.
inline CQorFilename Gm3TextureFile(const CGm3TextureHandle& texture)
{
    return const_cast<CGm3TextureHandle&>(texture).GetFilename();
}

#endif
