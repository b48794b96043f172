// A 2-D OpenGL texture named by an image file: found through the search
// folders and loaded on its first bind, shared process-wide through a cache
// keyed by bare file name, with memory estimates and an accounting report.
#ifndef QOR_TEXTURE_H
#define QOR_TEXTURE_H

#include "QorGlobals_v3.0.h"
#include "QorTextureReport.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

struct SQorTextureData;

class CQorTexture {
public:
    CQorTexture();
    CQorTexture(CQorFilename name);
    CQorTexture(const CQorTexture& other);
    CQorTexture& operator=(const CQorTexture& other);
    // Frees the object's record only; the OpenGL texture stays in the cache.
    ~CQorTexture();

    // The next Bind loads again.
    void SetFilename(CQorFilename name);
    CQorFilename GetFilename() const;
    CQorFilename GetFoundPath() const;

    // Loads on first use (throwing what the load throws), then binds; after a
    // failed load it disables 2-D texturing instead.
    void Bind();
    GLuint GetTextureIndex() const;
    bool HasAlpha() const;
    int GetHeight() const;
    int GetWidth() const;
    int GetDepth() const;
    // Memory in KB (-1 before a load); the argument is not used.
    int GetMemoryUsage(bool withMipmaps) const;
    void AccountedFor(bool accounted);
    bool IsAccountedFor();

    // Deletes every cached texture (with a current context) and empties the cache.
    static void ClearCache();
    // Releases this object's use of its cached texture.
    void RemoveFromCache();

    // Search folders. Positions are 0-based.
    static CQorFilename Search(CQorFilename name);
    static void AppendPath(CQorFilename folder);
    static void InsertPath(CQorFilename folder, int position);
    static void RemovePath(int position);
    static void ClearPaths();
    static CQorFilename GetPath(int position);
    static std::vector<CQorFilename> GetPaths();
    static int GetPathCount();
    static std::vector<CQorFilename> GetFilesInPath(int position);
    static bool IsTypeSupported(std::string extension);

    // Accounting.
    static void StartAccounting();
    static void StopAccounting();
    static void ResetAccounting();
    static CQorTextureReport GetAccoutingReport();

private:
    void Init();
    // True when the texture came from the cache (and still needs binding).
    bool LoadFromDisk();
    // Bytes of the texture with or without its mip levels; also stored as
    // the memory usage, clamped to the field.
    int64_t ComputeMemoryUsage(bool withMipmaps);
    int NextPowerOfTwo(int n) const;

    SQorTextureData* m_pData;
};

#endif
