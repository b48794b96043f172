// The addresses the web-browser wrapper loads for its page arguments: paths
// of the system (backslashes, any case) become file addresses of the files
// they find, with the characters an address cannot hold escaped; addresses
// with a scheme stay as they are.
#include <gtest/gtest.h>

#include "TestTempDir.h"
#include "WebBrowser2.h"

#include <string>

namespace {

TEST(WebBrowserAddress, PathsBecomeFileAddressesAndAddressesStay)
{
    CTestTempDir dir;
    dir.Write("Help/Page One.html", "<html></html>");
    std::string escapedDir;
    for (char ch : dir.Path())
        escapedDir += ch == ' ' ? std::string("%20") : std::string(1, ch);
    const struct {
        const char* m_pszCase;
        std::string m_sPage;
        std::string m_sAddress;
    } cases[] = {
        {"a path", dir / "Help/Page One.html", "file://" + escapedDir + "/Help/Page%20One.html"},
        {"backslashes and another case", dir.Path() + "\\help\\PAGE ONE.HTML",
         "file://" + escapedDir + "/Help/Page%20One.html"},
        {"https", "https://help.example.org/curve-editor/Add point", "https://help.example.org/curve-editor/Add point"},
        {"a file address", "file:///tmp/x%20y.html", "file:///tmp/x%20y.html"},
        {"another scheme", "data:text/html,<p>x</p>", "data:text/html,<p>x</p>"},
        {"nothing", "", ""},
    };
    for (const auto& row : cases)
        EXPECT_EQ(CWebBrowser2::AddressOf(row.m_sPage), row.m_sAddress) << row.m_pszCase;
}

TEST(WebBrowserAddress, ARelativePathStartsFromTheWorkingFolderAndAColonLaterIsNoScheme)
{
    const std::string address = CWebBrowser2::AddressOf("..\\Data\\help.html");
    EXPECT_EQ(address.rfind("file:///", 0), 0u) << address;
    EXPECT_NE(address.find("/Data/help.html"), std::string::npos) << address;
    // A one-letter drive is a path, and "#" or "?" in a file's name are escaped.
    EXPECT_EQ(CWebBrowser2::AddressOf("C:/help.html").rfind("file:///", 0), 0u);
    const std::string odd = CWebBrowser2::AddressOf("/tmp/a#b?c.html");
    EXPECT_EQ(odd, "file:///tmp/a%23b%3Fc.html");
}

} // namespace
