// Where the set may go, and moving it there (see the header).
#include "DemoTarget.h"

#include "DemoManifest.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

volatile std::sig_atomic_t g_nStopSignal = 0;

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

bool ReadBytes(const fs::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    if (!in || !(buffer << in.rdbuf()))
        return false;
    bytes = buffer.str();
    return true;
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
    std::string bytes;
    if (!ReadBytes(entry.path(), bytes))
        return "cannot read " + entry.path().string() + " to compare it with the manifest";
    if (bytes.size() != listed->second.m_nBytes || DemoSha256Hex(bytes) != listed->second.m_strSha)
        return target + "/" + relative + " has changed since demodata wrote it";
    return "";
}

// What an earlier set holds besides its own files (screenshots, movie frames,
// the launcher copy): files and links, relative to target.
std::vector<std::string> Unlisted(const std::string& target)
{
    std::map<std::string, SListed> files;
    std::string text;
    std::vector<std::string> unlisted;
    if (!ReadBytes(target + "/MANIFEST.txt", text) || !ReadManifest(text, files))
        return unlisted;
    std::error_code error;
    for (fs::recursive_directory_iterator it(target, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error))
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
        for (const std::string& name : names) {
            std::error_code error;
            if (fs::exists(fs::symlink_status(m_strTo + "/" + name, error)))
                throw std::runtime_error(m_strFrom + "/" + name + " is not a file of the earlier set, and the new set "
                                         "writes a file of that name; nothing was changed");
        }
        for (const std::string& name : names) {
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

void StopSignal(int signal) { g_nStopSignal = signal; }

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
    std::string text;
    if (hasManifest && (!ReadBytes(manifest, text) || !ReadManifest(text, files)))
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

void DemoPlaceSet(const std::string& partial, const std::string& target)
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

void DemoCatchStopSignals()
{
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, &StopSignal);
}

void DemoThrowIfStopped()
{
    if (g_nStopSignal != 0)
        throw std::runtime_error(std::string("stopped by signal ") + std::to_string(g_nStopSignal) +
                                 " before the set was whole");
}

void DemoEndByStopSignal()
{
    if (g_nStopSignal == 0)
        return;
    std::signal(g_nStopSignal, SIG_DFL);
    std::raise(g_nStopSignal);
}
