// SDL keys reach the window as the virtual keys Windows sends, and the key
// map turns those into the codes the demonstration reads (Escape 150, F1
// 128, right Alt 159, letters and the LOD and wind keys).
#include "SdlKeys.h"

#include <KeyMap.h>
#include <QorKeyState.h>

#include <SDL.h>

#include <gtest/gtest.h>

namespace {

// These flags decide which keys FakeKeyState reports as held.
bool g_bLeftAltHeld = false;
bool g_bShiftHeld = false;

// Replaces the real key-state query: a held key is reported with the high bit 0x8000 set. Left Alt
// answers for both the left and the generic Alt key, Shift for both the generic and the left
// Shift.
SHORT FakeKeyState(int virtualKey)
{
    const bool held = (virtualKey == VK_LMENU && g_bLeftAltHeld) ||
                      ((virtualKey == VK_MENU) && g_bLeftAltHeld) ||
                      ((virtualKey == VK_SHIFT || virtualKey == VK_LSHIFT) && g_bShiftHeld);
    return held ? static_cast<SHORT>(0x8000) : 0;
}

// Both Alt keys map to 0x12, Windows' VK_MENU, and keys with no virtual key, such as F13, map to
// 0.
TEST(SdlKeysTest, VirtualKeys)
{
    const struct {
        int sdl;
        int vk;
    } cases[] = {
        {SDLK_a, 'A'},         {SDLK_z, 'Z'},          {SDLK_0, '0'},          {SDLK_9, '9'},
        {SDLK_ESCAPE, 0x1B},   {SDLK_F1, 0x70},        {SDLK_F12, 0x7B},       {SDLK_SPACE, 0x20},
        {SDLK_RALT, 0x12},     {SDLK_LALT, 0x12},      {SDLK_RSHIFT, 0x10},    {SDLK_LCTRL, 0x11},
        {SDLK_COMMA, 0xBC},    {SDLK_PERIOD, 0xBE},    {SDLK_SLASH, 0xBF},     {SDLK_LEFTBRACKET, 0xDB},
        {SDLK_RIGHTBRACKET, 0xDD}, {SDLK_CAPSLOCK, 0x14}, {SDLK_NUMLOCKCLEAR, 0x90}, {SDLK_SCROLLLOCK, 0x91},
        {SDLK_KP_0, 0x60},     {SDLK_KP_9, 0x69},      {SDLK_KP_DIVIDE, 0x6F}, {SDLK_DELETE, 0x2E},
        {SDLK_RETURN, 0x0D},   {SDLK_LEFT, 0x25},      {SDLK_DOWN, 0x28},      {SDLK_UNKNOWN, 0},
        {SDLK_F13, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.vk, QorVirtualKeyFromSdl(c.sdl)) << SDL_GetKeyName(c.sdl);
}

// Both Alt keys arrive as the same virtual key, so the key map can give left Alt 158 and right Alt
// 159 only by asking whether left Alt is held, which the fake key state answers.
TEST(SdlKeysTest, KeyCodesTheDemonstrationReads)
{
    // The previous source is kept so it can be restored once the cases have run.
    const QorKeyStateSource previous = QorSetKeyStateSource(FakeKeyState);
    const struct {
        int sdl;
        bool leftAlt;
        bool shift;
        unsigned char code;
    } cases[] = {
        {SDLK_ESCAPE, false, false, 150}, {SDLK_F1, false, false, 128}, {SDLK_RALT, false, false, 159},
        {SDLK_LALT, true, false, 158},    {SDLK_k, false, false, 'k'},  {SDLK_k, false, true, 'K'},
        {SDLK_COMMA, false, false, ','},  {SDLK_COMMA, false, true, '<'}, {SDLK_PERIOD, false, true, '>'},
        {SDLK_SLASH, false, true, '?'},   {SDLK_LEFTBRACKET, false, false, '['},
        {SDLK_RIGHTBRACKET, false, false, ']'}, {SDLK_SPACE, false, false, ' '},
    };
    for (const auto& c : cases) {
        g_bLeftAltHeld = c.leftAlt;
        g_bShiftHeld = c.shift;
        // A new key map for each case keeps no state from the case before.
        CKeyMap keys;
        unsigned char code = 0;
        keys.KeyDown(QorVirtualKeyFromSdl(c.sdl), code);
        EXPECT_EQ(c.code, code) << SDL_GetKeyName(c.sdl) << (c.shift ? " with Shift" : "");
    }
    // The real source and the flags are reset so later tests see no held keys.
    QorSetKeyStateSource(previous);
    g_bLeftAltHeld = false;
    g_bShiftHeld = false;
}

} // namespace
