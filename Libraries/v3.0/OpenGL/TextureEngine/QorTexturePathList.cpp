// Search folders and their indexes: a recursive scan through the file helper
// when a folder is added, then one binary search per folder for each lookup.
#include "QorTexturePathList.h"

#include "QorFile.h"
#include "QorWin32.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

// Extensions are compared against this list ignoring case.
const char* const g_SupportedTypes[] = {"tga", "dds", "jpg", "png", "gif", "rgb", "sgi",
                                        "pxk", "pcx", "ppm", "bw",  "tif", "bmp"};

// The same ordering sorts each index and drives lower_bound in Find, so the two must agree.
bool KeyLess(const SQorTextureFileEntry& a, const SQorTextureFileEntry& b)
{
    return a.m_sKey < b.m_sKey;
}

// The folder's real location, to notice a folder reached again through a
// symbolic link; empty when it cannot be told.
std::string RealFolder(const std::string& folder)
{
    std::error_code error;
    // The error_code overload does not throw. A missing or unreadable folder gives an empty
    // string.
    std::filesystem::path real = std::filesystem::canonical(QorResolvePath(folder), error);
    return error ? std::string() : real.string();
}

} // namespace

CQorTexturePathList& CQorTexturePathList::Instance()
{
    static CQorTexturePathList list;
    return list;
}

std::string CQorTexturePathList::Lower(const std::string& text)
{
    std::string out(text);
    // The unsigned char cast keeps bytes above 127 valid input for tolower.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool CQorTexturePathList::IsTypeSupported(const std::string& extension)
{
    for (const char* type : g_SupportedTypes) {
        if (_strcmpi(extension.c_str(), type) == 0)
            return true;
    }
    return false;
}

void CQorTexturePathList::Insert(const CQorFilename& folder, int position)
{
    // Positions are clamped. For example, -5 becomes 0 and count + 3 becomes count. Folder and
    // index are inserted at the same position so the two vectors stay parallel.
    position = std::max(0, std::min(position, GetCount()));
    m_Folders.insert(m_Folders.begin() + position, folder);
    m_Indexes.insert(m_Indexes.begin() + position, std::vector<SQorTextureFileEntry>());
    std::vector<SQorTextureFileEntry>& index = m_Indexes[static_cast<size_t>(position)];
    std::vector<std::string> ancestors;
    Scan(folder, index, ancestors);
    // The stable sort keeps duplicate keys in scan order, so lower_bound finds the first one
    // scanned.
    std::stable_sort(index.begin(), index.end(), KeyLess);
}

void CQorTexturePathList::Remove(int position)
{
    if (position < 0 || position >= GetCount())
        return;
    m_Folders.erase(m_Folders.begin() + position);
    m_Indexes.erase(m_Indexes.begin() + position);
}

void CQorTexturePathList::Clear()
{
    m_Folders.clear();
    m_Indexes.clear();
}

CQorFilename CQorTexturePathList::GetFolder(int position) const
{
    if (position < 0 || position >= GetCount())
        return CQorFilename();
    return m_Folders[static_cast<size_t>(position)];
}

std::vector<CQorFilename> CQorTexturePathList::GetFiles(int position) const
{
    std::vector<CQorFilename> files;
    if (position < 0 || position >= GetCount())
        return files;
    for (const SQorTextureFileEntry& entry : m_Indexes[static_cast<size_t>(position)])
        files.push_back(entry.m_Path);
    return files;
}

// Folders are tried in list order, and the first folder holding the key wins. Stored keys are
// lowercase, so the key must be lowercased to match.
CQorFilename CQorTexturePathList::Find(const std::string& key) const
{
    SQorTextureFileEntry wanted;
    wanted.m_sKey = key;
    for (const std::vector<SQorTextureFileEntry>& index : m_Indexes) {
        auto found = std::lower_bound(index.begin(), index.end(), wanted, KeyLess);
        if (found != index.end() && found->m_sKey == key)
            return found->m_Path;
    }
    return CQorFilename();
}

// A missing folder adds nothing. Each file with a supported extension is stored with its full path
// lowercased, keyed by its bare name. Every other entry except "." and ".." is entered if it is a
// directory.
void CQorTexturePathList::Scan(const std::string& folder, std::vector<SQorTextureFileEntry>& index,
                               std::vector<std::string>& ancestors) const
{
    if (_access(folder.c_str(), 0) != 0)
        return;
    // A folder that is its own ancestor (a symbolic-link loop) is not entered again.
    std::string real = RealFolder(folder);
    if (!real.empty()) {
        if (std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end())
            return;
        ancestors.push_back(real);
    }
    CQorFile listing(folder);
    try {
        for (CQorFilename name = listing.OpenDirectory(); !name.empty(); name = listing.GetDirectoryEntry()) {
            std::string full = folder + "/" + name;
            // A name with a supported extension is taken as a file without checking whether it is
            // a directory.
            if (IsTypeSupported(name.GetExtension())) {
                SQorTextureFileEntry entry;
                entry.m_Path = Lower(full);
                entry.m_sKey = entry.m_Path.GetBareName();
                index.push_back(entry);
            } else if (name != "." && name != "..") {
                CQorFile child(full);
                if (child.IsDirectory())
                    Scan(full, index, ancestors);
            }
        }
    } catch (const std::exception&) {
        // A folder that cannot be listed adds what was found so far.
    }
    // Closing is always tried, and its errors are ignored.
    try {
        listing.CloseDirectory();
    } catch (const std::exception&) {
    }
    // Only the current chain of folders is kept. A folder reached again by a different route, not
    // inside itself, is scanned again.
    if (!real.empty())
        ancestors.pop_back();
}
