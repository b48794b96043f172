// The draw-time reload with its failure remembered.
#include "TextureReload.h"

#include "QorImage.h"

#include <GL/gl.h>

#include <cstdio>
#include <exception>
#include <stdexcept>

bool CQorTextureReload::Reload(CQorTextureInfo& info)
{
    const std::string file = info.GetFilename();
    // Clearing the name first means every return other than success leaves it 0.
    info.SetTexture(0);
    // The file that failed last is skipped until Reset or a success on another file; a different
    // name is always tried.
    if (file.empty() || (m_bFailed && file == m_sFailed))
        return false;
    try {
        CQorImage image;
        image.ReadFile(file);
        unsigned texture = image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        // A zero name counts as a failure, so it is reported and remembered like a throw.
        if (texture == 0)
            throw std::runtime_error("no texture was made");
        info.SetTexture(texture);
        info.SetWidth(static_cast<int>(image.GetWidth()));
        info.SetHeight(static_cast<int>(image.GetHeight()));
        info.SetDepth(static_cast<int>(image.GetDepth()));
        // Success forgets any earlier failure, so a later failure of the same file is reported
        // again.
        m_bFailed = false;
        m_sFailed.clear();
        return true;
    } catch (const std::exception& error) {
        Fail(file, error.what());
    } catch (...) {
        Fail(file, "unknown error");
    }
    return false;
}

void CQorTextureReload::Fail(const std::string& file, const char* what)
{
    // A paint has no one to answer; say it once and keep the picture empty.
    std::fprintf(stderr, "Texture \"%s\" could not be read again: %s\n", file.c_str(), what);
    std::fflush(stderr);
    // Remembering the name is what makes Reload skip this file on the next paints.
    m_sFailed = file;
    m_bFailed = true;
}
