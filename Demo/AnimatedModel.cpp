// Scene models: one display list each (and a low-detail one for the machine's
// parts), drawn at their track's key for the animation time.
#include "AnimatedModel.h"

#include <QorOpenGLExtensions.h>
#include <QorTexture.h>

#include <exception>
#include <iostream>

// Shared by every model, so all animated models in one frame are placed at the same moment of
// their tracks.
double CAnimatedModel::s_dAnimationTime = 0.0;
bool CAnimatedModel::s_bLowDetail = false;

namespace {

// The model's textures lie beside it; each folder is searched once.
void AppendModelFolder(const std::string& file)
{
    // Either separator counts, so "models/church.gm3" gives the folder "models/" with its slash
    // kept, and a name without any separator gives ".".
    const size_t slash = file.find_last_of("\\/");
    const CQorFilename folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash + 1);
    // Linear scan of the registered paths; loading many models from one folder adds that folder
    // only once.
    for (const CQorFilename& known : CQorTexture::GetPaths())
        if (known == folder)
            return;
    CQorTexture::AppendPath(folder);
}

} // namespace

CAnimatedModel::CAnimatedModel(const std::string& name) : CCulledObject(name), m_Track(30.0f) {}

bool CAnimatedModel::Load(const std::string& file, bool lowDetail, unsigned texture)
{
    // Called before the file is touched, so a load that then fails still advances loading.
    CCulledObject::AdvanceLoading();
    // Stored outside the try, so Draw binds this texture even when the file could not be read.
    m_nTexture = texture;
    try {
        CGm3ModelLoader loader;
        AppendModelFolder(file);
        loader.Load(CQorFilename(file), false);
        // The low-detail load returns here and leaves textures, triangle count and bounds as they
        // were, so one model can be loaded full and then low-detail without the second load
        // overwriting them.
        if (lowDetail) {
            m_nLowDetailList = loader.MakeDisplayList(Gm3RenderTextured);
            return m_nLowDetailList != 0;
        }
        m_nDisplayList = loader.MakeDisplayList(Gm3RenderTextured);
        m_vTextures = loader.GetTextures();
        m_nTriangleCount = loader.GetTriangleCount();
        std::cerr << CQorFilename(file).GetBareName() << ", triangle count: " << m_nTriangleCount << std::endl;
        const CRegion extents = loader.GetExtents();
        // An empty region keeps whatever bounds the object had before.
        if (!extents.IsEmpty())
            SetBounds(CVec3(extents.m_vMin.x, extents.m_vMin.y, extents.m_vMin.z),
                      CVec3(extents.m_vMax.x, extents.m_vMax.y, extents.m_vMax.z));
        return m_nDisplayList != 0;
    } catch (const std::exception& error) {
        std::cerr << file << ": " << error.what() << std::endl;
        return false;
    }
}

void CAnimatedModel::SetTrack(const float* keys, int count)
{
    m_Track.Fill(keys, count);
    // Only animated models take the pushed-matrix path in Draw, and only there is the low-detail
    // list ever chosen.
    m_bAnimated = true;
}

void CAnimatedModel::Draw()
{
    // The full model's count is reported whichever list is drawn below.
    m_nDrawnTriangles = m_nTriangleCount;
    if (m_nTexture != 0)
        glBindTexture(GL_TEXTURE_2D, m_nTexture);
    if (m_bAnimated) {
        // The push and pop keep the track's transform from reaching objects drawn after this one.
        glPushMatrix();
        m_Track.ApplyAt(static_cast<float>(s_dAnimationTime));
        // Low detail is used only when such a list was made; otherwise the full list is drawn even
        // in low-detail mode.
        const unsigned list = s_bLowDetail && m_nLowDetailList != 0 ? m_nLowDetailList : m_nDisplayList;
        if (list != 0)
            glCallList(list);
        glPopMatrix();
    } else if (m_nDisplayList != 0) {
        glCallList(m_nDisplayList);
    }
}
