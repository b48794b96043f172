// Texture objects, the process-wide cache with use counts, lookup through
// the search folders, and the accounting of texture memory.
#include "QorTexture.h"

#include "QorImage.h"
#include "QorTexturePathList.h"
#include "QorWgl.h"
#include "QorWin32.h"

#include <GL/glu.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <limits>

// The per-object record. Sizes and memory stay -1 until a load succeeds. m_bLoadAttempted
// separates "never tried" from "tried and failed", which leaves m_nTexture at 0.
struct SQorTextureData {
    bool m_bAccounted = false;
    CQorFilename m_Filename;
    CQorFilename m_FoundPath;
    int32_t m_nHeight = -1;
    int32_t m_nWidth = -1;
    int32_t m_nDepth = -1;
    int32_t m_nMemoryUsage = -1;
    bool m_bLoadAttempted = false;
    GLuint m_nTexture = 0;
};

namespace {

// The entry holds its own copy of the loaded object's record, plus how many loads share that
// texture.
struct SQorTextureCacheEntry {
    CQorTexture m_Texture;
    int32_t m_nUseCount;
};

// Static destruction frees the entries without touching OpenGL.
std::vector<SQorTextureCacheEntry>& Cache()
{
    static std::vector<SQorTextureCacheEntry> cache;
    return cache;
}

// While set, the first bind or cache hit of each texture adds it to the report.
bool g_bAccounting = false;

CQorTextureReport& Report()
{
    static CQorTextureReport report;
    return report;
}

// Makes the message name the fprintf line inside InvariantBroken.
const int g_nInvariantLine = __LINE__ + 3;
// Prints a message and ends the process. It is reached only when a record has a texture name but
// no load was attempted.
[[noreturn]] void InvariantBroken()
{
    std::fprintf(stderr, "Assertion [%s] failed\nLine %d, file: %s\n",
                 "Texture index is set, but no load has been attempted", g_nInvariantLine,
                 "OpenGL/TextureEngine/TextureEngine");
    std::abort();
}

// The bare name of a path without copying it: the text after the last
// slash or backslash.
const char* BareNameOf(const std::string& path)
{
    // Returns a pointer into path, which is valid while path is unchanged. For example,
    // "maps/Stone.TGA" gives "Stone.TGA", and a name with no slash is returned whole.
    size_t slash = path.find_last_of("/\\");
    return path.c_str() + (slash == std::string::npos ? 0 : slash + 1);
}

// Errors left by earlier drawing are not this load's; a bounded drain, since
// a lost context can report errors forever.
void DiscardPendingErrors()
{
    for (int i = 0; i < 64 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

CQorTexture::CQorTexture() : m_pData(nullptr)
{
    Init();
}

CQorTexture::CQorTexture(CQorFilename name) : m_pData(nullptr)
{
    Init();
    m_pData->m_Filename = std::move(name);
}

// The copy gets its own record with the same texture name and sizes. Later changes to one object
// do not reach the other.
CQorTexture::CQorTexture(const CQorTexture& other) : m_pData(new SQorTextureData(*other.m_pData)) {}

CQorTexture& CQorTexture::operator=(const CQorTexture& other)
{
    if (this != &other)
        *m_pData = *other.m_pData;
    return *this;
}

CQorTexture::~CQorTexture()
{
    delete m_pData;
}

// Replaces any record with a fresh one holding the defaults.
void CQorTexture::Init()
{
    delete m_pData;
    m_pData = new SQorTextureData();
}

// The old texture name is dropped without releasing its cache use.
void CQorTexture::SetFilename(CQorFilename name)
{
    m_pData->m_Filename = std::move(name);
    m_pData->m_nTexture = 0;
    m_pData->m_bLoadAttempted = false;
}

CQorFilename CQorTexture::GetFilename() const
{
    return m_pData->m_Filename;
}

CQorFilename CQorTexture::GetFoundPath() const
{
    return m_pData->m_FoundPath;
}

GLuint CQorTexture::GetTextureIndex() const
{
    return m_pData->m_nTexture;
}

bool CQorTexture::HasAlpha() const
{
    // Depth is the component count, and 2 or 4 components include alpha.
    return m_pData->m_nDepth == 2 || m_pData->m_nDepth == 4;
}

int CQorTexture::GetHeight() const
{
    return m_pData->m_nHeight;
}

int CQorTexture::GetWidth() const
{
    return m_pData->m_nWidth;
}

int CQorTexture::GetDepth() const
{
    return m_pData->m_nDepth;
}

int CQorTexture::GetMemoryUsage(bool) const
{
    return m_pData->m_nMemoryUsage;
}

void CQorTexture::AccountedFor(bool accounted)
{
    m_pData->m_bAccounted = accounted;
}

bool CQorTexture::IsAccountedFor()
{
    return m_pData->m_bAccounted;
}

// A loaded texture is bound, and added to the report once while accounting is on. A failed load
// disables 2-D texturing. An unloaded texture is loaded now, and only a cache hit is bound here.
void CQorTexture::Bind()
{
    SQorTextureData& data = *m_pData;
    if (data.m_bLoadAttempted) {
        if (data.m_nTexture != 0) {
            glBindTexture(GL_TEXTURE_2D, data.m_nTexture);
            if (g_bAccounting && !data.m_bAccounted) {
                Report().AddTexture(*this);
                data.m_bAccounted = true;
            }
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        return;
    }
    if (data.m_nTexture != 0)
        InvariantBroken();
    bool fromCache = false;
    try {
        fromCache = LoadFromDisk();
    } catch (...) {
        data.m_nTexture = 0;
        data.m_nWidth = data.m_nHeight = data.m_nDepth = data.m_nMemoryUsage = -1;
        throw;
    }
    if (fromCache)
        glBindTexture(GL_TEXTURE_2D, data.m_nTexture);
}

bool CQorTexture::LoadFromDisk()
{
    SQorTextureData& data = *m_pData;
    // The attempt is marked first, so a file that cannot be found is not searched for again on
    // each bind.
    data.m_bLoadAttempted = true;
    CQorFilename found = Search(data.m_Filename);
    if (found.empty()) {
        data.m_FoundPath.clear();
        throw QorFileError("Cannot find texture file [" + data.m_Filename + "]");
    }
    data.m_FoundPath = found;

    const char* bareName = BareNameOf(found);
    // The cache is matched by bare name, ignoring case. For example, "a/Wood.tga" and "b/wood.TGA"
    // share one texture, and the entry's use count rises.
    for (SQorTextureCacheEntry& entry : Cache()) {
        SQorTextureData& cached = *entry.m_Texture.m_pData;
        if (_strcmpi(BareNameOf(cached.m_Filename), bareName) != 0)
            continue;
        entry.m_nUseCount++;
        data.m_nTexture = cached.m_nTexture;
        data.m_nWidth = cached.m_nWidth;
        data.m_nHeight = cached.m_nHeight;
        data.m_nDepth = cached.m_nDepth;
        data.m_nMemoryUsage = cached.m_nMemoryUsage;
        // The cached entry's own record carries the accounted flag, so a shared texture enters the
        // report once.
        if (g_bAccounting && !cached.m_bAccounted) {
            Report().AddTexture(entry.m_Texture);
            cached.m_bAccounted = true;
        }
        return true;
    }

    CQorImage image;
    image.ReadFile(found);
    data.m_nWidth = static_cast<int32_t>(image.GetWidth());
    data.m_nHeight = static_cast<int32_t>(image.GetHeight());
    data.m_nDepth = static_cast<int32_t>(image.GetDepth());
    int64_t bytes = ComputeMemoryUsage(true);
    // For example, 256 × 256 with 4 components and mip levels is 349520 bytes, which is stored as
    // 341 KB.
    data.m_nMemoryUsage = bytes < 0 ? -1 : static_cast<int32_t>(bytes / 1024);

    // Errors are drained first so that the check after MakeTexture sees only errors from this
    // upload.
    DiscardPendingErrors();
    GLuint name = image.MakeTexture(GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    data.m_nTexture = name;
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        // The half-made texture would otherwise stay allocated with no owner.
        if (name != 0)
            glDeleteTextures(1, &name);
        data.m_nTexture = 0;
        throw QorOpenGLError(FormatString("%s", reinterpret_cast<const char*>(gluErrorString(error))));
    }
    if (g_bAccounting) {
        Report().AddTexture(*this);
        data.m_bAccounted = true;
    }
    // The entry keeps a copy of this object's record with a use count of 1.
    Cache().push_back(SQorTextureCacheEntry{*this, 1});
    return false;
}

// Objects never loaded are ignored. The entry is matched by found path and texture name. At a
// count of 0, the texture is deleted only when a context is current, and the entry is erased
// either way. This object keeps its texture name.
void CQorTexture::RemoveFromCache()
{
    const SQorTextureData& data = *m_pData;
    if (data.m_FoundPath.empty() || data.m_nTexture == 0)
        return;
    std::vector<SQorTextureCacheEntry>& cache = Cache();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        const SQorTextureData& cached = *it->m_Texture.m_pData;
        if (cached.m_FoundPath != data.m_FoundPath || cached.m_nTexture != data.m_nTexture)
            continue;
        if (--it->m_nUseCount <= 0) {
            GLuint name = cached.m_nTexture;
            if (wglGetCurrentContext() && name != 0)
                glDeleteTextures(1, &name);
            cache.erase(it);
        }
        return;
    }
}

// Without a context, the message is printed once per entry and the entries are still dropped, with
// their textures left undeleted. Objects outside the cache keep their texture names.
void CQorTexture::ClearCache()
{
    std::vector<SQorTextureCacheEntry>& cache = Cache();
    for (const SQorTextureCacheEntry& entry : cache) {
        GLuint name = entry.m_Texture.m_pData->m_nTexture;
        if (wglGetCurrentContext()) {
            if (name != 0)
                glDeleteTextures(1, &name);
        } else {
            std::printf("CQorTexture::ClearCache error - no valid OpenGL context\n");
        }
    }
    cache.clear();
}

// Looks first for the bare name (existence test, mode 0), then for the name as given, then in the
// folder indexes by lowercase bare name. For example, "tex/Wood.TGA" tries "Wood.TGA", then
// "tex/Wood.TGA", then the key "wood.tga". It returns empty when all three fail.
CQorFilename CQorTexture::Search(CQorFilename name)
{
    CQorFilename bare = name.GetBareName();
    if (!bare.empty() && _access(bare.c_str(), 0) == 0)
        return bare;
    if (!name.empty() && _access(name.c_str(), 0) == 0)
        return name;
    return CQorTexturePathList::Instance().Find(CQorTexturePathList::Lower(bare));
}

void CQorTexture::AppendPath(CQorFilename folder)
{
    CQorTexturePathList& list = CQorTexturePathList::Instance();
    list.Insert(folder, list.GetCount());
}

void CQorTexture::InsertPath(CQorFilename folder, int position)
{
    CQorTexturePathList::Instance().Insert(folder, position);
}

void CQorTexture::RemovePath(int position)
{
    CQorTexturePathList::Instance().Remove(position);
}

void CQorTexture::ClearPaths()
{
    CQorTexturePathList::Instance().Clear();
}

CQorFilename CQorTexture::GetPath(int position)
{
    return CQorTexturePathList::Instance().GetFolder(position);
}

std::vector<CQorFilename> CQorTexture::GetPaths()
{
    return CQorTexturePathList::Instance().GetFolders();
}

int CQorTexture::GetPathCount()
{
    return CQorTexturePathList::Instance().GetCount();
}

std::vector<CQorFilename> CQorTexture::GetFilesInPath(int position)
{
    return CQorTexturePathList::Instance().GetFiles(position);
}

bool CQorTexture::IsTypeSupported(std::string extension)
{
    return CQorTexturePathList::IsTypeSupported(extension);
}

void CQorTexture::StartAccounting()
{
    g_bAccounting = true;
}

void CQorTexture::StopAccounting()
{
    g_bAccounting = false;
}

// Only cache entries lose their accounted flag. An object's own record stays marked, so its Bind
// does not add it to the report again.
void CQorTexture::ResetAccounting()
{
    Report().Clear();
    for (SQorTextureCacheEntry& entry : Cache())
        entry.m_Texture.m_pData->m_bAccounted = false;
}

CQorTextureReport CQorTexture::GetAccoutingReport()
{
    return Report();
}

// For example, 300 gives 512, and any n of 1 or less gives 1. Values above 2^30 stop at 2^30.
int CQorTexture::NextPowerOfTwo(int n) const
{
    int value = 1;
    // Stops at the largest power of two an int holds.
    while (value < n && value <= INT_MAX / 2)
        value *= 2;
    return value;
}

// Both sides are rounded up to powers of two. Levels are summed while both sides exceed 1, so a
// texture 1 pixel wide counts 0. Only an extension of exactly "dds" divides the total, by 6 for 3
// components or 8 for 4.
int64_t CQorTexture::ComputeMemoryUsage(bool withMipmaps)
{
    SQorTextureData& data = *m_pData;
    data.m_nMemoryUsage = -1;
    if (data.m_nWidth < 0 || data.m_nHeight < 0 || data.m_nDepth < 0)
        return -1;
    int64_t width = NextPowerOfTwo(data.m_nWidth), height = NextPowerOfTwo(data.m_nHeight);
    int64_t memory = 0;
    while (width > 1 && height > 1) {
        memory += width * height * data.m_nDepth;
        if (!withMipmaps)
            break;
        width /= 2;
        height /= 2;
    }
    if (data.m_Filename.GetExtension() == "dds") {
        if (data.m_nDepth == 3)
            memory /= 6;
        else if (data.m_nDepth == 4)
            memory /= 8;
    }
    // The stored value is clamped to the int32 range, while the full 64-bit count is returned.
    data.m_nMemoryUsage =
        static_cast<int32_t>(memory > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : memory);
    return memory;
}
