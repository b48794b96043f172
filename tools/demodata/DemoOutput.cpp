// Writing files of the data set.
#include "DemoOutput.h"

#include "QorWholeFile.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

CDemoOutput::CDemoOutput(std::string root) : m_strRoot(std::move(root)) {}

void CDemoOutput::MakeFolder(const std::string& relative)
{
    std::error_code error;
    // Folders that already exist are not an error. A failure becomes an exception that names the
    // path.
    std::filesystem::create_directories(m_strRoot + "/" + relative, error);
    if (error)
        throw std::runtime_error("cannot make the folder " + m_strRoot + "/" + relative + ": " + error.message());
}

std::string CDemoOutput::Prepare(const std::string& relative)
{
    // Only the part before the last slash is created; a bare file name goes straight into the
    // root.
    const size_t slash = relative.rfind('/');
    if (slash != std::string::npos)
        MakeFolder(relative.substr(0, slash));
    return m_strRoot + "/" + relative;
}

void CDemoOutput::Write(const std::string& relative, const void* bytes, size_t size, const std::string& description)
{
    std::string error;
    if (!QorWriteWholeFile(Prepare(relative), bytes, size, &error))
        throw std::runtime_error(error);
    // A file is listed only after its write succeeds.
    m_vFiles.push_back({relative, description});
}

void CDemoOutput::Write(const std::string& relative, const std::string& bytes, const std::string& description)
{
    Write(relative, bytes.data(), bytes.size(), description);
}

void CDemoOutput::Record(const std::string& relative, const std::string& description)
{
    std::error_code error;
    const std::string path = m_strRoot + "/" + relative;
    // A missing, non-regular or empty file is rejected. The error-code overloads report problems
    // here instead of throwing.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) == 0)
        throw std::runtime_error("the image library did not write " + path);
    m_vFiles.push_back({relative, description});
}
