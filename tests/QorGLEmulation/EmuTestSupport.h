// Shared pieces of the emulation tests: the table of system texts kept as
// data files, a context with the extensions loaded, and read-back helpers.
#ifndef QOR_TEST_EMU_SUPPORT_H
#define QOR_TEST_EMU_SUPPORT_H

#include "QorOpenGLExtensions.h"

#include <array>
#include <string>
#include <vector>

// The contents of one file under the test data folder ("vp/branch0.vp").
std::string ReadEmuData(const std::string& name);
// Names of the files in one data folder ("vp" or "rc"), sorted.
std::vector<std::string> ListEmuData(const std::string& folder);

// A combiner list text of the demonstration with its "%s" replaced by the
// const0 declaration it is compiled with.
std::string FormatCombinerText(const std::string& text, float const0);

// Draws what draw() sends as points into a 1 x 1 float colour buffer through
// a fragment program that writes `fragmentValue` (for instance
// "fragment.texcoord[3]"), and returns the colour read back.
std::array<float, 4> ReadFragmentValue(const char* fragmentValue, void (*draw)(void*), void* data);

// Driver ARB entry points the tests use directly.
struct STestArb {
    PFNGLGENPROGRAMSARBPROC GenProgramsARB;
    PFNGLBINDPROGRAMARBPROC BindProgramARB;
    PFNGLPROGRAMSTRINGARBPROC ProgramStringARB;
    PFNGLDELETEPROGRAMSARBPROC DeleteProgramsARB;
    PFNGLGENFRAMEBUFFERSPROC GenFramebuffers;
    PFNGLBINDFRAMEBUFFERPROC BindFramebuffer;
    PFNGLFRAMEBUFFERTEXTURE2DPROC FramebufferTexture2D;
    PFNGLDELETEFRAMEBUFFERSPROC DeleteFramebuffers;
    PFNGLCLAMPCOLORPROC ClampColor;
    PFNGLSECONDARYCOLOR3FPROC SecondaryColor3f;
    PFNGLFOGCOORDFPROC FogCoordf;
};
const STestArb& TestArb();

#endif
