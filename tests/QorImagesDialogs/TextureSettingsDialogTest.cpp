// The "Texture Settings" dialog under the virtual X server: the radios and
// boxes it opens on, each radio's effect on the default flags through OK,
// the maximum size that replaces a larger one, Cancel and Escape changing
// nothing, and the disabled and hidden controls.
#include "DialogDriver.h"
#include "QorImage.h"
#include "TextureSettingsDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Ids are read in this fixed order, so CheckedRadios lists them in this order whatever was
// clicked. 1021 is listed though no test clicks it, since it opens disabled.
const int kRadioIds[] = {1007, 1005, 1006, 1004, 1000, 1001, 1002, 1003, 1023, 1020, 1021,
                         1010, 1008, 1009, 1011, 1012, 1013, 1018, 1014, 1025, 1015};

// With one radio checked per group, the result has one entry per group in the order compression,
// size, depth, scaling, resampling, so index 1 is the size radio.
std::vector<int> CheckedRadios(HWND dialog)
{
    std::vector<int> checked;
    for (int id : kRadioIds)
        if (::IsDlgButtonChecked(dialog, id) == BST_CHECKED)
            checked.push_back(id);
    return checked;
}

// Every test changes the global default flags. SetUp saves them and TearDown restores them, so no
// test sees another's settings.
class TextureSettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QorStartToolkit()) << "the toolkit needs the virtual X server";
        m_nSaved = CQorImage::GetDefaultImageOptFlags();
    }
    void TearDown() override { CQorImage::SetDefaultImageOptFlags(m_nSaved); }

    // Runs the dialog on the defaults, clicking the ids, then pressing OK.
    uint32_t RunWith(uint32_t defaults, std::vector<int> clicks, int button = IDOK)
    {
        // The callback records the radios and boxes before any click, so m_vOpenedOn and the two
        // box flags show what the dialog opened on, not its result.
        CQorImage::SetDefaultImageOptFlags(defaults);
        CDialogDriver driver("Texture Settings", [&](HWND dialog) {
            m_vOpenedOn = CheckedRadios(dialog);
            m_bMipmaps = ::IsDlgButtonChecked(dialog, 1016) == BST_CHECKED;
            m_bExtension = ::IsDlgButtonChecked(dialog, 1017) == BST_CHECKED;
            for (int id : clicks)
                CDialogDriver::Click(dialog, id);
            // VK_ESCAPE is pressed as a key on control 1016 instead of clicked; any other button
            // id is clicked.
            if (button == VK_ESCAPE)
                CDialogDriver::PressKey(dialog, 1016, VK_ESCAPE);
            else
                CDialogDriver::Click(dialog, button);
        });
        // Runs until the callback's button closes the dialog. Ran fails the test if the callback
        // never fired, and the return is what the dialog left in the defaults.
        TextureSettingsDialog();
        EXPECT_TRUE(driver.Ran());
        return CQorImage::GetDefaultImageOptFlags();
    }

    uint32_t m_nSaved = 0;
    std::vector<int> m_vOpenedOn;
    bool m_bMipmaps = false;
    bool m_bExtension = false;
};

TEST_F(TextureSettingsDialogTest, OpensOnTheDefaultsAndOkFillsTheEmptyGroups)
{
    // 0x00410003 already holds scaling 0x10000, resampling 0x400000 and both box bits, so the
    // dialog opens on 1009 and 1013 with both boxes checked. Compression, size and depth open on
    // their first radios, and OK writes 0x40, 0x1000 and 0x10000000, giving 0x10411043.
    EXPECT_EQ(RunWith(0x00410003, {}), 0x10411043u);
    EXPECT_EQ(m_vOpenedOn, (std::vector<int>{1007, 1004, 1023, 1009, 1013}));
    EXPECT_TRUE(m_bMipmaps);
    EXPECT_TRUE(m_bExtension);
}

TEST_F(TextureSettingsDialogTest, HighCompressionAndSize256)
{
    EXPECT_EQ(RunWith(0x00410003, {1005, 1002}), 0x10410413u);
}

TEST_F(TextureSettingsDialogTest, A256LimitAfter512ReplacesIt)
{
    // Each run starts from the previous result, so a later size radio must clear the earlier size
    // bit rather than add to it; 0x1F00 masks the whole size group.
    uint32_t after512 = RunWith(0x00410003, {1001});
    EXPECT_EQ(after512 & 0x1F00u, 0x200u);
    EXPECT_EQ(RunWith(after512, {1002}) & 0x1F00u, 0x400u);
    EXPECT_EQ(m_vOpenedOn[1], 1001) << "reopens on 512";
    EXPECT_EQ(RunWith(CQorImage::GetDefaultImageOptFlags(), {1003}) & 0x1F00u, 0x800u);
    EXPECT_EQ(m_vOpenedOn[1], 1002) << "reopens on 256";
}

struct SRadio {
    int m_nId;
    uint32_t m_nGroup;
    uint32_t m_nBits;
};

TEST_F(TextureSettingsDialogTest, EachRadioSetsItsGroup)
{
    const SRadio radios[] = {
        {1007, 0xF0, 0x40},         {1005, 0xF0, 0x10},         {1006, 0xF0, 0x20},
        {1004, 0x1F00, 0x1000},     {1000, 0x1F00, 0x100},      {1001, 0x1F00, 0x200},
        {1002, 0x1F00, 0x400},      {1003, 0x1F00, 0x800},      {1023, 0xF0000000, 0x10000000},
        {1020, 0xF0000000, 0x20000000}, {1010, 0xF0000, 0x20000}, {1008, 0xF0000, 0x40000},
        {1009, 0xF0000, 0x10000},   {1011, 0x7F00000, 0x100000}, {1012, 0x7F00000, 0x200000},
        {1013, 0x7F00000, 0x400000}, {1018, 0x7F00000, 0x1000000}, {1014, 0x7F00000, 0x800000},
        {1025, 0x7F00000, 0x2000000}, {1015, 0x7F00000, 0x4000000},
    };
    // Every run starts from 0x00410003, so a radio whose group already has a bit must replace it;
    // for example, 1010 turns scaling 0x10000 into 0x20000.
    for (const SRadio& radio : radios)
        EXPECT_EQ(RunWith(0x00410003, {radio.m_nId}) & radio.m_nGroup, radio.m_nBits) << radio.m_nId;
}

TEST_F(TextureSettingsDialogTest, CheckBoxesSetAndClearTheMipmapBits)
{
    // Unticking 1016 from both bits leaves 0x2, so 1016 owns 0x1 and 1017 owns 0x2; the next two
    // runs start with neither.
    EXPECT_EQ(RunWith(0x00410003, {1016}) & 0x3u, 0x2u);
    EXPECT_EQ(RunWith(0x00410000, {1017}) & 0x3u, 0x2u);
    EXPECT_EQ(RunWith(0x00410000, {1016, 1017}) & 0x3u, 0x3u);
}

TEST_F(TextureSettingsDialogTest, CancelAndEscapeChangeNothing)
{
    // Changes are clicked before leaving, so the unchanged 0x00410003 shows that neither Cancel
    // nor Escape writes them.
    EXPECT_EQ(RunWith(0x00410003, {1005, 1002, 1016}, IDCANCEL), 0x00410003u);
    EXPECT_EQ(RunWith(0x00410003, {1006, 1003}, VK_ESCAPE), 0x00410003u);
}

TEST_F(TextureSettingsDialogTest, EightBitIsDisabledAndTheApplyControlsHidden)
{
    // Each flag starts opposite its expected value, so a callback that never ran fails every check
    // below.
    bool eightBitEnabled = true;
    bool listShown = true, boxShown = true, okShown = false;
    CQorImage::SetDefaultImageOptFlags(0x00410003);
    CDialogDriver driver("Texture Settings", [&](HWND dialog) {
        eightBitEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, 1021)) != FALSE;
        listShown = ::IsWindowVisible(::GetDlgItem(dialog, 1022)) != FALSE;
        boxShown = ::IsWindowVisible(::GetDlgItem(dialog, 1024)) != FALSE;
        okShown = ::IsWindowVisible(::GetDlgItem(dialog, IDOK)) != FALSE;
        CDialogDriver::Click(dialog, IDCANCEL);
    });
    TextureSettingsDialog();
    EXPECT_FALSE(eightBitEnabled);
    EXPECT_FALSE(listShown);
    EXPECT_FALSE(boxShown);
    EXPECT_TRUE(okShown);
}

} // namespace
