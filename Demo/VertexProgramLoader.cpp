// One loader for the demonstration's vertex programs (forest fog, water).
#include "VertexProgramLoader.h"

#include <QorOpenGLExtensions.h>

#include <cstring>
#include <iostream>

unsigned QorLoadDemoVertexProgram(const char* text, const char* loadedText)
{
    // Without these driver entry points no program can be made, so it reports the error and
    // returns 0.
    if (glGenProgramsNV == nullptr || glLoadProgramNV == nullptr || glBindProgramNV == nullptr) {
        std::cout << "Error: glLoadProgramNV has returned an invalid operation!\n" << std::flush;
        return 0;
    }
    GLuint id = 0;
    glGenProgramsNV(1, &id);
    if (glRequestResidentProgramsNV != nullptr)
        glRequestResidentProgramsNV(1, &id);
    glBindProgramNV(GL_VERTEX_PROGRAM_NV, id);
    glLoadProgramNV(GL_VERTEX_PROGRAM_NV, id, static_cast<GLsizei>(std::strlen(text)),
                    reinterpret_cast<const GLubyte*>(text));
    // Only an invalid operation counts as a failed load. The id is returned either way.
    if (glGetError() == GL_INVALID_OPERATION)
        std::cout << "Error: glLoadProgramNV has returned an invalid operation!\n";
    else
        std::cout << loadedText << '\n';
    std::cout.flush();
    // Modelview fills c[0] to c[3] and projection fills c[4] to c[7], the constants the programs'
    // DP4 lines read.
    if (glTrackMatrixNV != nullptr) {
        glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 0, GL_MODELVIEW, GL_IDENTITY_NV);
        glTrackMatrixNV(GL_VERTEX_PROGRAM_NV, 4, GL_PROJECTION, GL_IDENTITY_NV);
    }
    return id;
}
