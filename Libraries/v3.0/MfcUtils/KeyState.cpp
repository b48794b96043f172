// One key event and the modifier queries; see KeyState.h.
#include "KeyState.h"

#include "QorKeyState.h"

#include <cstdint>

// Holds one key event in a record behind a pointer that the copy constructor and assignment copy
// deeply, so copies never share it. Setting the character also sets the integer code; the modifier
// queries ask the system's key state directly and keep nothing.
struct CKeyState::SRecord {
    unsigned char m_cKey = 0;
    int32_t m_iCode = 0;
    uint32_t m_uRepeat = 0;
};

namespace {

// GetKeyState sets the high bit while the key is down, as the thread's message queue last saw it.
bool Held(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

} // namespace

CKeyState::CKeyState() : m_pRecord(new SRecord) {}

CKeyState::CKeyState(const CKeyState& other) : m_pRecord(new SRecord(*other.m_pRecord)) {}

CKeyState& CKeyState::operator=(const CKeyState& other)
{
    *m_pRecord = *other.m_pRecord;
    return *this;
}

CKeyState::~CKeyState() { delete m_pRecord; }

unsigned char CKeyState::GetKeyAsChar() { return m_pRecord->m_cKey; }
int CKeyState::GetKeyAsCode() { return m_pRecord->m_iCode; }
unsigned int CKeyState::GetRepeatCount() { return m_pRecord->m_uRepeat; }

// The only setter for either value, so the code always equals the character widened to int.
void CKeyState::SetKeyAsChar(unsigned char ch)
{
    m_pRecord->m_cKey = ch;
    m_pRecord->m_iCode = ch;
}

void CKeyState::SetRepeatCount(unsigned int count) { m_pRecord->m_uRepeat = count; }

bool CKeyState::IsShiftDown() { return Held(VK_SHIFT); }
bool CKeyState::IsLeftShiftDown() { return Held(VK_LSHIFT); }
bool CKeyState::IsRightShiftDown() { return Held(VK_RSHIFT); }
bool CKeyState::IsCntlDown() { return Held(VK_CONTROL); }
bool CKeyState::IsLeftCntlDown() { return Held(VK_LCONTROL); }
bool CKeyState::IsRightCntlDown() { return Held(VK_RCONTROL); }
bool CKeyState::IsAltDown() { return Held(VK_MENU); }
bool CKeyState::IsLeftAltDown() { return Held(VK_LMENU); }
bool CKeyState::IsRightAltDown() { return Held(VK_RMENU); }

CPoint CKeyState::GetMouseScreenPos()
{
    POINT point;
    GetCursorPos(&point);
    return CPoint(point);
}
