// One INI file in memory: sections of "entry=value" lines, names compared
// without regard to case, read and written whole. Values keep line ends and
// backslashes through "\n", "\r" and "\\"; blanks around names and
// values are dropped, as Windows does.
// Internal to the profile store.
#ifndef QOR_INI_FILE_H
#define QOR_INI_FILE_H

#include <string>
#include <vector>

class CQorIniFile {
public:
    // Largest file read; a larger one is treated as unreadable.
    static const size_t kMaxFileBytes = 16u << 20;

    // False when the file exists but cannot be read whole (then nothing is
    // loaded); a missing file loads as empty.
    bool Load(const std::string& path);
    // Writes a new file next to the old one and renames it over, so a crash
    // never leaves half a file. Folders on the way are made.
    bool Save(const std::string& path) const;

    bool Get(const std::string& section, const std::string& entry, std::string& value) const;
    void Set(const std::string& section, const std::string& entry, const std::string& value);
    void RemoveEntry(const std::string& section, const std::string& entry);
    void RemoveSection(const std::string& section);
    std::vector<std::string> Entries(const std::string& section) const;

    // Names that the file format can hold: no line ends or NUL, no ']' in a
    // section, no '=' in an entry nor '[', ';' or '#' at its start, no blanks
    // around either, and neither empty.
    static bool ValidSection(const std::string& name);
    static bool ValidEntry(const std::string& name);

private:
    struct SSection {
        std::string m_sName;
        std::vector<std::pair<std::string, std::string>> m_vEntries;
    };
    SSection* Find(const std::string& section);
    const SSection* Find(const std::string& section) const;

    std::vector<SSection> m_vSections;
};

#endif
