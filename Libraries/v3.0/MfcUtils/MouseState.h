// CMouseState: one mouse event (the buttons held, the button that caused
// it, the point), with the same static modifier queries as CKeyState.
// Builds without a window system.
#ifndef QOR_MOUSE_STATE_H
#define QOR_MOUSE_STATE_H

#include "QorMfcValues.h"

class CMouseState {
public:
    enum EMouseButtonType { LEFT = 0, MIDDLE = 1, RIGHT = 2, NONE = 4 };

    CMouseState();
    CMouseState(const CMouseState& other);
    CMouseState& operator=(const CMouseState& other);
    virtual ~CMouseState();

    // NONE: no button held; LEFT, MIDDLE, RIGHT: that button; else false.
    bool IsButtonDown(EMouseButtonType button);
    // Only LEFT, MIDDLE and RIGHT are stored.
    void SetButtonDown(EMouseButtonType button, bool down);
    void SetEventButton(EMouseButtonType button);
    EMouseButtonType GetEventButton();

    void SetCoords(CPoint& point);
    CPoint GetCoords();
    int GetX();
    int GetY();
    // x / width and y / height; 0 while the extent is 0 (nothing sets it).
    float GetPercentWidth();
    float GetPercentHeight();
    // 1 when x and y each lie within 2 pixels of the other's; buttons are not compared.
    int operator==(CMouseState& other);

    static bool IsShiftDown();
    static bool IsLeftShiftDown();
    static bool IsRightShiftDown();
    static bool IsCntlDown();
    static bool IsLeftCntlDown();
    static bool IsRightCntlDown();
    static bool IsAltDown();
    static bool IsLeftAltDown();
    static bool IsRightAltDown();
    static CPoint GetMouseScreenPos();

private:
    struct SRecord;
    SRecord* m_pRecord;
};

#endif
