// The process-wide texture caches of the tree runtime.
#include "TreeTextureCache.h"

namespace {

// Local statics are built on first use, so the caches exist whenever they are called, whatever the
// order of static initialisation.
std::vector<CTreeTextureCache::SBarkEntry>& Bark()
{
    static std::vector<CTreeTextureCache::SBarkEntry> entries;
    return entries;
}

std::vector<CTreeTextureCache::SAtlasEntry>& Atlases()
{
    static std::vector<CTreeTextureCache::SAtlasEntry> entries;
    return entries;
}

} // namespace

// Linear search in insertion order, where the first match wins; the pointer refers into the
// vector, so a later AddBark or Clear can invalidate it.
const CTreeTextureCache::SBarkEntry* CTreeTextureCache::FindBark(const std::string& name)
{
    for (const SBarkEntry& entry : Bark())
        if (entry.name == name)
            return &entry;
    return nullptr;
}

std::shared_ptr<CQorMultipleTexture> CTreeTextureCache::FindAtlas(const std::string& key)
{
    for (const SAtlasEntry& entry : Atlases())
        if (entry.key == key)
            return entry.atlas;
    return nullptr;
}

void CTreeTextureCache::AddBark(const std::string& name, unsigned int texture)
{
    // Does not check for an existing name.
    Bark().push_back({name, texture});
}

void CTreeTextureCache::AddAtlas(const std::string& key, const std::shared_ptr<CQorMultipleTexture>& atlas)
{
    Atlases().push_back({key, atlas});
}

const std::vector<CTreeTextureCache::SBarkEntry>& CTreeTextureCache::BarkEntries()
{
    return Bark();
}

const std::vector<CTreeTextureCache::SAtlasEntry>& CTreeTextureCache::AtlasEntries()
{
    return Atlases();
}

void CTreeTextureCache::Clear()
{
    // Clearing the atlas entries drops the cache's shared_ptr references.
    Bark().clear();
    Atlases().clear();
}
