// CQorOpenGLPreviewWnd: the preview pane of the file dialog with preview:
// an OpenGL window that shows a named file and describes it in a text.
#ifndef QOR_OPENGL_PREVIEW_WND_H
#define QOR_OPENGL_PREVIEW_WND_H

#include "QorOpenGLWnd.h"

#include <string>

class CQorOpenGLPreviewWnd : public CQorOpenGLWnd {
public:
    // Shows the named file.
    virtual void PreviewFile(std::string path) = 0;
    // The text for the dialog's description box.
    virtual std::string GetInfoText() = 0;
};

#endif
