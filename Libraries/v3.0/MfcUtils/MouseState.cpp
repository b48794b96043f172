// One mouse event; see MouseState.h.
#include "MouseState.h"

#include "KeyState.h"

#include <cstdint>
#include <cstdlib>

// The buttons are indexed by the enum values LEFT 0, MIDDLE 1 and RIGHT 2; NONE is 4, past the
// end, so every access checks the button first.
struct CMouseState::SRecord {
    bool m_bButtonDown[3] = {false, false, false};
    int32_t m_iX = 0;
    int32_t m_iY = 0;
    int32_t m_iHeight = 0;
    int32_t m_iWidth = 0;
    EMouseButtonType m_eEventButton = NONE;
};

CMouseState::CMouseState() : m_pRecord(new SRecord) {}

// Each object owns its own record; a copy duplicates it, so copies never share state.
CMouseState::CMouseState(const CMouseState& other) : m_pRecord(new SRecord(*other.m_pRecord)) {}

// Copies the contents into the existing record; assigning an object to itself copies the record
// over itself.
CMouseState& CMouseState::operator=(const CMouseState& other)
{
    *m_pRecord = *other.m_pRecord;
    return *this;
}

CMouseState::~CMouseState() { delete m_pRecord; }

bool CMouseState::IsButtonDown(EMouseButtonType button)
{
    const bool* held = m_pRecord->m_bButtonDown;
    // Asked with NONE, the answer is whether no button at all is held.
    if (button == NONE)
        return !held[LEFT] && !held[MIDDLE] && !held[RIGHT];
    if (button == LEFT || button == MIDDLE || button == RIGHT)
        return held[button];
    return false;
}

void CMouseState::SetButtonDown(EMouseButtonType button, bool down)
{
    if (button == LEFT || button == MIDDLE || button == RIGHT)
        m_pRecord->m_bButtonDown[button] = down;
}

void CMouseState::SetEventButton(EMouseButtonType button) { m_pRecord->m_eEventButton = button; }

CMouseState::EMouseButtonType CMouseState::GetEventButton() { return m_pRecord->m_eEventButton; }

// Takes a non-const reference, so callers must pass a named CPoint, not a temporary.
void CMouseState::SetCoords(CPoint& point)
{
    m_pRecord->m_iX = point.x;
    m_pRecord->m_iY = point.y;
}

CPoint CMouseState::GetCoords() { return CPoint(m_pRecord->m_iX, m_pRecord->m_iY); }
int CMouseState::GetX() { return m_pRecord->m_iX; }
int CMouseState::GetY() { return m_pRecord->m_iY; }

float CMouseState::GetPercentWidth()
{
    if (m_pRecord->m_iWidth == 0)
        return 0.0f;
    // E.g. x 50 with width 200 gives 0.25.
    return static_cast<float>(m_pRecord->m_iX) / static_cast<float>(m_pRecord->m_iWidth);
}

float CMouseState::GetPercentHeight()
{
    if (m_pRecord->m_iHeight == 0)
        return 0.0f;
    return static_cast<float>(m_pRecord->m_iY) / static_cast<float>(m_pRecord->m_iHeight);
}

int CMouseState::operator==(CMouseState& other)
{
    // Differences in 64 bits, so points far apart never overflow.
    int64_t dx = static_cast<int64_t>(m_pRecord->m_iX) - other.m_pRecord->m_iX;
    int64_t dy = static_cast<int64_t>(m_pRecord->m_iY) - other.m_pRecord->m_iY;
    // E.g. (10, 10) and (12, 8) compare as 1; (10, 10) and (13, 10) compare as 0.
    return (dx >= -2 && dx <= 2 && dy >= -2 && dy <= 2) ? 1 : 0;
}

// The modifier queries forward to CKeyState's static queries; nothing in the record is read.
bool CMouseState::IsShiftDown() { return CKeyState::IsShiftDown(); }
bool CMouseState::IsLeftShiftDown() { return CKeyState::IsLeftShiftDown(); }
bool CMouseState::IsRightShiftDown() { return CKeyState::IsRightShiftDown(); }
bool CMouseState::IsCntlDown() { return CKeyState::IsCntlDown(); }
bool CMouseState::IsLeftCntlDown() { return CKeyState::IsLeftCntlDown(); }
bool CMouseState::IsRightCntlDown() { return CKeyState::IsRightCntlDown(); }
bool CMouseState::IsAltDown() { return CKeyState::IsAltDown(); }
bool CMouseState::IsLeftAltDown() { return CKeyState::IsLeftAltDown(); }
bool CMouseState::IsRightAltDown() { return CKeyState::IsRightAltDown(); }
CPoint CMouseState::GetMouseScreenPos() { return CKeyState::GetMouseScreenPos(); }
