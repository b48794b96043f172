// Live windows by handle and by toolkit window, their z-order, and classes.
#include "QorWindowTable.h"

#include "QorGLCanvasHost.h"
#include "QorWindowSurface.h"

#include <algorithm>
#include <cctype>

SQorWindow::SQorWindow() = default;
SQorWindow::~SQorWindow() = default;

CQorWindowTable& CQorWindowTable::Instance()
{
    // Kept for the process: toolkit windows may go after static objects.
    static auto* table = new CQorWindowTable();
    return *table;
}

SQorWindow* CQorWindowTable::Find(HWND window)
{
    // The handle value itself is the key.
    auto found = m_Windows.find(reinterpret_cast<uintptr_t>(window));
    if (found == m_Windows.end())
        return nullptr;
    return found->second.get();
}

SQorWindow* CQorWindowTable::FindByToolkit(const wxWindow* toolkitWindow)
{
    if (!toolkitWindow)
        return nullptr;
    // This is a linear scan over every window, matching either the outer or the client toolkit
    // window.
    for (auto& entry : m_Windows)
        if (entry.second->m_pOuter == toolkitWindow || entry.second->m_pClient == toolkitWindow)
            return entry.second.get();
    return nullptr;
}

HWND CQorWindowTable::Add(std::unique_ptr<SQorWindow> window)
{
    // Handles come from a counter that steps by 4 and is never decremented, so a removed window's
    // handle is not handed out again.
    HWND handle = reinterpret_cast<HWND>(m_uNext);
    m_uNext += 4;
    window->m_hWnd = handle;
    m_Windows[reinterpret_cast<uintptr_t>(handle)] = std::move(window);
    // A new window goes to the back of the order, and the back is the bottom, since MoveToTop
    // inserts at the front.
    m_Order.push_back(handle);
    return handle;
}

void CQorWindowTable::Remove(HWND window)
{
    // Erasing destroys the record it owns. An unknown handle changes nothing.
    m_Windows.erase(reinterpret_cast<uintptr_t>(window));
    m_Order.erase(std::remove(m_Order.begin(), m_Order.end(), window), m_Order.end());
}

std::vector<HWND> CQorWindowTable::All() const
{
    // A copy is returned, so callers such as QorUninstallWindowLayer can destroy windows while
    // walking it.
    return m_Order;
}

std::vector<HWND> CQorWindowTable::Children(HWND parent) const
{
    std::vector<HWND> children;
    // Children come out in z-order, top first, and only windows with WS_CHILD whose parent matches
    // count.
    for (HWND window : m_Order) {
        auto found = m_Windows.find(reinterpret_cast<uintptr_t>(window));
        if (found != m_Windows.end() && (found->second->m_dwStyle & WS_CHILD) && found->second->m_hParent == parent)
            children.push_back(window);
    }
    return children;
}

void CQorWindowTable::MoveToTop(HWND window)
{
    auto found = std::find(m_Order.begin(), m_Order.end(), window);
    if (found == m_Order.end())
        return;
    m_Order.erase(found);
    m_Order.insert(m_Order.begin(), window);
}

void CQorWindowTable::MoveToBottom(HWND window)
{
    auto found = std::find(m_Order.begin(), m_Order.end(), window);
    if (found == m_Order.end())
        return;
    m_Order.erase(found);
    m_Order.push_back(window);
}

void CQorWindowTable::MoveAfter(HWND window, HWND after)
{
    auto found = std::find(m_Order.begin(), m_Order.end(), window);
    if (found == m_Order.end() || window == after)
        return;
    m_Order.erase(found);
    // The anchor is looked up again after the erase, because the erase invalidates iterators. With
    // A,B,C,D, MoveAfter(A,C) gives B,C,A,D, and an unknown anchor puts the window at the bottom.
    auto anchor = std::find(m_Order.begin(), m_Order.end(), after);
    if (anchor == m_Order.end())
        m_Order.push_back(window);
    else
        m_Order.insert(anchor + 1, window);
}

namespace {
std::string Lower(const std::string& text)
{
    std::string out(text);
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}
} // namespace

SQorWindowClass* CQorWindowTable::FindClass(const std::string& name)
{
    // Lookup ignores case, so "Button" and "BUTTON" find the same class.
    auto found = m_Classes.find(Lower(name));
    return found == m_Classes.end() ? nullptr : found->second.get();
}

SQorWindowClass* CQorWindowTable::AddClass(const std::string& name)
{
    auto& slot = m_Classes[Lower(name)];
    // A name already registered returns the existing class unchanged, and it keeps the spelling of
    // its first registration.
    if (!slot) {
        slot = std::make_unique<SQorWindowClass>();
        slot->m_sName = name;
    }
    return slot.get();
}

bool CQorWindowTable::RemoveClass(const std::string& name)
{
    return m_Classes.erase(Lower(name)) > 0;
}
