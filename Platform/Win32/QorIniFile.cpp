// Reading and writing one INI file; see QorIniFile.h.
#include "QorIniFile.h"

#include "QorStrings.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names match when QorCompareCaseless returns 0, so "Colors" and "COLORS" name the same section or
// entry. Every lookup in this file goes through here.
bool SameName(const std::string& a, const std::string& b) { return QorCompareCaseless(a.c_str(), b.c_str()) == 0; }

// Drops blanks and tabs from the front, and blanks, tabs and carriage returns from the back, so a
// CRLF line reads like an LF one. For "  a=b \r", first is 2 and last is 4, which gives "a=b". An
// all-blank text gives "".
std::string Trim(const std::string& text)
{
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Makes a value fit on one line: a backslash doubles and each line end becomes a two-character
// escape. Doubling the backslash keeps a value holding a real backslash followed by n from reading
// back as a line end.
std::string Escape(const std::string& value)
{
    std::string out;
    for (char ch : value) {
        if (ch == '\\')
            out += "\\\\";
        else if (ch == '\n')
            out += "\\n";
        else if (ch == '\r')
            out += "\\r";
        else
            out += ch;
    }
    return out;
}

// Only a backslash followed by n, r or another backslash is decoded. Any other backslash,
// including a lone one at the end, is kept as it stands, so "C:\temp" reads back as written.
std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[i + 1];
            if (next == 'n' || next == 'r' || next == '\\') {
                out += next == 'n' ? '\n' : (next == 'r' ? '\r' : '\\');
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// Makes each folder above the file, one prefix per '/'. For "/home/u/cfg/a.ini" it tries "/home",
// "/home/u" and "/home/u/cfg", but never the file name. The search starts at 1 so a leading '/'
// gives no empty prefix. A folder that already exists is fine; any other mkdir failure stops the
// walk.
bool MakeFolders(const std::string& path)
{
    for (size_t pos = path.find('/', 1); pos != std::string::npos; pos = path.find('/', pos + 1)) {
        std::string folder = path.substr(0, pos);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

} // namespace

bool CQorIniFile::ValidSection(const std::string& name)
{
    // Blanks around the name would be dropped when the file is read again.
    return !Trim(name).empty() && Trim(name) == name &&
           name.find_first_of(std::string("]\n\r\0", 4)) == std::string::npos;
}

bool CQorIniFile::ValidEntry(const std::string& name)
{
    // A line that starts like a section or a comment is not read back as an entry.
    return !Trim(name).empty() && Trim(name) == name && name[0] != '[' && name[0] != ';' && name[0] != '#' &&
           name.find_first_of(std::string("=\n\r\0", 4)) == std::string::npos;
}

bool CQorIniFile::Load(const std::string& path)
{
    // Cleared first, so a failed read leaves no sections from an earlier load.
    m_vSections.clear();
    FILE* file = std::fopen(path.c_str(), "rb");
    // A missing file counts as an empty one and succeeds. Any other open failure, such as no
    // permission, returns false.
    if (file == nullptr)
        return errno == ENOENT;
    std::string text;
    char chunk[4096];
    size_t got;
    bool ok = true;
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        // The limit is checked before appending, so at most kMaxFileBytes bytes are kept and a
        // larger file fails as a whole instead of loading in part.
        if (text.size() + got > kMaxFileBytes) {
            ok = false;
            break;
        }
        text.append(chunk, got);
    }
    if (std::ferror(file))
        ok = false;
    std::fclose(file);
    if (!ok)
        return false;

    SSection* current = nullptr;
    size_t start = 0;
    // Splits at '\n', and the last line need not end with one. Lines before the first section
    // header, and lines with no '=', are skipped.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // The name runs to the first ']', or to the end of the line when there is none, so
            // "[Main" names section Main. A header naming a section already seen, in any case,
            // continues that section instead of adding another.
            std::string name = Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            current = Find(name);
            if (current == nullptr) {
                m_vSections.push_back(SSection{name, {}});
                current = &m_vSections.back();
            }
            continue;
        }
        size_t equals = line.find('=');
        if (current == nullptr || equals == std::string::npos)
            continue;
        std::string entry = Trim(line.substr(0, equals));
        // Through Set, a repeated entry keeps its first spelling and its last value. current's
        // section already exists, so Set only finds it and adds no section, and current stays
        // valid.
        if (!entry.empty())
            Set(current->m_sName, entry, Unescape(Trim(line.substr(equals + 1))));
    }
    return true;
}

bool CQorIniFile::Save(const std::string& path) const
{
    std::string text;
    // Sections left with no entries are not written, so removing the last entry of a section drops
    // it from the file on the next save. A blank line separates sections.
    for (const SSection& section : m_vSections) {
        if (section.m_vEntries.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += "[" + section.m_sName + "]\n";
        for (const auto& entry : section.m_vEntries)
            text += entry.first + "=" + Escape(entry.second) + "\n";
    }
    if (!MakeFolders(path))
        return false;
    // The process id in the temporary name keeps two processes saving the same file from writing
    // into one temporary file.
    std::string temp = path + ".tmp." + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    size_t done = 0;
    // Writes until all bytes are out, retrying a call cut short by a signal. Any other error, or a
    // zero-byte write, stops the loop and fails the save.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    bool ok = done == text.size();
    // A failing close also fails the save, so the old file is replaced only after a write and a
    // close that both succeeded.
    ok = ::close(fd) == 0 && ok;
    if (ok)
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
    // On any failure the temporary file is removed and the old file is left as it was.
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

// Returns the first section whose name matches without regard to case. Load and Set never add a
// second such section, so it is the only one.
CQorIniFile::SSection* CQorIniFile::Find(const std::string& section)
{
    for (SSection& s : m_vSections)
        if (SameName(s.m_sName, section))
            return &s;
    return nullptr;
}

const CQorIniFile::SSection* CQorIniFile::Find(const std::string& section) const
{
    for (const SSection& s : m_vSections)
        if (SameName(s.m_sName, section))
            return &s;
    return nullptr;
}

// value is written only on a match; on false it keeps what the caller passed.
bool CQorIniFile::Get(const std::string& section, const std::string& entry, std::string& value) const
{
    const SSection* s = Find(section);
    if (s == nullptr)
        return false;
    for (const auto& e : s->m_vEntries)
        if (SameName(e.first, entry)) {
            value = e.second;
            return true;
        }
    return false;
}

void CQorIniFile::Set(const std::string& section, const std::string& entry, const std::string& value)
{
    // A new section goes at the end, and a new entry at the end of its section, so saved files
    // keep the order in which things were first set. An existing entry keeps its name's spelling
    // and only takes the new value.
    SSection* s = Find(section);
    if (s == nullptr) {
        m_vSections.push_back(SSection{section, {}});
        s = &m_vSections.back();
    }
    for (auto& e : s->m_vEntries)
        if (SameName(e.first, entry)) {
            e.second = value;
            return;
        }
    s->m_vEntries.emplace_back(entry, value);
}

void CQorIniFile::RemoveEntry(const std::string& section, const std::string& entry)
{
    SSection* s = Find(section);
    if (s == nullptr)
        return;
    // Set keeps entry names unique without regard to case, so stopping at the first match removes
    // the entry entirely. An unknown section or entry leaves everything unchanged.
    for (size_t i = 0; i < s->m_vEntries.size(); ++i)
        if (SameName(s->m_vEntries[i].first, entry)) {
            s->m_vEntries.erase(s->m_vEntries.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void CQorIniFile::RemoveSection(const std::string& section)
{
    for (size_t i = 0; i < m_vSections.size(); ++i)
        if (SameName(m_vSections[i].m_sName, section)) {
            m_vSections.erase(m_vSections.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// Names come in file order, spelled as first set; an unknown section gives an empty list.
std::vector<std::string> CQorIniFile::Entries(const std::string& section) const
{
    std::vector<std::string> names;
    if (const SSection* s = Find(section))
        for (const auto& e : s->m_vEntries)
            names.push_back(e.first);
    return names;
}
