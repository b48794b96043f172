// CQorGLToMem: renders off screen into a DIB section of a memory DC with an
// OpenGL context of its own, then saves the frame as a 24- or 32-bit BMP or
// Targa file. One run at a time in a process; each save ends the run.
#ifndef QOR_GL_TO_MEM_H
#define QOR_GL_TO_MEM_H

#include <string>

class CQorGLToMem {
public:
    CQorGLToMem() = default;
    virtual ~CQorGLToMem();

    // Starts a run of that size; a run still open is ended first. False
    // when no context could be made (nothing to draw on).
    bool Begin(int width, int height);
    // Each writes the frame and ends the run; false, with a line on
    // standard error, when no run has a context or the file cannot be written.
    bool SaveBMP24(std::string file);
    bool SaveBMP32(std::string file);
    bool SaveTGA24(std::string file);
    bool SaveTGA32(std::string file);

    static bool IsRunning();

private:
    bool Save(const std::string& file, int bits, bool bmp);
};

#endif
