// Printing a snapshot on the headless context: the dialogs answered by
// hooks, the page written as a PDF file whose page image is read back to
// find the picture between the margins, on the calling thread and on the
// print thread; dialog failures keep the snapshot.
#include <gtest/gtest.h>

#include "GLPrint.h"
#include "QorPrintDialogs.h"
#include "TestGLContext.h"
#include "TestTempDir.h"
#include "WindowKeys.h"

#include <GL/gl.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string g_sOutput;
bool g_bCancelPrint = false;
HDC g_hPrinter = nullptr;

// With the 100 dpi page that PrintDialog sets, these margins come to 100 pixels a side, which is
// where ExpectPictureBetweenTheMargins looks for the edges of the picture.
BOOL PageSetup(PAGESETUPDLGA* record)
{
    record->rtMargin = RECT{1000, 1000, 1000, 1000}; // one inch each
    return TRUE;
}

BOOL PrintDialog(PRINTDLGA* record)
{
    // A cancelled dialog returns before any DC is made, so g_hPrinter keeps its old value and no
    // output file appears.
    if (g_bCancelPrint)
        return FALSE;
    // The output name decides where the printer layer writes the page; the PostScript test changes
    // only the name, from page.pdf to page.PS.
    record->hDC = CreateDCA(nullptr, "PDF", g_sOutput.c_str(), nullptr);
    g_hPrinter = record->hDC;
    // An 850 by 1100 page at 100 dpi is 8.5 by 11 inches, the size ExpectPictureBetweenTheMargins
    // asserts.
    SQorPrinterPage page;
    page.m_nWidth = 850;
    page.m_nHeight = 1100;
    page.m_nDpi = 100;
    QorSetPrinterPage(record->hDC, page);
    return TRUE;
}

// The page image of a one-page PDF of the printer layer: RGB rows, top first.
bool ReadPage(const std::string& file, int& width, int& height, std::vector<unsigned char>& rgb)
{
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only the first image object is read, and every later search starts from it so that earlier
    // dictionary keys are skipped.
    size_t image = text.find("/Subtype /Image");
    if (image == std::string::npos)
        return false;
    if (std::sscanf(text.c_str() + text.find("/Width", image), "/Width %d /Height %d", &width, &height) != 2)
        return false;
    size_t length = 0;
    // If no length is found it stays 0, and uncompress of no bytes then fails instead of reading
    // stray data.
    std::sscanf(text.c_str() + text.find("/Length", image), "/Length %zu", &length);
    // Adding 7 skips the "stream\n" keyword to the first compressed byte.
    size_t start = text.find("stream\n", image) + 7;
    if (start + length > text.size())
        return false;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    uLongf size = static_cast<uLongf>(rgb.size());
    // The size check needs the inflated data to fill the buffer exactly, for example 850 x 1100 x
    // 3 = 2,805,000 bytes.
    return uncompress(rgb.data(), &size, reinterpret_cast<const Bytef*>(text.data() + start), length) == Z_OK &&
           size == rgb.size();
}

// The page image of a one-page PostScript file of the printer layer.
bool ReadPostScriptPage(const std::string& file, int& width, int& height, std::vector<unsigned char>& rgb)
{
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (text.rfind("%!PS-Adobe-3.0\n", 0) != 0)
        return false;
    size_t dict = text.find("/Width");
    if (dict == std::string::npos || std::sscanf(text.c_str() + dict, "/Width %d /Height %d", &width, &height) != 2)
        return false;
    // Adding 6 skips "image\n", and the ASCII85 data runs from there to its "~>" end marker.
    size_t start = text.find("image\n", dict) + 6;
    size_t end = text.find("~>", start);
    if (end == std::string::npos)
        return false;
    std::vector<unsigned char> packed;
    uint32_t word = 0;
    int count = 0;
    // Each group of five characters, each offset by '!', is a base-85 number that gives four
    // bytes, high byte first; newlines are skipped.
    for (size_t i = start; i < end; ++i) {
        char c = text[i];
        if (c == '\n')
            continue;
        // 'z' stands for four zero bytes, but only at the start of a group.
        if (c == 'z' && count == 0) {
            packed.insert(packed.end(), 4, 0);
            continue;
        }
        word = word * 85 + static_cast<uint32_t>(c - '!');
        if (++count == 5) {
            for (int k = 3; k >= 0; --k)
                packed.push_back(static_cast<unsigned char>(word >> (8 * k)));
            word = 0;
            count = 0;
        }
    }
    // A short last group is padded with the top digit 84 and keeps count - 1 bytes, so three
    // leftover characters give two bytes.
    if (count > 0) {
        for (int k = count; k < 5; ++k)
            word = word * 85 + 84;
        for (int k = 3; k > 3 - (count - 1); --k)
            packed.push_back(static_cast<unsigned char>(word >> (8 * k)));
    }
    rgb.resize(static_cast<size_t>(width) * height * 3);
    uLongf size = static_cast<uLongf>(rgb.size());
    // The decoded bytes are zlib data, like the PDF stream, and must inflate to exactly one RGB
    // page.
    return uncompress(rgb.data(), &size, packed.data(), packed.size()) == Z_OK && size == rgb.size();
}

class CPrintPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_sOutput = m_Dir / "page.pdf";
        g_bCancelPrint = false;
        // The hooks stand in for the page setup and print dialogs, so printing runs with no user
        // interface.
        QorSetPrintDialogHooks(&PageSetup, &PrintDialog);
    }
    // Clearing the hooks keeps them from reaching later tests.
    void TearDown() override { QorSetPrintDialogHooks(nullptr, nullptr); }
    // 64 x 48: red bottom half, blue top half.
    void DrawFrame()
    {
        // The 64 x 48 viewport matches m_Context, and the two scissored clears split it into 24
        // red rows at the bottom and 24 blue rows on top.
        glViewport(0, 0, 64, 48);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 64, 24);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 24, 64, 24);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        // glFinish makes sure the frame is complete before the print code reads it back.
        glFinish();
    }
    void ExpectPictureBetweenTheMargins()
    {
        int width = 0, height = 0;
        std::vector<unsigned char> rgb;
        // Either format passes, so the PDF and PostScript tests share one check.
        ASSERT_TRUE(ReadPage(g_sOutput, width, height, rgb) || ReadPostScriptPage(g_sOutput, width, height, rgb));
        ASSERT_EQ(width, 850);
        ASSERT_EQ(height, 1100);
        // Rows are indexed top first, three bytes a pixel.
        auto pixel = [&](int x, int y) { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; };
        // Margins of 100 pixels; 650 wide, 48 x 650 / 64 = 487 high: rows
        // 100 to 586, blue above red. Probes stay clear of the edges.
        struct SProbe {
            // The picture spans columns 100 to 749 and rows 100 to 586, with the blue half ending
            // near row 343. The white probes therefore sit in the margins or below the picture,
            // and the coloured probes sit inside their half.
            int x, y, r, g, b;
        } probes[] = {{50, 50, 255, 255, 255}, {110, 110, 0, 0, 255}, {740, 330, 0, 0, 255}, {110, 360, 255, 0, 0},
                      {740, 580, 255, 0, 0},   {400, 600, 255, 255, 255}, {760, 300, 255, 255, 255}};
        for (const SProbe& p : probes) {
            unsigned char* at = pixel(p.x, p.y);
            // The tolerance of 8 allows for rescaling and colour rounding in the page image.
            EXPECT_NEAR(at[0], p.r, 8) << p.x << "," << p.y;
            EXPECT_NEAR(at[1], p.g, 8) << p.x << "," << p.y;
            EXPECT_NEAR(at[2], p.b, 8) << p.x << "," << p.y;
        }
    }
    CTestGLContext m_Context{64, 48};
    CTestTempDir m_Dir;
};

TEST_F(CPrintPageTest, DirectPrintFitsThePictureBetweenTheMargins)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    DrawFrame();
    CGLPrint print;
    testing::internal::CaptureStdout();
    // Print records the snapshot and prints it in one call; the captured output shows the print
    // reached its end.
    EXPECT_TRUE(print.Print(nullptr));
    std::string said = testing::internal::GetCapturedStdout();
    EXPECT_NE(said.find("Done with new print!"), std::string::npos) << said;
    ExpectPictureBetweenTheMargins();
    // The snapshot is used up.
    int width = -1, height = -1;
    // Printing releases the snapshot, so its recorded width drops to 0.
    print.GetRecordSize(width, height);
    EXPECT_EQ(width, 0);
}

TEST_F(CPrintPageTest, AFileNamedPsGetsPostScript)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    g_sOutput = m_Dir / "page.PS";
    DrawFrame();
    CGLPrint print;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(print.Print(nullptr));
    // The captured output is thrown away here; capturing it only keeps the print messages off the
    // console.
    testing::internal::GetCapturedStdout();
    std::ifstream in(g_sOutput);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("showpage"), std::string::npos);
    // The file must be PostScript only, ending its page with showpage and holding no PDF header.
    EXPECT_EQ(text.find("%PDF"), std::string::npos);
    ExpectPictureBetweenTheMargins();
}

TEST_F(CPrintPageTest, ThePrintThreadWritesTheSamePage)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    DrawFrame();
    CGLPrint print;
    // The snapshot is taken on the calling thread, and PrintImageFromRecord(true, ...) hands it to
    // the print thread.
    ASSERT_TRUE(print.RecordImageToPrint());
    // Clearing the handle lets the next assertion prove the hook made a new DC for this print.
    g_hPrinter = nullptr;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(print.PrintImageFromRecord(true, nullptr));
    testing::internal::GetCapturedStdout();
    ASSERT_NE(g_hPrinter, nullptr);
    // The thread renames its file into place when the document ends and
    // then deletes the printer DC: its last step.
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds());
    // Polls every 20 ms until the file exists and the DC is gone, giving up after
    // QorTestWaitSeconds.
    while ((!std::ifstream(g_sOutput) || QorIsPrinterDC(g_hPrinter)) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(std::ifstream(g_sOutput)) << "waited " << QorTestWaitSeconds() << " s for the print thread's page";
    EXPECT_FALSE(QorIsPrinterDC(g_hPrinter)) << "waited " << QorTestWaitSeconds() << " s for the print thread to end its document";
    ExpectPictureBetweenTheMargins();
}

// The printer DC the print dialog hands over belongs to the print: it is
// deleted once the document has ended, on either thread.
TEST_F(CPrintPageTest, EachPrintDeletesThePrinterDC)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    // The same steps run first on the calling thread, then on the print thread.
    for (bool threaded : {false, true}) {
        SCOPED_TRACE(threaded ? "print thread" : "calling thread");
        DrawFrame();
        CGLPrint print;
        ASSERT_TRUE(print.RecordImageToPrint());
        g_hPrinter = nullptr;
        testing::internal::CaptureStdout();
        EXPECT_TRUE(print.PrintImageFromRecord(threaded, nullptr));
        testing::internal::GetCapturedStdout();
        ASSERT_NE(g_hPrinter, nullptr);
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(QorTestWaitSeconds());
        while (QorIsPrinterDC(g_hPrinter) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_FALSE(QorIsPrinterDC(g_hPrinter)) << "waited " << QorTestWaitSeconds() << " s for the printer DC to be deleted";
        EXPECT_TRUE(std::ifstream(g_sOutput)) << "the page was written first";
        // Removing the page means the second pass must write its own file to pass the existence
        // check.
        std::remove(g_sOutput.c_str());
    }
}

TEST_F(CPrintPageTest, ACancelledDialogKeepsTheSnapshot)
{
    QOR_REQUIRE_GL_CONTEXT(m_Context);
    DrawFrame();
    CGLPrint print;
    ASSERT_TRUE(print.RecordImageToPrint());
    // The recorded snapshot must survive the failed dialog.
    g_bCancelPrint = true;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(print.PrintImageFromRecord(false, nullptr));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Print Dialog failed"), std::string::npos);
    int width = 0, height = 0;
    print.GetRecordSize(width, height);
    // The width and height still match the 64 x 48 frame, so the record was not released.
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 48);
    // No file is written because no printer DC was ever created.
    EXPECT_FALSE(std::ifstream(g_sOutput));
}

} // namespace
