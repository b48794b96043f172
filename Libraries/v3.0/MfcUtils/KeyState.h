// CKeyState: one key event (its character code, the same code as an int,
// and the repeat count), with static queries of the modifier keys as the
// system holds them now. Builds without a window system.
#ifndef QOR_KEY_STATE_VALUE_H
#define QOR_KEY_STATE_VALUE_H

#include "QorMfcValues.h"

class CKeyState {
public:
    CKeyState();
    CKeyState(const CKeyState& other);
    CKeyState& operator=(const CKeyState& other);
    virtual ~CKeyState();

    unsigned char GetKeyAsChar();
    int GetKeyAsCode();
    unsigned int GetRepeatCount();
    void SetKeyAsChar(unsigned char ch);
    void SetRepeatCount(unsigned int count);

    static bool IsShiftDown();
    static bool IsLeftShiftDown();
    static bool IsRightShiftDown();
    static bool IsCntlDown();
    static bool IsLeftCntlDown();
    static bool IsRightCntlDown();
    static bool IsAltDown();
    static bool IsLeftAltDown();
    static bool IsRightAltDown();
    // The cursor in screen coordinates ((0, 0) without a display).
    static CPoint GetMouseScreenPos();

private:
    struct SRecord;
    SRecord* m_pRecord;
};

#endif
