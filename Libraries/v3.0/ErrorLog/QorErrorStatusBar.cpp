// The error status bar: newest message, icon, clicks, and the fault filter.
#include "QorErrorStatusBar.h"

#include "ErrorLogResources.h"
#include "QorErrorLog.h"

#include <string>

namespace {

// Id of the status bar window, passed to CStatusBar::Create below.
const UINT kStatusBarId = 59393;
// Three zero ids give three panes whose text the bar sets itself; Create then makes them, in
// order, the stretching host pane, the icon pane and the text pane.
const UINT kIndicators[] = {0, 0, 0};
const int kIconPaneWidth = 32;
const int kTextPaneWidth = 300;

// Loaded once; the bar itself keeps nothing.
HICON TypeIcon(int type)
{
    // One handle per message type, loaded on first need and then kept; slot 0 holds errors and
    // also any type that is neither Warning nor Note.
    static HICON s_Icons[3] = {};
    int slot = type == SErrorEntry::Warning ? 1 : (type == SErrorEntry::Note ? 2 : 0);
    const UINT ids[3] = {IDI_ERROR_ICON, IDI_WARNING_ICON, IDI_NOTE_ICON};
    if (s_Icons[slot] == nullptr)
        s_Icons[slot] = static_cast<HICON>(
            ::LoadImageA(QorErrorLogResourceModule(), MAKEINTRESOURCE(ids[slot]), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    return s_Icons[slot];
}

} // namespace

BEGIN_MESSAGE_MAP(CQorErrorStatusBar, CStatusBar)
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CQorErrorStatusBar::CQorErrorStatusBar() = default;

CQorErrorStatusBar::~CQorErrorStatusBar() = default;

bool CQorErrorStatusBar::Create(CFrameWnd* parent)
{
    if (!CStatusBar::Create(parent, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, kStatusBarId))
        return false;
    if (!SetIndicators(kIndicators, 3))
        return false;
    UINT id = 0, style = 0;
    int width = 0;
    GetPaneInfo(0, id, style, width);
    // Pane 0 stretches, so the icon and text panes keep their fixed widths at the right edge when
    // the frame is resized.
    SetPaneInfo(0, id, style | SBPS_STRETCH, width);
    GetPaneInfo(1, id, style, width);
    SetPaneInfo(1, id, style | SBPS_NOBORDERS, kIconPaneWidth);
    GetPaneInfo(2, id, style, width);
    SetPaneInfo(2, id, style | SBPS_NOBORDERS, kTextPaneWidth);
    // Creating the bar installs the process-wide fault filter, so each successful Create installs
    // it again.
    QorInstallErrorLogExceptionFilter();
    return true;
}

void CQorErrorStatusBar::OnPaint()
{
    std::string message;
    // Type 0 means the store has no newest message: the text pane goes borderless and the icon is
    // cleared; any other type pops the pane out and shows that type's icon.
    int type = CErrorManager::GetManager().GetLastMessage(message);
    UINT id = 0, style = 0;
    int width = 0;
    GetPaneInfo(2, id, style, width);
    // Only what changed is set: each change repaints the bar.
    UINT wantedStyle = type == 0 ? (style | SBPS_NOBORDERS) : SBPS_POPOUT;
    if (style != wantedStyle || width != kTextPaneWidth)
        SetPaneInfo(2, id, wantedStyle, kTextPaneWidth);
    // GetPaneText gives a CString, compared as a std::string so that an unchanged message does not
    // set the text again and start another repaint from inside this paint.
    if (std::string(GetPaneText(2)) != message)
        SetPaneText(2, message.c_str(), TRUE);
    HICON icon = type == 0 ? nullptr : TypeIcon(type);
    if (reinterpret_cast<HICON>(SendMessage(SB_GETICON, 1, 0)) != icon)
        SendMessage(SB_SETICON, 1, reinterpret_cast<LPARAM>(icon));
    CStatusBar::OnPaint();
}

void CQorErrorStatusBar::OnLButtonDown(UINT flags, CPoint point)
{
    // Only panes 1 and 2 (icon and text) open the log; a click on the host's pane 0 only reaches
    // the base class.
    for (int pane = 1; pane <= 2; ++pane) {
        CRect rect;
        SendMessage(SB_GETRECT, static_cast<WPARAM>(pane), reinterpret_cast<LPARAM>(static_cast<LPRECT>(&rect)));
        if (rect.PtInRect(point)) {
            CErrorManager::GetManager().ShowLog();
            break;
        }
    }
    CStatusBar::OnLButtonDown(flags, point);
}

void CQorErrorStatusBar::OnRButtonDown(UINT flags, CPoint point)
{
    // Any right click on the bar shows the description, whichever pane is under the pointer.
    CErrorManager::GetManager().ShowLongDescription(true);
    CStatusBar::OnRButtonDown(flags, point);
}

void CQorErrorStatusBar::OnLButtonDblClk(UINT flags, CPoint point) { CStatusBar::OnLButtonDblClk(flags, point); }
