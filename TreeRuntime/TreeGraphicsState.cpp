// Process-wide drawing state of the tree runtime.
#include "TreeGraphicsState.h"

#include <GL/gl.h>

#include "LeafVAR.h"
#include "QorOpenGLExtensions.h"

STreeGraphicsState& STreeGraphicsState::Get()
{
    // Built on the first call; every caller shares this one instance.
    static STreeGraphicsState state;
    return state;
}

void STreeGraphicsState::Reset()
{
    CLeafVAR::Instance().Release();
    // The leaf arrays go first, then every field returns to its default; the instance stays the
    // same object, so references taken from Get remain valid.
    Get() = STreeGraphicsState();
}

bool QorTreeContextIsCurrent()
{
    // glGetString returns null when no context is current.
    return glGetString(GL_VERSION) != nullptr;
}
