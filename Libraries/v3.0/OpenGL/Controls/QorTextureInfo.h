// The texture description that the texture controls hand back and forth: the
// image file, the OpenGL texture name made from it, the image's size and
// depth, and the image option flags; with a one-line text form for callers
// that keep a chosen texture in their own files.
#ifndef QOR_TEXTURE_INFO_H
#define QOR_TEXTURE_INFO_H

#include <memory>
#include <string>

struct SQorTextureInfoData;

class CQorTextureInfo {
public:
    CQorTextureInfo();
    CQorTextureInfo(const CQorTextureInfo& other);
    CQorTextureInfo& operator=(const CQorTextureInfo& other);
    // Never deletes the texture: the control that made it does.
    virtual ~CQorTextureInfo();

    void SetFilename(std::string fileName);
    std::string GetFilename() const;
    // Meaningful only in the rendering context that made it; 0 = none.
    void SetTexture(unsigned int texture);
    unsigned int GetTexture() const;
    void SetWidth(int width);
    int GetWidth() const;
    void SetHeight(int height);
    int GetHeight() const;
    // Bytes per pixel.
    void SetDepth(int depth);
    int GetDepth() const;
    // width / height; 1.0 when the height is 0.
    float GetAspectRatio() const;
    void SetOptFlags(unsigned int flags);
    unsigned int GetOptFlags() const;

    // "\"name\" flags ": the whole name as stored, the flags as a signed
    // decimal, one trailing blank.
    std::string Save() const;
    // Reads Save's form. A malformed line throws QorFileError; the fields set
    // before the failing step keep their new values. Flags from -2^31 to
    // 2^32 - 1 are read as their 32-bit pattern; a number beyond them is
    // refused with QorFileError and leaves the flags alone.
    void Load(std::string text);

private:
    std::unique_ptr<SQorTextureInfoData> m_pData;
};

#endif
