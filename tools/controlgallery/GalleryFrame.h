// The gallery's top-level frame: titled after its mode, its client area
// given to one child control, each WM_NOTIFY from it reported to a
// callback; closing the frame ends the message loop.
#ifndef QOR_GALLERY_FRAME_H
#define QOR_GALLERY_FRAME_H

#include "QorMfc.h"

#include <functional>

class CGalleryFrame : public CWnd {
public:
    std::function<void(const NMHDR&)> m_OnNotify;

    // A frame of that client size; false without a display.
    BOOL Make(const char* title, int clientWidth, int clientHeight);
    // The child that fills the client area and follows its size.
    void SetChild(CWnd* child) { m_pChild = child; }

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    afx_msg void OnSize(UINT type, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pChild = nullptr;
};

// Runs the thread's messages until WM_QUIT; returns its exit code.
int QorGalleryMessageLoop();

#endif
