// QorLoadImageFile under the virtual X server: a file name typed into the
// file dialog gives that file's pixels, Escape gives null, and the caller's
// OpenGL context is current again after both; the dialog's settings; files
// the codecs refuse, folders and FIFOs give null with the reason on standard
// error and never hang; of several files chosen the first is read.
#include "WindowKeys.h"
#include "QorFileDialogs.h"
#include "QorGlobals_v3.0.h"
#include "QorImage.h"
#include "QorMfc.h"
#include "QorWgl.h"
#include "TestGLContext.h"
#include "TestTempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Answers the dialog in place of the user, keeping what it was asked.
struct SAnswer {
    static inline std::vector<std::string> s_Paths;
    static inline OPENFILENAMEA s_Request{};
    static inline std::string s_Filter;
    static inline std::string s_DefaultExtension;
    static bool Answer(const OPENFILENAMEA& request, bool, SQorFileDialogAnswer& answer)
    {
        s_Request = request;
        s_DefaultExtension = request.lpstrDefExt ? request.lpstrDefExt : "";
        s_Filter.clear();
        // The NUL-separated filter up to its closing empty text.
        for (const char* p = request.lpstrFilter; p && *p; p += std::strlen(p) + 1)
            s_Filter += std::string(p) + "|";
        answer.m_Paths = s_Paths;
        return true;
    }
};

class LoadImageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QorStartToolkit()) << "the toolkit needs the virtual X server";
        char folder[4096] = {};
        ASSERT_NE(getcwd(folder, sizeof(folder)), nullptr);
        m_sStartFolder = folder;
        CQorImage picture(4, 3, 3);
        for (int i = 0; i < 4 * 3 * 3; ++i)
            picture.GetData()[i] = static_cast<unsigned char>(i * 7 + 1);
        m_sPicture = m_Folder / "Picture.tga";
        picture.SaveFile(m_sPicture);
        m_sBad = m_Folder.Write("bad.tga", std::string(40, '\x07'));
        m_Folder.MakeDir("folder.tga");
        m_Folder.Write("notes.xyz", "no image here");
        m_sFifo = m_Folder / "pipe.tga";
        ASSERT_EQ(mkfifo(m_sFifo.c_str(), 0600), 0);
    }
    // An open dialog makes the chosen file's folder current, as on Windows;
    // the test's folder goes away with it.
    void TearDown() override
    {
        QorSetFileDialogHook(nullptr);
        EXPECT_EQ(chdir(m_sStartFolder.c_str()), 0);
    }

    void ExpectThePicture(CQorImage* image)
    {
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetWidth(), 4u);
        EXPECT_EQ(image->GetHeight(), 3u);
        ASSERT_EQ(image->GetDepth(), 3u);
        for (int i = 0; i < 4 * 3 * 3; ++i)
            ASSERT_EQ(image->GetData()[i], static_cast<unsigned char>(i * 7 + 1)) << i;
    }

    // Answers with the paths and returns the image and what went to standard error.
    CQorImage* LoadAnswering(std::vector<std::string> paths, std::string& errors)
    {
        SAnswer::s_Paths = std::move(paths);
        QorSetFileDialogHook(SAnswer::Answer);
        testing::internal::CaptureStderr();
        CQorImage* image = QorLoadImageFile();
        errors = testing::internal::GetCapturedStderr();
        QorSetFileDialogHook(nullptr);
        return image;
    }

    CTestTempDir m_Folder;
    std::string m_sPicture, m_sBad, m_sFifo, m_sStartFolder;
};

TEST_F(LoadImageFileTest, ATypedPathGivesItsPixelsAndTheCallersContextStaysCurrent)
{
    CTestGLContext context;
    QOR_REQUIRE_GL_CONTEXT(context);
    HGLRC before = wglGetCurrentContext();
    ASSERT_NE(before, nullptr);
    CQorImage* image = nullptr;
    {
        // The chooser opens in the current folder; a bare name keeps its
        // completion out of busy folders such as /tmp.
        ASSERT_EQ(chdir(m_Folder.Path().c_str()), 0);
        CWindowKeys keys("^Open$", "Return", "Picture.tga", "ctrl+l ctrl+a", QorTestChooserWaitSeconds());
        image = QorLoadImageFile();
        EXPECT_TRUE(keys.Wait()) << keys.Report();
    }
    std::unique_ptr<CQorImage> owned(image);
    ExpectThePicture(image);
    EXPECT_EQ(wglGetCurrentContext(), before);
}

TEST_F(LoadImageFileTest, EscapeGivesNullAndTheCallersContextStaysCurrent)
{
    CTestGLContext context;
    QOR_REQUIRE_GL_CONTEXT(context);
    HGLRC before = wglGetCurrentContext();
    CQorImage* image = nullptr;
    {
        CWindowKeys keys("^Open$", "Escape", "", "", QorTestChooserWaitSeconds());
        image = QorLoadImageFile();
        EXPECT_TRUE(keys.Wait()) << keys.Report();
    }
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(wglGetCurrentContext(), before);
}

TEST_F(LoadImageFileTest, OpensAnOpenDialogWithTheImageFilterAndMultipleSelection)
{
    std::string errors;
    std::unique_ptr<CQorImage> image(LoadAnswering({m_sPicture}, errors));
    ExpectThePicture(image.get());
    EXPECT_THAT(errors, ::testing::Not(::testing::HasSubstr("could not be opened")));
    EXPECT_EQ(SAnswer::s_Request.Flags & 0x00080206u, 0x00080206u);
    EXPECT_EQ(SAnswer::s_DefaultExtension, "*.*");
    EXPECT_EQ(SAnswer::s_Filter + "|", CQorImage::GetOpenFileFormatString());
}

TEST_F(LoadImageFileTest, OfSeveralFilesChosenTheFirstIsRead)
{
    std::string errors;
    std::unique_ptr<CQorImage> image(LoadAnswering({m_sPicture, m_sBad}, errors));
    ExpectThePicture(image.get());
    EXPECT_THAT(errors, ::testing::Not(::testing::HasSubstr("could not be opened")));
}

TEST_F(LoadImageFileTest, FilesTheCodecsRefuseFoldersAndFifosGiveNull)
{
    const std::string refused = std::string(QorFileError("File could not be opened").what()) + "\n";
    for (const std::string& path : {m_Folder / "folder.tga", m_sFifo, m_Folder / "missing.tga", m_Folder / "notes.xyz",
                                    m_sBad}) {
        std::string errors;
        std::unique_ptr<CQorImage> image(LoadAnswering({path}, errors));
        EXPECT_EQ(image, nullptr) << path;
        EXPECT_THAT(errors, ::testing::HasSubstr(refused)) << path;
    }
    // A file its codec cannot read: the codec's status text comes first.
    std::string errors;
    std::unique_ptr<CQorImage> image(LoadAnswering({m_sBad}, errors));
    ASSERT_NE(errors.find(refused), std::string::npos);
    EXPECT_GT(errors.find(refused), 0u) << errors;
}

TEST(LoadImageFileNoDisplayTest, ReturnsNullAtOnceWithoutADisplay)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            CQorImage* image = QorLoadImageFile();
            std::_Exit(image == nullptr ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
