// Temporary test folder on std::filesystem.
#include "TestTempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

// mkdtemp replaces the six X's in place with a unique suffix and makes the folder;
// std::string::data gives a writable buffer for it.
CTestTempDir::CTestTempDir()
{
    std::string pattern = (fs::temp_directory_path() / "qortest-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_sPath = pattern;
}

CTestTempDir::~CTestTempDir()
{
    std::error_code ec;
    // The error_code form never throws, so a folder that cannot be removed is simply left behind.
    fs::remove_all(m_sPath, ec);
}

// Missing parent folders are made first, so name may hold subfolders such as "a/b.txt"; returns
// the full path.
std::string CTestTempDir::Write(const std::string& name, const std::string& bytes) const
{
    fs::path path = fs::path(m_sPath) / name;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path.string();
}

void CTestTempDir::MakeDir(const std::string& name) const
{
    fs::create_directories(fs::path(m_sPath) / name);
}

// Keys are paths relative to the folder with '/' separators; values are file bytes, "<folder>" or
// "-> target". Links are tested first, since is_directory follows a link to its target.
std::map<std::string, std::string> CTestTempDir::Contents() const
{
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::recursive_directory_iterator(m_sPath)) {
        std::string& bytes = contents[fs::relative(entry.path(), m_sPath).generic_string()];
        if (entry.is_symlink()) {
            bytes = "-> " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_directory()) {
            bytes = "<folder>";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            bytes = text.str();
        }
    }
    return contents;
}
