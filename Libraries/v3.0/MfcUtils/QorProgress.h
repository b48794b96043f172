// CQorProgress: the progress window for long operations on the GUI thread.
// Create opens it (titled "Progress", over a parent or the main window,
// which stays disabled until it closes); the operation sets the range and
// the position or percentage and asks IsCancelled regularly, which also
// dispatches the application's messages. Every call but Create does
// nothing while no window exists.
#ifndef QOR_PROGRESS_H
#define QOR_PROGRESS_H

#include "QorMfc.h"

#include <string>

class CQorProgressWnd;

class CQorProgress {
public:
    CQorProgress();
    ~CQorProgress();
    CQorProgress(const CQorProgress&) = delete;
    CQorProgress& operator=(const CQorProgress&) = delete;

    void Create(CWnd* parent);
    void Close();
    void SetTitle(std::string title);
    // Formatted into 512 bytes at most and shown as given from the next refresh.
    void SetText(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void SetRange(int lower, int upper);
    void SetPos(int pos);
    void SetPercent(float percent);
    bool IsCancelled();
    void SetMaxRefreshPerSecond(int n);
    void SetColor(unsigned long color);

    // The window, null while there is none (for tests and the layer).
    CQorProgressWnd* Window();

private:
    struct SRecord;
    SRecord* m_pRecord;
};

#endif
