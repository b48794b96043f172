// The toolkit's file chooser as a control of the layer (class
// "QorFileChooser"), used by the open and save dialogs. Internal.
#ifndef QOR_FILE_CHOOSER_H
#define QOR_FILE_CHOOSER_H

#include "QorWinWindows.h"

#include <string>
#include <vector>

// How the next chooser is made (set just before creating it).
struct SQorChooserSetup {
    bool m_bSave = false;
    bool m_bMultiple = false;
    bool m_bShowHidden = false;
    std::string m_sWildcard; // the toolkit's "description|patterns|..." form
    int m_nFilter = 0;       // 0-based
    std::string m_sDirectory;
    std::string m_sFileName;
    HWND m_hNotify = nullptr; // gets the chooser's notifications
};
void QorSetNextChooser(const SQorChooserSetup& setup);

// Notifications the chooser sends to its notify window (wParam: the chooser).
#define QOR_CHOOSER_SELCHANGE (WM_USER + 0x7E01)
#define QOR_CHOOSER_FOLDERCHANGE (WM_USER + 0x7E02)
#define QOR_CHOOSER_ACTIVATED (WM_USER + 0x7E03)
#define QOR_CHOOSER_TYPECHANGE (WM_USER + 0x7E04)

#define QOR_FILE_CHOOSER_CLASS "QorFileChooser"

// The chooser's state: the selected paths (the typed name with its folder
// when saving), the folder shown, the filter (0-based) and its changes.
std::vector<std::string> QorChooserPaths(HWND chooser);
std::string QorChooserFolder(HWND chooser);
std::string QorChooserName(HWND chooser);
int QorChooserFilter(HWND chooser);
void QorChooserSetFolder(HWND chooser, const std::string& folder);
void QorChooserSetPath(HWND chooser, const std::string& path);
void QorRegisterFileChooserClass();

#endif
