// Memory estimates of loaded textures against worked values, and the
// accounting report: when textures are listed, and what a reset forgets.
#include "QorTexture.h"
#include "TestGLContext.h"
#include "TestTempDir.h"
#include "TextureTestSupport.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class TextureMemory : public CTextureEngineTest {
protected:
    void SetUp() override { Start(m_Temp.Path()); }
};

} // namespace

TEST_F(TextureMemory, LoadedTexturesCarryTheWorkedMemoryFigures)
{
    struct SCase {
        const char* m_pName;
        std::string m_sBytes;
        int m_nKilobytes;
    } cases[] = {
        // 4 x (65536 + 16384 + ... + 4) = 349520 bytes.
        {"big.tga", TgaBytes(256, 256, 4), 341},
        // The same in a file ending "dds": divided by 8.
        {"big.dds", DdsDxt5Bytes(256, 256), 42},
        // Upper-case DDS is not divided.
        {"TREE.DDS", DdsDxt5Bytes(256, 256), 341},
        // Rounded up to 512 x 256: 3 x (131072 + ... + 8) = 524280 bytes.
        {"wide.tga", TgaBytes(300, 200, 3), 511},
        // A side of 1 counts no level.
        {"thin.tga", TgaBytes(1, 64, 3), 0},
    };
    for (const SCase& c : cases) {
        m_Temp.Write(c.m_pName, c.m_sBytes);
        CQorTexture texture(c.m_pName);
        EXPECT_EQ(texture.GetMemoryUsage(true), -1) << "nothing loaded yet";
        texture.Bind();
        EXPECT_EQ(texture.GetMemoryUsage(false), c.m_nKilobytes) << c.m_pName;
    }
}

TEST_F(TextureMemory, NothingIsListedWhileAccountingIsOff)
{
    m_Temp.Write("a.tga", TgaBytes(16, 16, 4));
    CQorTexture texture("a.tga");
    texture.Bind();
    texture.Bind();
    CQorTextureReport report = CQorTexture::GetAccoutingReport();
    EXPECT_TRUE(report.m_FileNames.empty());
    EXPECT_EQ(report.m_nTotal, 0);
    EXPECT_FALSE(texture.IsAccountedFor());

    // A texture loaded before accounting starts is listed on its next bind.
    CQorTexture::StartAccounting();
    texture.Bind();
    report = CQorTexture::GetAccoutingReport();
    ASSERT_EQ(report.m_FileNames.size(), 1u);
    EXPECT_EQ(report.m_FileNames[0], "a.tga");
    EXPECT_EQ(report.m_FoundPaths[0], "a.tga");
    EXPECT_EQ(report.m_Memory[0], texture.GetMemoryUsage(true));
    texture.Bind();
    EXPECT_EQ(CQorTexture::GetAccoutingReport().m_FileNames.size(), 1u);
}

TEST_F(TextureMemory, EachObjectIsListedOnceAndAResetForgetsOnlyTheCache)
{
    m_Temp.Write("sub/shared.tga", TgaBytes(64, 64, 4)); // 21 KB with mip levels
    CQorTexture::AppendPath(m_Temp / "sub");
    CQorTexture::StartAccounting();

    CQorTexture first("shared.tga");
    first.Bind();
    first.Bind();
    CQorTextureReport report = CQorTexture::GetAccoutingReport();
    ASSERT_EQ(report.m_FileNames.size(), 1u) << "listed when read from disk";
    int kilobytes = first.GetMemoryUsage(true);
    EXPECT_EQ(kilobytes, 21);

    // Served from the cache: the entry carries the mark, so the load lists
    // nothing; the object's own next bind lists it.
    CQorTexture second("elsewhere\\SHARED.TGA");
    second.Bind();
    EXPECT_EQ(CQorTexture::GetAccoutingReport().m_FileNames.size(), 1u);
    second.Bind();
    report = CQorTexture::GetAccoutingReport();
    ASSERT_EQ(report.m_FileNames.size(), 2u);
    EXPECT_EQ(report.m_FileNames[1], "elsewhere\\SHARED.TGA");
    EXPECT_EQ(report.m_nTotal, 2 * kilobytes);

    CQorTexture::ResetAccounting();
    EXPECT_TRUE(CQorTexture::GetAccoutingReport().m_FileNames.empty());
    first.Bind();
    EXPECT_TRUE(CQorTexture::GetAccoutingReport().m_FileNames.empty()) << "objects keep their mark";
    CQorTexture third("shared.tga");
    third.Bind();
    report = CQorTexture::GetAccoutingReport();
    ASSERT_EQ(report.m_FileNames.size(), 1u) << "the cache entry is listed again";
    EXPECT_EQ(report.m_FileNames[0], "shared.tga");
    EXPECT_EQ(report.m_nTotal, kilobytes);

    // Stopping keeps the report.
    CQorTexture::StopAccounting();
    EXPECT_EQ(CQorTexture::GetAccoutingReport().m_FileNames.size(), 1u);
}
