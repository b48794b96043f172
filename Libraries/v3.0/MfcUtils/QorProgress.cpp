// The progress window's facade; see QorProgress.h.
#include "QorProgress.h"

#include "ProgressText.h"
#include "QorProgressWnd.h"

#include <cstdarg>
#include <vector>

struct CQorProgress::SRecord {
    CQorProgressWnd* m_pWnd = nullptr;
};

// The record starts empty, so every call but Create is a no-op until Create succeeds.
CQorProgress::CQorProgress() : m_pRecord(new SRecord) {}

CQorProgress::~CQorProgress()
{
    Close();
    delete m_pRecord;
}

void CQorProgress::Create(CWnd* parent)
{
    // Closing first keeps at most one window: a second Create destroys the old window before
    // making a new one.
    Close();
    // Each window is titled "Progress" and uses a smooth bar; the constructor does the whole
    // creation.
    CQorProgressWnd* wnd = new CQorProgressWnd(parent, "Progress", TRUE);
    // A null handle means creation failed; the object is discarded and the facade stays
    // windowless.
    if (wnd->m_hWnd == nullptr) {
        delete wnd;
        return;
    }
    m_pRecord->m_pWnd = wnd;
}

void CQorProgress::Close()
{
    // Deleting runs the window's destructor, which destroys it and re-enables the main window;
    // deleting null does nothing.
    delete m_pRecord->m_pWnd;
    m_pRecord->m_pWnd = nullptr;
}

CQorProgressWnd* CQorProgress::Window() { return m_pRecord->m_pWnd; }

void CQorProgress::SetTitle(std::string title)
{
    if (CQorProgressWnd* wnd = Window())
        wnd->SetTitle(title);
}

void CQorProgress::SetText(const char* format, ...)
{
    CQorProgressWnd* wnd = Window();
    if (wnd == nullptr || format == nullptr)
        return;
    // vsnprintf cuts longer output to 511 characters plus the terminator.
    std::vector<char> text(512);
    va_list args;
    va_start(args, format);
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    wnd->SetText(text.data());
}

void CQorProgress::SetRange(int lower, int upper)
{
    if (CQorProgressWnd* wnd = Window())
        wnd->SetRange(lower, upper);
}

void CQorProgress::SetPos(int pos)
{
    if (CQorProgressWnd* wnd = Window())
        wnd->SetPos(pos);
}

void CQorProgress::SetPercent(float percent)
{
    if (CQorProgressWnd* wnd = Window())
        wnd->SetPercent(percent);
}

bool CQorProgress::IsCancelled()
{
    CQorProgressWnd* wnd = Window();
    // Without a window the operation is never reported cancelled, so loops that poll it run to
    // their end.
    return wnd != nullptr && wnd->IsCancelled();
}

void CQorProgress::SetMaxRefreshPerSecond(int n)
{
    if (CQorProgressWnd* wnd = Window())
        wnd->SetMaxRefreshPerSecond(n);
}

void CQorProgress::SetColor(unsigned long color)
{
    if (CQorProgressWnd* wnd = Window())
        wnd->SetColor(static_cast<COLORREF>(color));
}
