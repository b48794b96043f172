// Fixtures for the texture engine tests: small image files written byte by
// byte, a working-folder switch, a clean process-wide engine state, and the
// base of the tests that load under a headless context.
#ifndef QOR_TEXTURE_TEST_SUPPORT_H
#define QOR_TEXTURE_TEST_SUPPORT_H

#include "QorTexture.h"
#include "TestGLContext.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unistd.h>

inline void PutU16(std::string& out, uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

inline void PutU32(std::string& out, uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// An uncompressed true-colour Targa (depth 3 or 4) of one grey level.
inline std::string TgaBytes(int width, int height, int depth, uint8_t level = 200)
{
    std::string out;
    out += std::string("\0\0\x02", 3);
    out += std::string(5, '\0');
    PutU16(out, 0);
    PutU16(out, 0);
    PutU16(out, static_cast<uint32_t>(width));
    PutU16(out, static_cast<uint32_t>(height));
    out.push_back(static_cast<char>(depth * 8));
    out.push_back(static_cast<char>(depth == 4 ? 8 : 0));
    out += std::string(static_cast<size_t>(width) * height * depth, static_cast<char>(level));
    return out;
}

// A DXT5 DDS of one level (blocks of zeros); the image library reports
// such an image with depth 4.
inline std::string DdsDxt5Bytes(int width, int height)
{
    std::string out = "DDS ";
    PutU32(out, 124);
    PutU32(out, 0x81007); // caps, height, width, pixel format, linear size
    PutU32(out, static_cast<uint32_t>(height));
    PutU32(out, static_cast<uint32_t>(width));
    size_t blocks = static_cast<size_t>((width + 3) / 4) * static_cast<size_t>((height + 3) / 4);
    PutU32(out, static_cast<uint32_t>(blocks * 16));
    PutU32(out, 0);
    PutU32(out, 0);
    out += std::string(44, '\0');
    PutU32(out, 32);
    PutU32(out, 0x4);
    out += "DXT5";
    out += std::string(20, '\0');
    PutU32(out, 0x1000);
    out += std::string(16, '\0');
    out += std::string(blocks * 16, '\0');
    return out;
}

// Runs the test inside a folder and goes back afterwards.
class CWorkingFolder {
public:
    explicit CWorkingFolder(const std::string& folder)
    {
        char buffer[4096];
        m_sOld = getcwd(buffer, sizeof(buffer)) ? buffer : "/";
        m_bChanged = chdir(folder.c_str()) == 0;
    }
    ~CWorkingFolder()
    {
        if (chdir(m_sOld.c_str()) != 0)
            m_bChanged = false;
    }
    bool Changed() const { return m_bChanged; }

private:
    std::string m_sOld;
    bool m_bChanged = false;
};

// The engine's lists are process-wide: every test starts from nothing.
inline void ResetEngineState()
{
    CQorTexture::ClearPaths();
    CQorTexture::StopAccounting();
    CQorTexture::ResetAccounting();
}

// Loading tests: a headless context, a scratch folder, and an engine with no
// cache, folders or accounting, run inside a folder chosen by Start.
class CTextureEngineTest : public ::testing::Test {
protected:
    void Start(const std::string& folder)
    {
        ASSERT_TRUE(m_Context.IsValid()) << m_Context.GetError();
        ResetEngineState();
        CQorTexture::ClearCache();
        m_pFolder.reset(new CWorkingFolder(folder));
        ASSERT_TRUE(m_pFolder->Changed());
    }
    void TearDown() override
    {
        m_Context.MakeCurrent();
        CQorTexture::ClearCache();
        m_pFolder.reset();
        ResetEngineState();
    }
    CTestGLContext m_Context;
    CTestTempDir m_Temp;
    std::unique_ptr<CWorkingFolder> m_pFolder;
};

#endif
