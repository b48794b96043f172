// The files a printer DC writes (PDF, or PostScript for a ".ps" name): the
// page size in points keeps its decimal point when the process runs in a
// locale with a decimal comma, or viewers and spoolers reject the file.
#include "QorGdiPrinter.h"
#include "QorWgl.h"

#include "CommaLocale.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool PrintOnePage(const std::string& path)
{
    HDC dc = CreateDCA(nullptr, "PDF", path.c_str(), nullptr);
    if (!dc)
        return false;
    // 850 x 1100 at 100 dots per inch: 612 x 792 points.
    SQorPrinterPage page;
    page.m_nWidth = 850;
    page.m_nHeight = 1100;
    page.m_nDpi = 100;
    DOCINFOA document{sizeof(DOCINFOA), "locale page", nullptr, nullptr, 0};
    const bool printed = QorSetPrinterPage(dc, page) && StartDocA(dc, &document) > 0 && StartPage(dc) > 0 &&
                         EndPage(dc) > 0 && EndDoc(dc) > 0;
    DeleteDC(dc);
    return printed;
}

TEST(WglPrintFile, PageSizesKeepTheDecimalPointInACommaLocale)
{
    struct SCase {
        const char* m_pszName;
        const char* m_pszSizes[2];
    } cases[] = {
        {"page.pdf", {"/MediaBox [0 0 612.000 792.000]", "q 612.000 0 0 792.000 0 0 cm /Im0 Do Q"}},
        {"page.ps", {"/PageSize [612.000 792.000]", "gsave 612.000 792.000 scale"}},
    };
    CTestTempDir dir;
    CCommaLocale comma;
    QOR_REQUIRE_COMMA_LOCALE(comma);
    for (const SCase& c : cases) {
        const std::string path = dir / c.m_pszName;
        ASSERT_TRUE(PrintOnePage(path)) << c.m_pszName;
        const std::string text = ReadAll(path);
        for (const char* size : c.m_pszSizes)
            EXPECT_NE(text.find(size), std::string::npos) << c.m_pszName << " lacks " << size;
    }
}

} // namespace
