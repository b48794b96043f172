// Data files and read-back helpers of the emulation tests.
#include "EmuTestSupport.h"

#include <algorithm>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>

// The file is QOR_GLEMU_DATA + "/" + name, read in binary mode so its bytes reach the test as
// stored; a file that cannot be opened yields an empty string, not an error.
std::string ReadEmuData(const std::string& name)
{
    std::ifstream in(std::string(QOR_GLEMU_DATA) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Entries whose names begin with '.' are skipped, which drops "." and ".." and any hidden file;
// each kept name carries the folder prefix ("rc/list00.rc") so it can go straight to ReadEmuData.
// A folder that cannot be opened gives an empty list.
std::vector<std::string> ListEmuData(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* dir = opendir((std::string(QOR_GLEMU_DATA) + "/" + folder).c_str())) {
        while (dirent* entry = readdir(dir)) {
            if (entry->d_name[0] != '.')
                names.push_back(folder + "/" + entry->d_name);
        }
        closedir(dir);
    }
    // readdir returns entries in no fixed order, so sorting keeps the test order and its messages
    // the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Only the first "%s" is replaced, and a text without one comes back unchanged. %g prints the
// shortest form, so 0.25 gives "const0 = (0.25, 0.25, 0.25, 1.0);": one grey value in red, green
// and blue, with alpha fixed at 1.
std::string FormatCombinerText(const std::string& text, float const0)
{
    char declaration[128];
    std::snprintf(declaration, sizeof(declaration), "const0 = (%g, %g, %g, 1.0);", double(const0), double(const0),
                  double(const0));
    std::string out = text;
    size_t at = out.find("%s");
    if (at != std::string::npos)
        out.replace(at, 2, declaration);
    return out;
}

// The entry points are resolved once, on the first call, and the function-local static then hands
// the same pointers to every later call, whichever context is current by then.
const STestArb& TestArb()
{
    static const STestArb arb = [] {
        STestArb a;
        a.GenProgramsARB = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(QorUGetProcAddress("glGenProgramsARB"));
        a.BindProgramARB = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(QorUGetProcAddress("glBindProgramARB"));
        a.ProgramStringARB = reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(QorUGetProcAddress("glProgramStringARB"));
        a.DeleteProgramsARB = reinterpret_cast<PFNGLDELETEPROGRAMSARBPROC>(QorUGetProcAddress("glDeleteProgramsARB"));
        a.GenFramebuffers = reinterpret_cast<PFNGLGENFRAMEBUFFERSPROC>(QorUGetProcAddress("glGenFramebuffers"));
        a.BindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(QorUGetProcAddress("glBindFramebuffer"));
        a.FramebufferTexture2D =
            reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DPROC>(QorUGetProcAddress("glFramebufferTexture2D"));
        a.DeleteFramebuffers = reinterpret_cast<PFNGLDELETEFRAMEBUFFERSPROC>(QorUGetProcAddress("glDeleteFramebuffers"));
        a.ClampColor = reinterpret_cast<PFNGLCLAMPCOLORPROC>(QorUGetProcAddress("glClampColor"));
        a.SecondaryColor3f = reinterpret_cast<PFNGLSECONDARYCOLOR3FPROC>(QorUGetProcAddress("glSecondaryColor3f"));
        a.FogCoordf = reinterpret_cast<PFNGLFOGCOORDFPROC>(QorUGetProcAddress("glFogCoordf"));
        return a;
    }();
    return arb;
}

// Every object it makes (texture, framebuffer, program) is deleted before it returns, but it
// leaves framebuffer 0 and fragment program 0 bound, and the clear colour at -7.
std::array<float, 4> ReadFragmentValue(const char* fragmentValue, void (*draw)(void*), void* data)
{
    const STestArb& arb = TestArb();
    GLuint texture = 0, framebuffer = 0, program = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A 1 x 1 RGBA32F target stores the written value as a float, so components below 0 or above 1
    // can be read back as the program wrote them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 1, 1, 0, GL_RGBA, GL_FLOAT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    arb.GenFramebuffers(1, &framebuffer);
    arb.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    arb.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Colour clamping is turned off for both fragment and vertex colours so that out-of-range
    // values survive to glReadPixels.
    arb.ClampColor(GL_CLAMP_FRAGMENT_COLOR, GL_FALSE);
    arb.ClampColor(GL_CLAMP_VERTEX_COLOR, GL_FALSE);
    // For "fragment.texcoord[3]" the program text is "!!ARBfp1.0\nMOV result.color,
    // fragment.texcoord[3];\nEND\n".
    std::string text = std::string("!!ARBfp1.0\nMOV result.color, ") + fragmentValue + ";\nEND\n";
    arb.GenProgramsARB(1, &program);
    arb.BindProgramARB(GL_FRAGMENT_PROGRAM_ARB, program);
    arb.ProgramStringARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, GLsizei(text.size()), text.c_str());
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
    GLint viewport[4];
    // The caller's viewport is saved here and put back after the read, because the draw needs a 1
    // x 1 viewport over the single texel.
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, 1, 1);
    // Clamping is off, so a draw that reaches no fragment reads back as -7 in every component.
    glClearColor(-7, -7, -7, -7);
    glClear(GL_COLOR_BUFFER_BIT);
    draw(data);
    std::array<float, 4> value = {0, 0, 0, 0};
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_FLOAT, value.data());
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    arb.BindProgramARB(GL_FRAGMENT_PROGRAM_ARB, 0);
    arb.DeleteProgramsARB(1, &program);
    arb.BindFramebuffer(GL_FRAMEBUFFER, 0);
    arb.DeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    // These two calls set GL's initial clamp values (GL_FIXED_ONLY for fragments, GL_TRUE for
    // vertices), not whatever the caller had set before.
    arb.ClampColor(GL_CLAMP_FRAGMENT_COLOR, GL_FIXED_ONLY);
    arb.ClampColor(GL_CLAMP_VERTEX_COLOR, GL_TRUE);
    return value;
}
