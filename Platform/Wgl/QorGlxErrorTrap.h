// Catches X errors of GLX calls for the life of the object, so a refused
// context or drawable gives a failure instead of ending the program.
// Internal to the WGL calls.
#ifndef QOR_GLX_ERROR_TRAP_H
#define QOR_GLX_ERROR_TRAP_H

#include <X11/Xlib.h>

class CQorGlxErrorTrap {
public:
    explicit CQorGlxErrorTrap(Display* display);
    ~CQorGlxErrorTrap();
    CQorGlxErrorTrap(const CQorGlxErrorTrap&) = delete;
    CQorGlxErrorTrap& operator=(const CQorGlxErrorTrap&) = delete;
    // Waits for the server's answers; true when no error came since the start.
    bool Ok();

private:
    Display* m_pDisplay;
    int (*m_pPrevious)(Display*, XErrorEvent*);
};

#endif
