// Texture loading in a build without the texture engine: the host's own
// textures still work; the runtime's own loading reports that it cannot run.
#include "FrondelRT.h"

#include "FrondelRTGuard.h"

void CFrondelRT::LoadTextures(bool branches, bool leaves)
{
    QOR_RT_GRAPHICS_GUARD("LoadTextures", [&] {
        QorTreeOf(m_pData);
        if (branches || leaves)
            throw QorSystemError("this build has no texture engine");
    });
}
