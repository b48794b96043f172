// The Win32 layer's own connection to the X server, for the calls that ask
// the display (key state, cursor, screen metrics, display modes, gamma).
// Opened on first use from $DISPLAY and kept; one call at a time holds it.
// Internal to the Win32 layer.
#ifndef QOR_X_DISPLAY_H
#define QOR_X_DISPLAY_H

#include <X11/Xlib.h>

// Holds the connection for the life of the object, with X errors on it
// counted instead of ending the process. Display() is null when no server
// can be reached; the calls then answer as without a display.
class CQorXSession {
public:
    CQorXSession();
    ~CQorXSession();
    CQorXSession(const CQorXSession&) = delete;
    CQorXSession& operator=(const CQorXSession&) = delete;

    ::Display* Display() const { return m_pDisplay; }
    // Waits for the server to answer every request so far; true when none of
    // the requests since the last check failed.
    bool SyncOk();

private:
    ::Display* m_pDisplay;
    int (*m_pPreviousHandler)(::Display*, XErrorEvent*);
};

#endif
