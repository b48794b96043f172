// Where the set may go, and moving it there (see the header).
#include "DemoTarget.h"

#include "DemoManifest.h"
#include "QorToolFiles.h"

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A set's manifest holds a line a file, a few hundred lines: anything far
// larger is no manifest of ours and is not read whole.
const size_t kMaxManifestBytes = size_t(4) << 20;

// The unfinished set a stop signal removes; empty when there is none.
char g_szPartial[4096];

const int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

struct SListed {
    uint64_t m_nBytes = 0;
    std::string m_strSha;
};

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return fields;
        start = tab + 1;
    }
}

bool IsTotal(const std::string& field) { return field == "total" || field.rfind("total ", 0) == 0; }

// The files an earlier set's manifest lists, as DemoManifestText writes
// them: "path, bytes, SHA-256, description" lines, then the totals. False
// when the text is no such manifest.
bool ReadManifest(const std::string& text, std::map<std::string, SListed>& files)
{
    std::istringstream lines(text);
    std::string line;
    bool totals = false, closed = false;
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = Fields(line);
        closed = fields.size() == 3 && fields[0] == "total";
        if (IsTotal(fields[0])) {
            totals = true;
            continue;
        }
        if (totals || fields.size() != 4 || fields[0].empty() || fields[1].empty() || fields[1].size() > 19 ||
            fields[1].find_first_not_of("0123456789") != std::string::npos || fields[2].size() != 64 ||
            fields[2].find_first_not_of("0123456789abcdef") != std::string::npos)
            return false;
        files[fields[0]] = SListed{std::stoull(fields[1]), fields[2]};
    }
    return closed;
}

bool ReadManifestFile(const std::string& path, std::map<std::string, SListed>& files)
{
    std::string text;
    return QorReadWholeFile(path, kMaxManifestBytes, text, nullptr) && ReadManifest(text, files);
}

// Why the entry `relative` of target keeps the set from being replaced; empty
// when it is a file of the set or one the set does not list (kept).
std::string Foreign(const std::string& target, const fs::directory_entry& entry, const std::string& relative,
                    const std::map<std::string, SListed>& files)
{
    if (relative == "MANIFEST.txt")
        return "";
    const auto listed = files.find(relative);
    if (listed == files.end())
        return "";
    std::error_code error;
    if (!fs::is_regular_file(entry.symlink_status(error)))
        return target + " holds " + relative + ", which is not a file of its data set";
    // The size first: a file of another size is not read at all.
    const uintmax_t size = fs::file_size(entry.path(), error);
    std::string sha;
    if (error || (size == listed->second.m_nBytes && !DemoFileSha256Hex(entry.path().string(), sha)))
        return "cannot read " + entry.path().string() + " to compare it with the manifest";
    if (size != listed->second.m_nBytes || sha != listed->second.m_strSha)
        return target + "/" + relative + " has changed since demodata wrote it";
    return "";
}

// What target holds besides an earlier set's own files, relative to it:
// files and links its manifest does not list (screenshots, movie frames, the
// launcher copy) and empty folders (one made for movie frames). A target
// without a manifest holds folders alone: its empty ones.
std::vector<std::string> Unlisted(const std::string& target)
{
    std::map<std::string, SListed> files;
    std::vector<std::string> unlisted;
    std::error_code error;
    const std::string manifest = target + "/MANIFEST.txt";
    if (fs::is_regular_file(fs::symlink_status(manifest, error)) && !ReadManifestFile(manifest, files))
        throw std::runtime_error(manifest + " is not a manifest written by demodata");
    for (fs::recursive_directory_iterator it(target, error), end; !error && it != end; it.increment(error)) {
        const bool folder = it->is_directory(error) && !it->is_symlink(error);
        if (folder && !fs::is_empty(it->path(), error))
            continue;
        const std::string relative = it->path().lexically_relative(target).generic_string();
        if (relative != "MANIFEST.txt" && files.count(relative) == 0)
            unlisted.push_back(relative);
    }
    if (error)
        throw std::runtime_error("cannot look into " + target + ": " + error.message());
    return unlisted;
}

// Moves the unlisted files of an earlier set into the new one, and back
// again unless kept: they are the user's, and go wherever the set goes.
class CCarried {
public:
    CCarried(const std::string& from, const std::string& to) : m_strFrom(from), m_strTo(to) {}
    ~CCarried() { Back(); }
    void Carry(const std::vector<std::string>& names)
    {
        std::vector<std::string> carried;
        for (const std::string& name : names) {
            std::error_code error;
            const fs::file_status there = fs::symlink_status(m_strTo + "/" + name, error);
            // An empty folder the new set has too is there already.
            if (fs::is_directory(there) && fs::is_directory(fs::symlink_status(m_strFrom + "/" + name, error)))
                continue;
            if (fs::exists(there))
                throw std::runtime_error(m_strFrom + "/" + name + " is not a file of the earlier set, and the new set "
                                         "writes a file of that name; nothing was changed");
            carried.push_back(name);
        }
        for (const std::string& name : carried) {
            std::error_code error;
            fs::create_directories(fs::path(m_strTo + "/" + name).parent_path(), error);
            if (!error)
                fs::rename(m_strFrom + "/" + name, m_strTo + "/" + name, error);
            if (error)
                throw std::runtime_error("cannot keep " + m_strFrom + "/" + name + " in the new set: " +
                                         error.message() + "; nothing was changed");
            m_Moved.push_back(name);
        }
    }
    // After a failed swap the files go back to where the earlier set is again.
    void Back()
    {
        for (const std::string& name : m_Moved) {
            std::error_code error;
            fs::create_directories(fs::path(m_strFrom + "/" + name).parent_path(), error);
            fs::rename(m_strTo + "/" + name, m_strFrom + "/" + name, error);
        }
        m_Moved.clear();
    }
    void Keep() { m_Moved.clear(); }

private:
    std::string m_strFrom, m_strTo;
    std::vector<std::string> m_Moved;
};

// Removes `name` in the folder `at` with everything in it, by calls a signal
// handler may make: no allocation, no library state.
void RemoveTree(int at, const char* name, int depth)
{
    if (::unlinkat(at, name, 0) == 0 || (errno != EISDIR && errno != EPERM))
        return;
    const int folder = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return;
    // Entries go while the folder is read, which may then skip some: it is
    // read again from its start until it is found empty.
    alignas(8) char buffer[2048];
    for (int pass = 0; pass < 8 && depth < 32; ++pass) {
        bool any = false;
        ::lseek(folder, 0, SEEK_SET);
        for (;;) {
            const ssize_t got = ::getdents64(folder, buffer, sizeof(buffer));
            if (got <= 0)
                break;
            for (ssize_t offset = 0; offset < got;) {
                unsigned short length = 0;
                std::memcpy(&length, buffer + offset + offsetof(struct dirent64, d_reclen), sizeof(length));
                const char* entry = buffer + offset + offsetof(struct dirent64, d_name);
                if (length == 0)
                    break;
                offset += length;
                if (entry[0] == '.' && (entry[1] == '\0' || (entry[1] == '.' && entry[2] == '\0')))
                    continue;
                any = true;
                RemoveTree(folder, entry, depth + 1);
            }
        }
        if (!any)
            break;
    }
    ::close(folder);
    ::unlinkat(at, name, AT_REMOVEDIR);
}

// A stop signal removes the unfinished set at once and ends the program by
// that signal, whatever long computation it interrupts.
void StopSignal(int signal)
{
    if (g_szPartial[0] != '\0')
        RemoveTree(AT_FDCWD, g_szPartial, 0);
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

sigset_t StopSignalSet()
{
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kStopSignals)
        sigaddset(&set, signal);
    return set;
}

// Stop signals wait while one lives: while the set's folder is made and
// named, and while the set is moved into place (the user's files in it).
class CStopSignalsHeld {
public:
    CStopSignalsHeld()
    {
        const sigset_t set = StopSignalSet();
        ::sigprocmask(SIG_BLOCK, &set, &m_Old);
    }
    ~CStopSignalsHeld() { ::sigprocmask(SIG_SETMASK, &m_Old, nullptr); }
    CStopSignalsHeld(const CStopSignalsHeld&) = delete;
    CStopSignalsHeld& operator=(const CStopSignalsHeld&) = delete;

private:
    sigset_t m_Old;
};

} // namespace

std::string DemoTargetRefusal(const std::string& target)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(target, error);
    if (status.type() == fs::file_type::not_found)
        return "";
    if (error)
        return "cannot look at " + target + ": " + error.message();
    if (fs::is_symlink(status))
        return target + " is a link, not a folder";
    if (!fs::is_directory(status))
        return target + " is not a folder";
    // Folders alone hold nothing to lose; every file must be the set's.
    const std::string manifest = target + "/MANIFEST.txt";
    const bool hasManifest = fs::is_regular_file(fs::symlink_status(manifest, error));
    std::map<std::string, SListed> files;
    if (hasManifest && !ReadManifestFile(manifest, files))
        return manifest + " is not a manifest written by demodata";
    for (fs::recursive_directory_iterator it(target, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error))
            continue;
        const std::string relative = it->path().lexically_relative(target).generic_string();
        if (!hasManifest)
            return target + " holds " + relative + " and no data set of demodata (no MANIFEST.txt)";
        const std::string why = Foreign(target, *it, relative, files);
        if (!why.empty())
            return why;
    }
    if (error)
        return "cannot look into " + target + ": " + error.message();
    return "";
}

std::string DemoMakeSideFolder(const std::string& target, const std::string& suffix)
{
    for (int n = 0; n < 1000; ++n) {
        const std::string name = target + suffix + (n == 0 ? "" : "-" + std::to_string(n));
        // mkdir never takes a name that is there already, whatever it holds.
        if (::mkdir(name.c_str(), 0777) == 0)
            return name;
        if (errno != EEXIST)
            throw std::runtime_error("cannot make the folder " + name + ": " + std::strerror(errno));
    }
    throw std::runtime_error("cannot make a folder beside " + target + ": the names " + target + suffix +
                             " to -999 are taken");
}

namespace {

// Moves the set into place (see DemoPlaceSet).
void PlaceSet(const std::string& partial, const std::string& target)
{
    // Checked again: the set took a while to write.
    const std::string refusal = DemoTargetRefusal(target);
    if (!refusal.empty())
        throw std::runtime_error(refusal);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(target, error))) {
        // Renaming fails on anything but an empty folder made meanwhile.
        fs::rename(partial, target, error);
        if (error)
            throw std::runtime_error("cannot move the set into " + target + ": " + error.message());
        return;
    }
    CCarried carried(target, partial);
    carried.Carry(Unlisted(target));
    // The earlier set goes aside onto an empty folder of a new name.
    const std::string old = DemoMakeSideFolder(target, ".old");
    fs::rename(target, old, error);
    if (error) {
        std::error_code ignored;
        fs::remove(old, ignored);
        throw std::runtime_error("cannot move the earlier set " + target + " aside: " + error.message());
    }
    fs::rename(partial, target, error);
    if (error) {
        std::error_code ignored;
        fs::rename(old, target, ignored);
        throw std::runtime_error("cannot move the set into " + target + ": " + error.message());
    }
    carried.Keep();
    // Only the earlier set's own files are left in it.
    fs::remove_all(old, error);
    if (error)
        throw std::runtime_error("the set is in " + target + ", but the earlier set in " + old +
                                 " could not be deleted: " + error.message());
}

} // namespace

std::string DemoMakePartialFolder(const std::string& target)
{
    CStopSignalsHeld held;
    const std::string partial = DemoMakeSideFolder(target, ".partial");
    if (partial.size() < sizeof(g_szPartial)) {
        std::memcpy(g_szPartial, partial.c_str(), partial.size() + 1);
        struct sigaction stop = {};
        stop.sa_handler = &StopSignal;
        stop.sa_mask = StopSignalSet();
        for (int signal : kStopSignals)
            ::sigaction(signal, &stop, nullptr);
    }
    return partial;
}

void DemoPlaceSet(const std::string& partial, const std::string& target)
{
    CStopSignalsHeld held;
    try {
        PlaceSet(partial, target);
    } catch (...) {
        std::error_code error;
        if (!fs::exists(fs::symlink_status(partial, error)))
            g_szPartial[0] = '\0';
        throw;
    }
    // In place: a stop signal now finds nothing to remove.
    g_szPartial[0] = '\0';
}
