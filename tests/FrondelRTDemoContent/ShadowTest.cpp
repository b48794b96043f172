// Shadow maps' numbers: the fourteen combiner texts and their const0, and
// the refresh schedule of the two maps.
#include "ShadowCombinerTexts.h"
#include "ShadowSchedule.h"

#include "CommaLocale.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(ShadowCombinerTextsTest, TextsMatchTheEmulationsSystemLists)
{
    // The emulation's tests keep the same fourteen texts as files.
    for (int list = 0; list < CShadowCombinerTexts::kLists; ++list) {
        // There is room for "/list" plus two digits and ".rc", so list 7 becomes "/list07.rc".
        char name[32];
        std::snprintf(name, sizeof(name), "/list%02d.rc", list);
        // Binary mode keeps line ends byte for byte, so the comparison sees exactly what the file
        // holds.
        std::ifstream in(std::string(QOR_RC_DATA) + name, std::ios::binary);
        ASSERT_TRUE(in) << name;
        std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Trailing newlines of the file are dropped, so Text must equal the file without them.
        while (!file.empty() && file.back() == '\n')
            file.pop_back();
        EXPECT_EQ(CShadowCombinerTexts::Text(list), file) << "list " << list;
    }
    // Indices just past either end of 0..13 give nullptr rather than a text.
    EXPECT_EQ(CShadowCombinerTexts::Text(14), nullptr);
    EXPECT_EQ(CShadowCombinerTexts::Text(-1), nullptr);
    // Lists 1 and 2 carry identical texts.
    EXPECT_EQ(CShadowCombinerTexts::Text(1), std::string(CShadowCombinerTexts::Text(2)));
}

TEST(ShadowCombinerTextsTest, ConstantsAndComposition)
{
    const float darkness = 0.25f;
    // Lists 0 to 9 take the darkness itself as const0, while 10 and 11 stay at 0.5 and 12 and 13
    // at 0.3 whatever darkness is passed.
    const float expected[14] = {darkness, darkness, darkness, darkness, darkness, darkness, darkness,
                                darkness, darkness, darkness, 0.5f,     0.5f,     0.3f,     0.3f};
    for (int list = 0; list < 14; ++list)
        EXPECT_EQ(CShadowCombinerTexts::Const0(list, darkness), expected[list]) << list;
    const std::string composed = CShadowCombinerTexts::Compose(3, 0.6f);
    // The const0 line follows the "!!RC1.0" header directly, with the darkness in red, green and
    // blue and 1.0 in alpha; 42 characters reach just into the list's next "const".
    EXPECT_EQ(composed.substr(0, 42), "!!RC1.0const0 = (0.6, 0.6, 0.6, 1.0);const");
    // No "%s" placeholder survives composition.
    EXPECT_EQ(composed.find("%s"), std::string::npos);
    // An out-of-range list composes to an empty string.
    EXPECT_EQ(CShadowCombinerTexts::Compose(20, 1.0f), "");
    // The combiner text reader wants a decimal point whatever the host's locale.
    CCommaLocale comma;
    QOR_REQUIRE_COMMA_LOCALE(comma);
    EXPECT_EQ(CShadowCombinerTexts::Compose(3, 0.6f).substr(0, 42), "!!RC1.0const0 = (0.6, 0.6, 0.6, 1.0);const");
}

TEST(ShadowScheduleTest, MapsRedrawnOnTheirFrames)
{
    struct SFrame {
        bool notNight, notAllocated;
        bool map0, map1;
    };
    struct {
        const char* what;
        int size0, size1;
        bool animated;
        // The expected maps of each frame, fed to Next one after another.
        std::vector<SFrame> frames;
    } cases[] = {
        {"static church by day: map 1 once after the build, map 0 every second frame", 1024, 1024, false,
         {{true, true, true, true}, {true, false, true, false}, {true, false, false, false},
          {true, false, true, false}, {true, false, false, false}}},
        {"animated church: map 1 on the frames map 0 rests", 1024, 1024, true,
         {{true, true, true, true}, {true, false, true, false}, {true, false, false, true},
          {true, false, true, false}, {true, false, false, true}}},
        {"night: map 0 every frame, map 1 never", 1024, 1024, true,
         {{false, true, true, false}, {false, false, true, false}, {false, false, true, false}}},
        {"a season change builds the lists again", 512, 512, false,
         {{true, true, true, true}, {true, false, true, false}, {true, true, true, true}, {true, false, true, false},
          {true, false, false, false}}},
        {"map 0 of size 0 (no machine shadow)", 0, 1024, true,
         {{true, true, false, true}, {true, false, false, false}, {true, false, false, true}}},
        {"both sizes 0: nothing", 0, 0, true, {{true, true, false, false}, {false, true, false, false}}},
    };
    for (const auto& c : cases) {
        // A fresh schedule for each case, so no state carries from one case into the next.
        CShadowSchedule schedule;
        int frame = 0;
        for (const SFrame& f : c.frames) {
            // Next keeps state between calls, so frames must run in order on one schedule; in the
            // animated case frame 0 redraws both maps, then map 0 takes frames 1 and 3 and map 1
            // frames 2 and 4.
            const SShadowRefresh refresh = schedule.Next(f.notNight, f.notAllocated, c.size0, c.size1, c.animated);
            EXPECT_EQ(refresh.m_bMap0, f.map0) << c.what << ", frame " << frame;
            EXPECT_EQ(refresh.m_bMap1, f.map1) << c.what << ", frame " << frame;
            ++frame;
        }
    }
}

} // namespace
