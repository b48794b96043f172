// The key set and the virtual-key conversion; see KeyMap.h.
#include "KeyMap.h"

#include "QorKeyState.h"

#include <algorithm>
#include <cctype>
#include <vector>

// Tracks which keys are down, one byte code each. KeyDown turns a virtual key into a code in
// stages: fold the high-half keys and letter case, apply Shift to letters and digits, remap
// punctuation, then replace numpad, function and navigation keys; the result is appended unless
// already present. KeyUp runs the same stages, and at each one also removes the forms the key may
// have been stored under if Shift or Caps Lock changed while it was held. The record sits behind a
// pointer that the copy constructor and assignment copy deeply.
struct CKeyMap::SRecord {
    bool m_bReleasing = false;
    std::vector<unsigned char> m_vPressed;
};

namespace {

// Code handed back for Caps Lock, Num Lock and Scroll Lock; these are never stored.
const unsigned char kLockKey = 255;

bool Held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

bool IsLower(unsigned char ch) { return ch >= 'a' && ch <= 'z'; }
bool IsUpper(unsigned char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsDigit(unsigned char ch) { return ch >= '0' && ch <= '9'; }
unsigned char ToUpper(unsigned char ch) { return static_cast<unsigned char>(ch - 'a' + 'A'); }
unsigned char ToLower(unsigned char ch) { return static_cast<unsigned char>(ch - 'A' + 'a'); }

bool IsLockKey(unsigned char ch) { return ch == VK_CAPITAL || ch == VK_NUMLOCK || ch == VK_SCROLL; }

// Steps shared by both directions: keys whose code is not their character,
// Caps Lock's lower case, and the high half folded down.
unsigned char FoldHighKeys(unsigned char ch, bool capsLock)
{
    // Runs before the fold below, which would otherwise turn 0xBB into 0x3B, ';', instead of '='.
    if (ch == 0xBB)
        ch = '=';
    else if (ch == 0xBD)
        ch = '-';
    else if (ch == 0xC0)
        ch = '`';
    else if (ch == 0xDE)
        ch = '\'';
    // Letter keys arrive as upper-case codes; without Caps Lock they become lower case, so 65 'A'
    // becomes 97 'a'.
    if (!capsLock && IsUpper(ch))
        ch = ToLower(ch);
    // Any other code above 127 loses its top bit: 0xBA becomes 0x3A, ':', which ConvertPunctuation
    // then maps to ';' when Shift is up.
    if (ch > 127)
        ch = static_cast<unsigned char>(ch - 128);
    return ch;
}

} // namespace

CKeyMap::CKeyMap() : m_pRecord(new SRecord) {}

CKeyMap::CKeyMap(const CKeyMap& other) : m_pRecord(new SRecord(*other.m_pRecord)) {}

CKeyMap& CKeyMap::operator=(const CKeyMap& other)
{
    *m_pRecord = *other.m_pRecord;
    return *this;
}

CKeyMap::~CKeyMap() { delete m_pRecord; }

bool CKeyMap::KeyDown(int virtualKey, unsigned char& ch)
{
    // Cleared so the converters called below remove nothing from the pressed list.
    m_pRecord->m_bReleasing = false;
    ch = static_cast<unsigned char>(virtualKey & 0xFF);
    if (IsLockKey(ch)) {
        ch = kLockKey;
        return false;
    }
    ch = FoldHighKeys(ch, CapsLock());
    bool shift = ShiftKey();
    // With Caps Lock on, 'A' stays upper case after folding and Shift turns it back to 'a'.
    if (shift) {
        if (IsLower(ch))
            ch = ToUpper(ch);
        else if (IsDigit(ch))
            ConvertDigit(ch);
        else if (IsUpper(ch))
            ch = ToLower(ch);
    }
    if (std::ispunct(ch))
        ConvertPunctuation(ch, shift);
    // Chooses by virtual key, so it overrides the steps above: VK_F1 gives 128 whatever ch held.
    ConvertSpecialKey(virtualKey, ch);
    // An auto-repeat is another key-down for a stored code, so it returns false and adds no
    // duplicate.
    if (IsPressed(ch))
        return false;
    m_pRecord->m_vPressed.push_back(ch);
    return true;
}

void CKeyMap::KeyUp(int virtualKey, unsigned char& ch)
{
    // Set so ConvertSpecialKey and ConvertPunctuation also remove the other forms of the key.
    m_pRecord->m_bReleasing = true;
    ch = static_cast<unsigned char>(virtualKey & 0xFF);
    if (IsLockKey(ch)) {
        ch = kLockKey;
        return;
    }
    // The shifted forms of these two keys leave with them.
    if (ch == 0xC0)
        Remove('~');
    else if (ch == 0xDE)
        Remove('"');
    ch = FoldHighKeys(ch, CapsLock());
    bool shift = ShiftKey();
    if (shift) {
        // With Shift held, the unshifted form is removed before converting, covering a key pressed
        // before Shift went down.
        if (IsLower(ch)) {
            Remove(ch);
            ch = ToUpper(ch);
        } else if (IsDigit(ch)) {
            Remove(ch);
            ConvertDigit(ch);
        } else if (IsUpper(ch)) {
            Remove(ch);
            ch = ToLower(ch);
        }
    } else {
        // Without Shift the shifted form is removed too: '1' pressed with Shift was stored as '!',
        // and this removes '!' when it is released without Shift.
        unsigned char other = ch;
        if (IsLower(ch))
            Remove(ToUpper(ch));
        else if (IsUpper(ch))
            Remove(ToLower(ch));
        else if (IsDigit(ch)) {
            ConvertDigit(other);
            Remove(other);
        }
    }
    // The current form is removed before remapping; ConvertPunctuation removes the other form.
    if (std::ispunct(ch)) {
        Remove(ch);
        ConvertPunctuation(ch, shift);
    }
    ConvertSpecialKey(virtualKey, ch);
    // Last, the final code itself; Remove does nothing when it is not there.
    Remove(ch);
}

bool CKeyMap::IsPressed(unsigned char ch)
{
    const std::vector<unsigned char>& keys = m_pRecord->m_vPressed;
    return std::find(keys.begin(), keys.end(), ch) != keys.end();
}

// The left Shift, Control and Alt keys give the lower code of each pair and the right keys the
// next one up; on release the lower code is also removed.
void CKeyMap::ConvertSpecialKey(int virtualKey, unsigned char& ch)
{
    bool releasing = m_pRecord->m_bReleasing;
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        ch = static_cast<unsigned char>('0' + (virtualKey - VK_NUMPAD0));
        return;
    }
    if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
        ch = static_cast<unsigned char>(128 + (virtualKey - VK_F1));
        return;
    }
    switch (virtualKey) {
    case VK_BACK: ch = 151; break;
    case VK_TAB: ch = 152; break;
    case VK_RETURN: ch = 153; break;
    case VK_SHIFT:
        ch = LShiftKey() ? 154 : 155;
        if (releasing)
            Remove(154);
        break;
    case VK_CONTROL:
        ch = LCtrlKey() ? 156 : 157;
        if (releasing)
            Remove(156);
        break;
    case VK_MENU:
        ch = LAltKey() ? 158 : 159;
        if (releasing)
            Remove(158);
        break;
    case VK_ESCAPE: ch = 150; break;
    case VK_PRIOR: ch = 142; break;
    case VK_NEXT: ch = 145; break;
    case VK_END: ch = 144; break;
    case VK_HOME: ch = 141; break;
    case VK_LEFT: ch = 146; break;
    case VK_UP: ch = 147; break;
    case VK_RIGHT: ch = 149; break;
    case VK_DOWN: ch = 148; break;
    case VK_INSERT: ch = 140; break;
    case VK_DELETE: ch = 143; break;
    case VK_MULTIPLY: ch = '*'; break;
    case VK_ADD:
        ch = '+';
        if (releasing)
            Remove('=');
        break;
    case VK_SEPARATOR:
        ch = '|';
        if (releasing)
            Remove('\\');
        break;
    case VK_SUBTRACT:
        ch = '-';
        if (releasing)
            Remove('_');
        break;
    case VK_DECIMAL:
        ch = '.';
        if (releasing)
            Remove('>');
        break;
    case VK_DIVIDE:
        ch = '/';
        if (releasing)
            Remove('?');
        break;
    default: break;
    }
}

// With Shift, unshifted US characters map to their shifted forms; without it, the reverse, so the
// stored form follows Shift at the moment of the event.
void CKeyMap::ConvertPunctuation(unsigned char& ch, bool shift)
{
    bool releasing = m_pRecord->m_bReleasing;
    if (shift) {
        switch (ch) {
        case '\'':
            if (releasing)
                Remove('\'');
            ch = '"';
            break;
        case '-': ch = '_'; break;
        case '=': ch = '+'; break;
        case '[': ch = '{'; break;
        case '\\': ch = '|'; break;
        case ']': ch = '}'; break;
        case '`': ch = '~'; break;
        default: break;
        }
    } else {
        switch (ch) {
        case '"':
            if (releasing)
                Remove('"');
            ch = '\'';
            break;
        case '+': ch = '='; break;
        case ':': ch = ';'; break;
        case '<': ch = ','; break;
        case '>': ch = '.'; break;
        case '?': ch = '/'; break;
        case '_': ch = '-'; break;
        default: break;
        }
    }
    // On key down the conversion is all that is needed.
    if (!releasing)
        return;
    // Whichever form the key took when it went down leaves with it.
    switch (ch) {
    case ':': Remove(';'); break;
    case '[': Remove('{'); break;
    case ']': Remove('}'); break;
    case '\\': Remove('|'); break;
    case '=': Remove('+'); break;
    case '-': Remove('_'); break;
    default: break;
    }
}

void CKeyMap::ConvertDigit(unsigned char& ch)
{
    // Indexed by digit: Shift with '0' gives ')', with '1' gives '!'.
    static const char kShifted[] = ")!@#$%^&*(";
    if (IsDigit(ch))
        ch = static_cast<unsigned char>(kShifted[ch - '0']);
}

void CKeyMap::Remove(unsigned char ch)
{
    std::vector<unsigned char>& keys = m_pRecord->m_vPressed;
    // Erase-remove drops every copy of ch; an absent code leaves the list as it was.
    keys.erase(std::remove(keys.begin(), keys.end(), ch), keys.end());
}

bool CKeyMap::ShiftKey() { return Held(VK_SHIFT); }
bool CKeyMap::LShiftKey() { return Held(VK_LSHIFT); }
bool CKeyMap::RShiftKey() { return Held(VK_RSHIFT); }
bool CKeyMap::CtrlKey() { return Held(VK_CONTROL); }
bool CKeyMap::LCtrlKey() { return Held(VK_LCONTROL); }
bool CKeyMap::RCtrlKey() { return Held(VK_RCONTROL); }
bool CKeyMap::AltKey() { return Held(VK_MENU); }
bool CKeyMap::LAltKey() { return Held(VK_LMENU); }
bool CKeyMap::RAltKey() { return Held(VK_RMENU); }

bool CKeyMap::CapsLock()
{
    SHORT state = GetKeyState(VK_CAPITAL);
    // On only when the toggle bit (bit 0) is set and the key is not being held down at this
    // moment.
    return (state & 1) != 0 && (state & 0x8000) == 0;
}
