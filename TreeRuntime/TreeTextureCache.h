// The two process-wide texture caches of the tree runtime: bark textures by
// file name, and composite leaf textures by the concatenated leaf texture
// names. An entry holds its atlas, so an atlas lives while any entry does.
#ifndef FRONDEL_TREE_TEXTURE_CACHE_H
#define FRONDEL_TREE_TEXTURE_CACHE_H

#include <memory>
#include <string>
#include <vector>

class CQorMultipleTexture;

class CTreeTextureCache {
public:
    struct SBarkEntry {
        std::string name;
        unsigned int texture = 0;
    };
    struct SAtlasEntry {
        std::string key;
        std::shared_ptr<CQorMultipleTexture> atlas;
    };

    // Exact, case-sensitive lookups; null when absent.
    static const SBarkEntry* FindBark(const std::string& name);
    static std::shared_ptr<CQorMultipleTexture> FindAtlas(const std::string& key);
    static void AddBark(const std::string& name, unsigned int texture);
    static void AddAtlas(const std::string& key, const std::shared_ptr<CQorMultipleTexture>& atlas);

    static const std::vector<SBarkEntry>& BarkEntries();
    static const std::vector<SAtlasEntry>& AtlasEntries();
    // Forgets every entry (for tests); textures are not deleted.
    static void Clear();
};

#endif
