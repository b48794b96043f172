// CKeyMap: the set of keys a window holds down, and the turning of Windows
// virtual keys into one character code each: letters and digits with Shift
// and Caps Lock, US punctuation, and codes from 128 up for keys without a
// character (F1-F12 128-139, Escape 150, Delete 143, right Alt 159). The
// lock keys give 255 and are never stored. Builds without a window system.
#ifndef QOR_KEY_MAP_H
#define QOR_KEY_MAP_H

class CKeyMap {
public:
    CKeyMap();
    CKeyMap(const CKeyMap& other);
    CKeyMap& operator=(const CKeyMap& other);
    virtual ~CKeyMap();

    // Converts the key into ch and adds it; true when it was not held yet,
    // false for a repeat and for a lock key (ch 255).
    bool KeyDown(int virtualKey, unsigned char& ch);
    // Converts the key into ch and removes it with the other forms it may
    // have been stored under while Shift or Caps Lock changed.
    void KeyUp(int virtualKey, unsigned char& ch);
    bool IsPressed(unsigned char ch);

private:
    struct SRecord;

    void ConvertSpecialKey(int virtualKey, unsigned char& ch);
    void ConvertPunctuation(unsigned char& ch, bool shift);
    void ConvertDigit(unsigned char& ch);
    void Remove(unsigned char ch);
    bool ShiftKey();
    bool LShiftKey();
    bool RShiftKey();
    bool CtrlKey();
    bool LCtrlKey();
    bool RCtrlKey();
    bool AltKey();
    bool LAltKey();
    bool RAltKey();
    bool CapsLock();

    SRecord* m_pRecord;
};

#endif
