// The message queue of each thread. Input of the toolkit's windows and
// posted messages wait here for GetMessage and PeekMessage. Internal to the
// window layer.
#ifndef QOR_MESSAGE_QUEUE_H
#define QOR_MESSAGE_QUEUE_H

#include "QorWinMessages.h"

class CQorMessageQueue {
public:
    // Appends to the queue of the thread (the toolkit's thread when 0).
    static void Post(DWORD thread, const MSG& msg);
    // Puts a message first (TranslateMessage's characters).
    static void PostFront(const MSG& msg);
    // Appends input for a window as the toolkit reported it. When the input
    // already reached a native control, its message carries the mark, so the
    // pump neither filters it again nor hands it back to the control.
    static void PostInput(const MSG& msg, bool delivered);
    // The thread running the toolkit.
    static DWORD ToolkitThread();
    // Whether the last message GetMessage or PeekMessage removed on this
    // thread was input already delivered to a native control.
    static bool LastWasDelivered();
};

// Input filtering for keys that reach native controls: the filter the MFC
// layer installs (its PreTranslateMessage walk) runs before the control sees
// the key; true consumes it.
typedef bool (*QorInputFilter)(MSG& msg);
QorInputFilter QorSetInputFilter(QorInputFilter filter);
bool QorFilterInput(MSG& msg);

#endif
