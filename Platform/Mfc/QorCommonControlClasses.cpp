// The common control classes the layer offers, registered with the others.
#include "QorCommonControls.h"
#include "QorFileChooser.h"
#include "QorWindowClasses.h"

// Registers the layer's common control window classes in one batch and backs InitCommonControls
// and InitCommonControlsEx, both of which register the built-in classes.
void QorRegisterProgressClass();
void QorRegisterHeaderClass();
void QorRegisterListViewClass();
void QorRegisterStatusBarClass();
void QorRegisterTooltipClass();
void QorRegisterTrackbarClass();
void QorRegisterUpDownClass();
void QorRegisterFolderTreeClass();

void QorRegisterCommonControlClasses()
{
    QorRegisterProgressClass();
    QorRegisterHeaderClass();
    QorRegisterListViewClass();
    QorRegisterStatusBarClass();
    QorRegisterTooltipClass();
    QorRegisterTrackbarClass();
    QorRegisterUpDownClass();
    QorRegisterFileChooserClass();
    QorRegisterFolderTreeClass();
}

void InitCommonControls()
{
    QorRegisterBuiltInClasses();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    // A null structure fails with FALSE. dwSize and dwICC are never read, so any non-null
    // structure registers the same classes.
    if (!init)
        return FALSE;
    QorRegisterBuiltInClasses();
    return TRUE;
}
