// Temporary test folder on std::filesystem.
#include "TestTempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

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
    fs::remove_all(m_sPath, ec);
}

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
