// CEdit.
#include "QorMfcEdit.h"

#include "QorMfcTemporaries.h"

#include <cstring>

// Implements the edit-control wrapper by sending EDIT messages to the window handle, and registers
// a factory that gives EDIT windows CEdit objects.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {
// The comma expression runs the registration during static initialization and leaves true; the
// lambda builds a fresh CEdit each time.
const bool g_bTemporary = (QorRegisterTemporaryWndClass("EDIT", []() -> CWnd* { return new CEdit(); }), true);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create("EDIT", nullptr, style, rect, parent, id);
}

void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    ::SendMessageA(m_hWnd, EM_SETSEL, static_cast<WPARAM>(start), static_cast<LPARAM>(end));
    // Scrolls the caret into view unless the caller asked not to.
    if (!noScroll)
        ::SendMessageA(m_hWnd, EM_SCROLLCARET, 0, 0);
}

void CEdit::GetSel(int& start, int& end) const
{
    DWORD from = 0, to = 0;
    ::SendMessageA(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    start = static_cast<int>(from);
    end = static_cast<int>(to);
}

int CEdit::GetLine(int line, char* buffer, int count) const
{
    // EM_GETLINE reads the room from the buffer's first WORD, so a buffer of fewer than two bytes
    // cannot hold it.
    if (!buffer || count < 2)
        return 0;
    // Clamped to fit a WORD, so a count of 70000 becomes 65535; memcpy writes it even when the
    // buffer is not aligned for a WORD.
    WORD room = static_cast<WORD>(count > 0xFFFF ? 0xFFFF : count);
    std::memcpy(buffer, &room, sizeof(room));
    return static_cast<int>(::SendMessageA(m_hWnd, EM_GETLINE, static_cast<WPARAM>(line), reinterpret_cast<LPARAM>(buffer)));
}
