// The video stream of an AVI file as an OpenGL texture: every frame decoded
// once into a rectangle texture of its own (the default), or one 256 x 256
// texture refilled from the current frame whenever the frame changes.
// Needs a current OpenGL context for loading, frame changes and binding.
#ifndef QOR_ANIMATED_TEXTURE_H
#define QOR_ANIMATED_TEXTURE_H

#include <string>

struct SQorAnimatedTextureData;

class CQorAnimatedTexture {
public:
    CQorAnimatedTexture();
    ~CQorAnimatedTexture();
    CQorAnimatedTexture(const CQorAnimatedTexture&) = delete;
    CQorAnimatedTexture& operator=(const CQorAnimatedTexture&) = delete;

    // Takes effect for the next LoadAviFile.
    void StoreAllFrames(bool all);
    // Opens the file's first video stream and prepares its frames; a file
    // loaded before is released first. Failures show a warning box.
    void LoadAviFile(std::string file);
    void Advance();
    void SetFrame(int frame);
    // x is clamped into [0, 1]; streaming shows the frame after the next change.
    void SetPercent(float x);
    void Bind();

private:
    void GetFrame();

    SQorAnimatedTextureData* m_pData;
};

#endif
