// The data set being written: a root folder, and a record of every file
// written with its description, from which the manifest is made.
#ifndef QOR_DEMO_OUTPUT_H
#define QOR_DEMO_OUTPUT_H

#include <cstdint>
#include <string>
#include <vector>

struct SDemoFileRecord {
    std::string m_strPath;  // relative to the root, '/' separated
    std::string m_strDescription;
};

class CDemoOutput {
public:
    explicit CDemoOutput(std::string root);

    const std::string& Root() const { return m_strRoot; }
    // Full path of a relative one; makes the folders on the way.
    std::string Prepare(const std::string& relative);
    // Writes bytes to a relative path; throws std::runtime_error on failure.
    void Write(const std::string& relative, const void* bytes, size_t size, const std::string& description);
    void Write(const std::string& relative, const std::string& bytes, const std::string& description);
    // Records a file a library wrote itself (after checking that it exists).
    void Record(const std::string& relative, const std::string& description);
    void MakeFolder(const std::string& relative);

    const std::vector<SDemoFileRecord>& Files() const { return m_vFiles; }

private:
    std::string m_strRoot;
    std::vector<SDemoFileRecord> m_vFiles;
};

#endif
