// Mip-level clamps on the bound 2-D texture through its base and maximum levels.
#include "QorMipLevelClamps.h"

#include <GL/gl.h>

namespace {

// The first level whose sides are both at most size. When the texture runs out
// of levels before one fits, its smallest level is kept, so that a texture
// with a single level never points at a level it lacks.
GLint FirstLevelWithin(GLint size)
{
    // GL allows at most 1000 levels before the size reaches zero; 32 covers
    // every side an int can hold.
    for (GLint level = 0; level < 32; ++level) {
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &height);
        if (width == 0 && height == 0)
            return level > 0 ? level - 1 : 0;
        if (width <= size && height <= size)
            return level;
    }
    return 0;
}

void Clamp(GLint size, bool keepSmallerLevels)
{
    GLint level = FirstLevelWithin(size);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, keepSmallerLevels ? 16 : level);
}

} // namespace

void ConstrainDimensions1024()
{
    Clamp(1024, true);
}

void ConstrainDimensions512()
{
    Clamp(512, true);
}

void ConstrainDimensions256()
{
    Clamp(256, true);
}

void ConstrainDimensions128()
{
    Clamp(128, true);
}

void DisableMipmaps1024()
{
    Clamp(1024, false);
}

void DisableMipmaps512()
{
    Clamp(512, false);
}

void DisableMipmaps256()
{
    Clamp(256, false);
}

void DisableMipmaps128()
{
    Clamp(128, false);
}
