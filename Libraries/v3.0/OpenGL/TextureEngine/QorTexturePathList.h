// The process-wide list of texture search folders, each with a sorted index
// of the image files below it (lower-cased paths keyed by bare name).
#ifndef QOR_TEXTURE_PATH_LIST_H
#define QOR_TEXTURE_PATH_LIST_H

#include "QorGlobals_v3.0.h"

#include <string>
#include <vector>

struct SQorTextureFileEntry {
    CQorFilename m_Path; // folder + "/" + sub-folders + file, lower-cased
    std::string m_sKey;  // bare file name of the lower-cased path
};

class CQorTexturePathList {
public:
    static CQorTexturePathList& Instance();

    // Position is clamped into 0 .. count.
    void Insert(const CQorFilename& folder, int position);
    void Remove(int position);
    void Clear();
    int GetCount() const { return static_cast<int>(m_Folders.size()); }
    CQorFilename GetFolder(int position) const;
    const std::vector<CQorFilename>& GetFolders() const { return m_Folders; }
    std::vector<CQorFilename> GetFiles(int position) const;
    // The first indexed path whose key equals the lower-cased bare name, in
    // folder order; empty when none.
    CQorFilename Find(const std::string& key) const;

    static bool IsTypeSupported(const std::string& extension);
    static std::string Lower(const std::string& text);

private:
    CQorTexturePathList() = default;
    void Scan(const std::string& folder, std::vector<SQorTextureFileEntry>& index,
              std::vector<std::string>& ancestors) const;

    std::vector<CQorFilename> m_Folders;
    std::vector<std::vector<SQorTextureFileEntry>> m_Indexes;
};

#endif
