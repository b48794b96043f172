// Key state and cursor from the X server; see QorKeyState.h.
#include "QorKeyState.h"

#include "QorXDisplay.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

#include <atomic>
#include <vector>

namespace {

// Hook that GetKeyState asks in place of the X server when it is not null. It is atomic so it can
// be swapped while other threads read keys.
std::atomic<QorKeyStateSource> g_Source{nullptr};

// The high bit of a SHORT key state, set while the key is down. As a SHORT it is negative, so
// callers can test state < 0.
const SHORT kDown = static_cast<SHORT>(0x8000);

// The X key symbols a virtual key stands for; any of them held holds the key.
std::vector<KeySym> KeySymsOf(int vk)
{
    // The offsets rely on the contiguous X key symbol runs for a..z, 0..9, the keypad digits and
    // F1..F24: 'C' gives XK_a + 2, which is XK_c. Letters map to the lower-case symbol, the one on
    // level 0.
    if (vk >= 'A' && vk <= 'Z')
        return {static_cast<KeySym>(XK_a + (vk - 'A'))};
    if (vk >= '0' && vk <= '9')
        return {static_cast<KeySym>(XK_0 + (vk - '0'))};
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9)
        return {static_cast<KeySym>(XK_KP_0 + (vk - VK_NUMPAD0))};
    if (vk >= VK_F1 && vk <= VK_F24)
        return {static_cast<KeySym>(XK_F1 + (vk - VK_F1))};
    switch (vk) {
    case VK_BACK: return {XK_BackSpace};
    // Some keys list several symbols. Shift+Tab reports ISO_Left_Tab, and VK_MENU also covers
    // ISO_Level3_Shift, so AltGr counts as Alt. A virtual key not listed returns no symbols and is
    // never held.
    case VK_TAB: return {XK_Tab, XK_ISO_Left_Tab};
    case VK_CLEAR: return {XK_Clear, XK_KP_Begin};
    case VK_RETURN: return {XK_Return, XK_KP_Enter};
    case VK_SHIFT: return {XK_Shift_L, XK_Shift_R};
    case VK_CONTROL: return {XK_Control_L, XK_Control_R};
    case VK_MENU: return {XK_Alt_L, XK_Alt_R, XK_ISO_Level3_Shift};
    case VK_PAUSE: return {XK_Pause};
    case VK_CAPITAL: return {XK_Caps_Lock};
    case VK_ESCAPE: return {XK_Escape};
    case VK_SPACE: return {XK_space};
    case VK_PRIOR: return {XK_Prior};
    case VK_NEXT: return {XK_Next};
    case VK_END: return {XK_End};
    case VK_HOME: return {XK_Home};
    case VK_LEFT: return {XK_Left};
    case VK_UP: return {XK_Up};
    case VK_RIGHT: return {XK_Right};
    case VK_DOWN: return {XK_Down};
    case VK_SELECT: return {XK_Select};
    case VK_PRINT: return {XK_Print};
    case VK_SNAPSHOT: return {XK_Print, XK_Sys_Req};
    case VK_INSERT: return {XK_Insert};
    case VK_DELETE: return {XK_Delete};
    case VK_HELP: return {XK_Help};
    case VK_LWIN: return {XK_Super_L};
    case VK_RWIN: return {XK_Super_R};
    case VK_APPS: return {XK_Menu};
    case VK_MULTIPLY: return {XK_KP_Multiply};
    case VK_ADD: return {XK_KP_Add};
    case VK_SEPARATOR: return {XK_KP_Separator};
    case VK_SUBTRACT: return {XK_KP_Subtract};
    case VK_DECIMAL: return {XK_KP_Decimal};
    case VK_DIVIDE: return {XK_KP_Divide};
    case VK_NUMLOCK: return {XK_Num_Lock};
    case VK_SCROLL: return {XK_Scroll_Lock};
    case VK_LSHIFT: return {XK_Shift_L};
    case VK_RSHIFT: return {XK_Shift_R};
    case VK_LCONTROL: return {XK_Control_L};
    case VK_RCONTROL: return {XK_Control_R};
    case VK_LMENU: return {XK_Alt_L};
    case VK_RMENU: return {XK_Alt_R, XK_ISO_Level3_Shift};
    case VK_OEM_1: return {XK_semicolon};
    case VK_OEM_PLUS: return {XK_equal};
    case VK_OEM_COMMA: return {XK_comma};
    case VK_OEM_MINUS: return {XK_minus};
    case VK_OEM_PERIOD: return {XK_period};
    case VK_OEM_2: return {XK_slash};
    case VK_OEM_3: return {XK_grave};
    case VK_OEM_4: return {XK_bracketleft};
    case VK_OEM_5: return {XK_backslash};
    case VK_OEM_6: return {XK_bracketright};
    case VK_OEM_7: return {XK_apostrophe};
    default: return {};
    }
}

// Only these three keys carry the toggle bit in the result.
bool IsLockKey(int vk) { return vk == VK_CAPITAL || vk == VK_NUMLOCK || vk == VK_SCROLL; }

// Whether a key of the virtual key's symbols is down in the server's keymap.
// Every keycode is looked at (the first two levels of group 1), since one
// symbol may sit on several keys.
bool KeyHeld(::Display* display, int vk)
{
    std::vector<KeySym> syms = KeySymsOf(vk);
    if (syms.empty())
        return false;
    char keys[32];
    // The keymap has one bit per keycode, 256 bits in 32 bytes: keycode 38 is bit 6 of byte 4. X
    // keycodes start at 8, so the loop starts there.
    XQueryKeymap(display, keys);
    for (int code = 8; code < 256; ++code) {
        if ((keys[code / 8] & (1 << (code % 8))) == 0)
            continue;
        for (int level = 0; level < 2; ++level) {
            // Group index 0 with levels 0 and 1 gives a key's unshifted and shifted symbols. A
            // symbol reached only through other groups or levels is not seen.
            KeySym sym = XkbKeycodeToKeysym(display, static_cast<KeyCode>(code), 0, level);
            for (KeySym want : syms)
                if (sym == want)
                    return true;
        }
    }
    return false;
}

bool ButtonHeld(::Display* display, int vk)
{
    Window root, child;
    int rootX, rootY, x, y;
    unsigned int mask = 0;
    // The pointer's button bits come with its position. X numbers the left, middle and right
    // buttons 1, 2 and 3.
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return false;
    switch (vk) {
    case VK_LBUTTON: return (mask & Button1Mask) != 0;
    case VK_MBUTTON: return (mask & Button2Mask) != 0;
    case VK_RBUTTON: return (mask & Button3Mask) != 0;
    default: return false;
    }
}

bool LockOn(::Display* display, int vk)
{
    // Scroll Lock has no standard modifier bit, so its state is read from the keyboard indicator
    // of that name. A server without such an indicator reports it as off.
    if (vk == VK_SCROLL) {
        Atom name = XInternAtom(display, "Scroll Lock", False);
        int on = 0;
        if (XkbGetNamedIndicator(display, name, nullptr, &on, nullptr, nullptr))
            return on != 0;
        return false;
    }
    XkbStateRec state;
    if (XkbGetState(display, XkbUseCoreKbd, &state) != Success)
        return false;
    // Caps Lock is the core Lock modifier. Num Lock is bound to whichever modifier the server maps
    // its symbol to, which is found at run time. A zero mask means Num Lock is not bound, and it
    // reads as off.
    unsigned int mask = vk == VK_CAPITAL ? LockMask : XkbKeysymToModifiers(display, XK_Num_Lock);
    return mask != 0 && (state.locked_mods & mask) != 0;
}

// Caps Lock on and not held gives 0x0001; held while on, it gives 0x8001. Without a display every
// key reads 0, which means up and off.
SHORT ServerKeyState(int vk)
{
    CQorXSession session;
    ::Display* display = session.Display();
    if (display == nullptr)
        return 0;
    SHORT state = 0;
    // Mouse buttons are read from the pointer, and every other key from the keymap.
    bool held = (vk == VK_LBUTTON || vk == VK_MBUTTON || vk == VK_RBUTTON) ? ButtonHeld(display, vk)
                                                                          : KeyHeld(display, vk);
    if (held)
        state = static_cast<SHORT>(state | kDown);
    if (IsLockKey(vk) && LockOn(display, vk))
        state = static_cast<SHORT>(state | 1);
    return state;
}

} // namespace

SHORT GetKeyState(int virtualKey)
{
    // Once installed, a hook answers every query, mouse buttons and lock keys included, and the X
    // server is not asked.
    QorKeyStateSource source = g_Source.load();
    if (source != nullptr)
        return source(virtualKey);
    return ServerKeyState(virtualKey);
}

// Only the down bit is kept, so the result is 0 or 0x8000 and the toggle bit never shows. It reads
// the same source as GetKeyState, hook included.
SHORT GetAsyncKeyState(int virtualKey)
{
    return static_cast<SHORT>(GetKeyState(virtualKey) & kDown);
}

// The atomic exchange returns the hook it replaced, so a caller can restore it. Passing null goes
// back to asking the server.
QorKeyStateSource QorSetKeyStateSource(QorKeyStateSource source) { return g_Source.exchange(source); }

BOOL GetCursorPos(POINT* point)
{
    if (point == nullptr)
        return FALSE;
    // Zeroed first, so each failure below leaves (0, 0) in the point.
    point->x = 0;
    point->y = 0;
    CQorXSession session;
    ::Display* display = session.Display();
    if (display == nullptr)
        return FALSE;
    Window root, child;
    int rootX = 0, rootY = 0, x, y;
    unsigned int mask;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask))
        return FALSE;
    // Root coordinates, that is, the position on the default screen; the window-relative ones are
    // dropped.
    point->x = rootX;
    point->y = rootY;
    return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
    CQorXSession session;
    ::Display* display = session.Display();
    if (display == nullptr)
        return FALSE;
    // With no source window, the pointer moves to (x, y) on the root window wherever it was. The
    // result comes from SyncOk after the warp is sent.
    XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, x, y);
    return session.SyncOk() ? TRUE : FALSE;
}
