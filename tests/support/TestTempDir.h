// A temporary folder for tests that touch files; removed with its contents.
#ifndef QOR_TEST_TEMP_DIR_H
#define QOR_TEST_TEMP_DIR_H

#include <map>
#include <string>

class CTestTempDir {
public:
    CTestTempDir();
    ~CTestTempDir();
    CTestTempDir(const CTestTempDir&) = delete;
    CTestTempDir& operator=(const CTestTempDir&) = delete;

    const std::string& Path() const { return m_sPath; }
    // Path of a name inside the folder.
    std::string operator/(const std::string& name) const { return m_sPath + "/" + name; }
    // Writes bytes to a file inside the folder (folders on the way are made).
    std::string Write(const std::string& name, const std::string& bytes) const;
    void MakeDir(const std::string& name) const;
    // Every name inside with its bytes ("<folder>" for a folder, "-> target"
    // for a link), to show that a run changed nothing.
    std::map<std::string, std::string> Contents() const;

private:
    std::string m_sPath;
};

#endif
