// Key conversion, the held-key set and the event values, with the modifier
// and lock keys played by a fake key-state source.
#include "KeyMap.h"
#include "KeyState.h"
#include "MouseState.h"
#include "QorKeyState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// The keys the fake source reports held, and whether Caps Lock is on.
std::set<int> g_Held;
// Only VK_CAPITAL reads this flag, and FakeKeyState reports it in bit 0 of the returned state.
bool g_bCapsOn = false;

// Follows the GetKeyState layout: bit 0x8000 means the key is held and bit 0 means it is toggled
// on. Holding Caps Lock while it is on therefore gives 0x8001, and every key outside g_Held gives
// 0.
SHORT FakeKeyState(int vk)
{
    SHORT state = g_Held.count(vk) != 0 ? static_cast<SHORT>(0x8000) : 0;
    if (vk == VK_CAPITAL && g_bCapsOn)
        state = static_cast<SHORT>(state | 1);
    return state;
}

class InputStateTest : public ::testing::Test {
protected:
    // Both globals are cleared before the source is installed, so keys held or Caps Lock set by an
    // earlier test cannot reach this one. The source that was active before is kept for TearDown.
    void SetUp() override
    {
        g_Held.clear();
        g_bCapsOn = false;
        m_Previous = QorSetKeyStateSource(&FakeKeyState);
    }
    // Puts back the key-state source saved in SetUp, so later code reads keys from that source
    // again.
    void TearDown() override { QorSetKeyStateSource(m_Previous); }

    static void Hold(std::initializer_list<int> keys) { g_Held = keys; }

    QorKeyStateSource m_Previous = nullptr;
};

// Each key is converted under its own held set and Caps Lock state. Shift is reported as both the
// generic and the left-hand code. Keys with no character map to codes from 128 upwards, for
// example VK_F1 to 128 and VK_RETURN to 153, and Shift does not change them. The left and right
// modifiers get separate codes, from 154 (left Shift) to 159 (right Alt).
TEST_F(InputStateTest, KeyDownConvertsByShiftAndCapsLock)
{
    struct SCase {
        int m_iKey;
        std::set<int> m_Held;
        bool m_bCaps;
        unsigned char m_cWant;
    };
    const std::set<int> shift = {VK_SHIFT, VK_LSHIFT};
    const SCase cases[] = {
        {'A', {}, false, 'a'},
        {'A', shift, false, 'A'},
        {'A', {}, true, 'A'},
        {'A', shift, true, 'a'},
        {'2', shift, false, '@'},
        {'0', shift, false, ')'},
        {'7', {}, false, '7'},
        {VK_OEM_1, {}, false, ';'},
        {VK_OEM_1, shift, false, ':'},
        {VK_OEM_5, {}, false, '\\'},
        {VK_OEM_5, shift, false, '|'},
        {VK_OEM_PLUS, {}, false, '='},
        {VK_OEM_PLUS, shift, false, '+'},
        {VK_OEM_MINUS, shift, false, '_'},
        {VK_OEM_3, {}, false, '`'},
        {VK_OEM_3, shift, false, '~'},
        {VK_OEM_7, {}, false, '\''},
        {VK_OEM_7, shift, false, '"'},
        {VK_OEM_COMMA, {}, false, ','},
        {VK_OEM_COMMA, shift, false, '<'},
        {VK_OEM_PERIOD, {}, false, '.'},
        {VK_OEM_2, shift, false, '?'},
        {VK_OEM_4, shift, false, '{'},
        {VK_OEM_6, {}, false, ']'},
        // Keys without a character, whatever Shift does to their code first.
        {VK_F1, shift, false, 128},
        {VK_F12, {}, false, 139},
        {VK_DELETE, {}, false, 143},
        {VK_ESCAPE, {}, false, 150},
        {VK_BACK, {}, false, 151},
        {VK_TAB, shift, false, 152},
        {VK_RETURN, {}, false, 153},
        {VK_LEFT, {}, false, 146},
        {VK_UP, {}, false, 147},
        {VK_RIGHT, {}, false, 149},
        {VK_DOWN, {}, false, 148},
        {VK_PRIOR, {}, false, 142},
        {VK_NEXT, {}, false, 145},
        {VK_HOME, {}, false, 141},
        {VK_END, {}, false, 144},
        {VK_INSERT, {}, false, 140},
        {VK_NUMPAD0, shift, false, '0'},
        {VK_NUMPAD9, {}, false, '9'},
        {VK_MULTIPLY, {}, false, '*'},
        {VK_ADD, {}, false, '+'},
        {VK_SEPARATOR, {}, false, '|'},
        {VK_SUBTRACT, {}, false, '-'},
        {VK_DECIMAL, {}, false, '.'},
        {VK_DIVIDE, {}, false, '/'},
        {VK_SHIFT, {VK_SHIFT, VK_LSHIFT}, false, 154},
        {VK_SHIFT, {VK_SHIFT, VK_RSHIFT}, false, 155},
        {VK_CONTROL, {VK_CONTROL, VK_LCONTROL}, false, 156},
        {VK_CONTROL, {VK_CONTROL, VK_RCONTROL}, false, 157},
        {VK_MENU, {VK_MENU, VK_LMENU}, false, 158},
        {VK_MENU, {VK_MENU, VK_RMENU}, false, 159},
    };
    // A new CKeyMap is built for every case, so a key left held by the previous case cannot turn
    // this KeyDown into a repeat that returns false.
    for (const SCase& c : cases) {
        // The fake state is set before KeyDown because the conversion reads Shift and Caps Lock at
        // the moment the key goes down.
        g_Held = c.m_Held;
        g_bCapsOn = c.m_bCaps;
        CKeyMap map;
        unsigned char ch = 0;
        EXPECT_TRUE(map.KeyDown(c.m_iKey, ch)) << "vk " << c.m_iKey;
        EXPECT_EQ(ch, c.m_cWant) << "vk " << c.m_iKey << " caps " << c.m_bCaps << " held " << c.m_Held.size();
        // IsPressed takes the converted character, not the virtual-key code, so the held set
        // stores keys in their converted form.
        EXPECT_TRUE(map.IsPressed(c.m_cWant));
    }
}

// Codes from 128 upwards turn negative when read as signed char. Delete's 143 becomes 143 - 256 =
// -113, while GetKeyAsCode still returns 143.
TEST_F(InputStateTest, SignedReadersSeeHighCodesAsNegative)
{
    CKeyMap map;
    unsigned char ch = 0;
    map.KeyDown(VK_DELETE, ch);
    CKeyState state;
    state.SetKeyAsChar(ch);
    EXPECT_EQ(static_cast<signed char>(state.GetKeyAsChar()), -113);
    EXPECT_EQ(state.GetKeyAsCode(), 143);
    // The same ch is overwritten. Escape's 150 reads as 150 - 256 = -106.
    map.KeyDown(VK_ESCAPE, ch);
    EXPECT_EQ(static_cast<signed char>(ch), -106);
}

// A second KeyDown of a key that is already held returns false but still writes the converted 'a'.
// The three lock keys also return false and write 255, and 255 never enters the held set. KeyUp on
// a lock key writes 255 too.
TEST_F(InputStateTest, RepeatsAndLockKeys)
{
    CKeyMap map;
    unsigned char ch = 0;
    EXPECT_TRUE(map.KeyDown('A', ch));
    EXPECT_FALSE(map.KeyDown('A', ch));
    EXPECT_EQ(ch, 'a');
    // ch is set back to 0 on each pass, so a 255 seen afterwards can only have been written by the
    // call.
    for (int lock : {VK_CAPITAL, VK_NUMLOCK, VK_SCROLL}) {
        ch = 0;
        EXPECT_FALSE(map.KeyDown(lock, ch));
        EXPECT_EQ(ch, 255);
        EXPECT_FALSE(map.IsPressed(255));
        map.KeyUp(lock, ch);
        EXPECT_EQ(ch, 255);
    }
    // 'a' stays held through all the lock-key presses and releases, and only its own KeyUp removes
    // it.
    EXPECT_TRUE(map.IsPressed('a'));
    map.KeyUp('A', ch);
    EXPECT_FALSE(map.IsPressed('a'));
}

// A key goes down in one form and comes up in another after a modifier
// changed in between; the form it went down in must still leave the set.
TEST_F(InputStateTest, ReleaseRemovesTheFormTheKeyWentDownIn)
{
    // m_cStored is what KeyDown gives under the down-time state, and m_cReleased is what KeyUp
    // reports under the changed up-time state. For example, 'A' pressed with Shift is stored as
    // 'A' and released without Shift as 'a', yet 'A' must leave the set.
    struct SCase {
        int m_iKey;
        std::set<int> m_DownHeld;
        bool m_bDownCaps;
        std::set<int> m_UpHeld;
        bool m_bUpCaps;
        unsigned char m_cStored;
        unsigned char m_cReleased;
    };
    const std::set<int> shift = {VK_SHIFT, VK_LSHIFT};
    const SCase cases[] = {
        {'A', shift, false, {}, false, 'A', 'a'},
        {'A', shift, true, {}, true, 'a', 'A'},
        {'A', {}, false, shift, false, 'a', 'A'},
        {'2', shift, false, {}, false, '@', '2'},
        {'2', {}, false, shift, false, '2', '@'},
        {VK_OEM_1, shift, false, {}, false, ':', ';'},
        {VK_OEM_1, {}, false, shift, false, ';', ':'},
        {VK_OEM_7, shift, false, {}, false, '"', '\''},
        {VK_OEM_7, {}, false, shift, false, '\'', '"'},
        {VK_OEM_3, shift, false, {}, false, '~', '`'},
        {VK_OEM_4, shift, false, {}, false, '{', '['},
        {VK_OEM_6, shift, false, {}, false, '}', ']'},
        {VK_OEM_5, shift, false, {}, false, '|', '\\'},
        {VK_OEM_PLUS, shift, false, {}, false, '+', '='},
        {VK_OEM_MINUS, shift, false, {}, false, '_', '-'},
        {VK_SHIFT, {VK_SHIFT, VK_LSHIFT}, false, {}, false, 154, 155},
        {VK_CONTROL, {VK_CONTROL, VK_LCONTROL}, false, {}, false, 156, 157},
        {VK_MENU, {VK_MENU, VK_LMENU}, false, {}, false, 158, 159},
    };
    for (const SCase& c : cases) {
        CKeyMap map;
        unsigned char ch = 0;
        g_Held = c.m_DownHeld;
        g_bCapsOn = c.m_bDownCaps;
        map.KeyDown(c.m_iKey, ch);
        // ASSERT ends the test at the first case whose down-time conversion is wrong, because the
        // release checks below assume the stored form.
        ASSERT_EQ(ch, c.m_cStored) << "vk " << c.m_iKey;
        g_Held = c.m_UpHeld;
        g_bCapsOn = c.m_bUpCaps;
        map.KeyUp(c.m_iKey, ch);
        EXPECT_EQ(ch, c.m_cReleased) << "vk " << c.m_iKey;
        // The check uses the stored form, not the released one. Only this confirms that the entry
        // added by KeyDown was removed.
        EXPECT_FALSE(map.IsPressed(c.m_cStored)) << "vk " << c.m_iKey << " stored " << int(c.m_cStored);
    }
}

TEST_F(InputStateTest, ReleaseLeavesOtherKeysHeld)
{
    CKeyMap map;
    unsigned char ch = 0;
    map.KeyDown('A', ch);
    map.KeyDown('B', ch);
    map.KeyDown(VK_F1, ch);
    map.KeyUp('A', ch);
    EXPECT_FALSE(map.IsPressed('a'));
    EXPECT_TRUE(map.IsPressed('b'));
    // 128 is the converted code of VK_F1.
    EXPECT_TRUE(map.IsPressed(128));
    // Copies have their own set.
    CKeyMap copy(map);
    // Releasing 'B' in the copy leaves 'b' held in the original, so copy construction gives the
    // copy its own set.
    copy.KeyUp('B', ch);
    EXPECT_TRUE(map.IsPressed('b'));
    EXPECT_FALSE(copy.IsPressed('b'));
    // Assignment replaces the whole set: 'b' is gone from map afterwards, while F1's 128, present
    // in both, remains.
    map = copy;
    EXPECT_FALSE(map.IsPressed('b'));
    EXPECT_TRUE(map.IsPressed(128));
}

// FakeKeyState returns 0x8001 for VK_CAPITAL here, so the toggle bit is set and the held bit is
// set too.
TEST_F(InputStateTest, CapsLockHeldDoesNotCountAsOn)
{
    // Toggled on but the key itself still held: letters stay lower case.
    g_bCapsOn = true;
    g_Held = {VK_CAPITAL};
    CKeyMap map;
    unsigned char ch = 0;
    map.KeyDown('Q', ch);
    EXPECT_EQ(ch, 'q');
}

// The modifier queries are static and read the installed key-state source, and the same queries
// are reached through CMouseState. The generic code alone decides IsShiftDown. Each sided query
// needs its own left or right code, so VK_RSHIFT makes IsRightShiftDown true and IsLeftShiftDown
// false.
TEST_F(InputStateTest, ModifierQueriesFollowTheKeyState)
{
    Hold({VK_SHIFT, VK_RSHIFT, VK_MENU, VK_LMENU});
    EXPECT_TRUE(CKeyState::IsShiftDown());
    EXPECT_FALSE(CKeyState::IsLeftShiftDown());
    EXPECT_TRUE(CKeyState::IsRightShiftDown());
    EXPECT_FALSE(CKeyState::IsCntlDown());
    EXPECT_TRUE(CMouseState::IsAltDown());
    EXPECT_TRUE(CMouseState::IsLeftAltDown());
    EXPECT_FALSE(CMouseState::IsRightAltDown());
    Hold({VK_CONTROL, VK_RCONTROL});
    EXPECT_TRUE(CMouseState::IsCntlDown());
    EXPECT_TRUE(CKeyState::IsRightCntlDown());
    EXPECT_FALSE(CKeyState::IsLeftCntlDown());
}

// A default CKeyState holds zeros. The copy is taken before 'x' is set, so it keeps 159 and a
// repeat count of 3.
TEST_F(InputStateTest, KeyStateValues)
{
    CKeyState state;
    EXPECT_EQ(state.GetKeyAsChar(), 0);
    EXPECT_EQ(state.GetKeyAsCode(), 0);
    EXPECT_EQ(state.GetRepeatCount(), 0u);
    state.SetKeyAsChar(159);
    state.SetRepeatCount(3);
    CKeyState copy(state);
    state.SetKeyAsChar('x');
    EXPECT_EQ(copy.GetKeyAsCode(), 159);
    EXPECT_EQ(copy.GetRepeatCount(), 3u);
    copy = state;
    EXPECT_EQ(copy.GetKeyAsChar(), 'x');
}

// IsButtonDown(NONE) is true exactly when no button is down. Values 3 and -1 are outside the
// enum's buttons; after they are set, releasing LEFT makes NONE true again, so neither was stored.
TEST(MouseState, ButtonsAndEventButton)
{
    CMouseState state;
    EXPECT_TRUE(state.IsButtonDown(CMouseState::NONE));
    EXPECT_EQ(state.GetEventButton(), CMouseState::NONE);
    state.SetButtonDown(CMouseState::LEFT, true);
    EXPECT_FALSE(state.IsButtonDown(CMouseState::NONE));
    EXPECT_TRUE(state.IsButtonDown(CMouseState::LEFT));
    // 3 is no button: neither stored nor reported.
    state.SetButtonDown(static_cast<CMouseState::EMouseButtonType>(3), true);
    EXPECT_FALSE(state.IsButtonDown(static_cast<CMouseState::EMouseButtonType>(3)));
    state.SetButtonDown(static_cast<CMouseState::EMouseButtonType>(-1), true);
    state.SetButtonDown(CMouseState::LEFT, false);
    EXPECT_TRUE(state.IsButtonDown(CMouseState::NONE));
    state.SetEventButton(CMouseState::RIGHT);
    CMouseState copy;
    copy = state;
    EXPECT_EQ(copy.GetEventButton(), CMouseState::RIGHT);
}

// Two states compare equal when each coordinate differs by at most 2: (10,10) and (12,8) match,
// while a difference of 3 on either axis does not. In the last case the x difference, 2^32 - 1,
// does not fit in an int, so it must be formed without wrapping to a small value.
TEST(MouseState, NearbyPointsCompareEqual)
{
    struct SCase {
        CPoint m_A;
        CPoint m_B;
        int m_iEqual;
    };
    const SCase cases[] = {
        {{10, 10}, {12, 8}, 1},
        {{10, 10}, {13, 10}, 0},
        {{10, 10}, {10, 7}, 0},
        {{-1, -1}, {1, 1}, 1},
        // Far apart in both directions: the difference must not wrap around.
        {{2147483647, 0}, {-2147483647 - 1, 0}, 0},
    };
    // Each case is copied by value, so the points passed to SetCoords are local copies.
    for (SCase c : cases) {
        CMouseState a, b;
        a.SetCoords(c.m_A);
        b.SetCoords(c.m_B);
        EXPECT_EQ(a == b, c.m_iEqual) << c.m_A.x << "," << c.m_A.y << " / " << c.m_B.x << "," << c.m_B.y;
    }
    CMouseState state;
    CPoint p(7, -3);
    state.SetCoords(p);
    EXPECT_EQ(state.GetCoords(), CPoint(7, -3));
    EXPECT_EQ(state.GetX(), 7);
    EXPECT_EQ(state.GetY(), -3);
}

// No extent is ever set, so both percentages must come out as 0 instead of dividing by zero.
TEST(MouseState, PercentagesOfAZeroExtentAreZero)
{
    CMouseState state;
    CPoint p(50, 20);
    state.SetCoords(p);
    EXPECT_EQ(state.GetPercentWidth(), 0.0f);
    EXPECT_EQ(state.GetPercentHeight(), 0.0f);
}

} // namespace
