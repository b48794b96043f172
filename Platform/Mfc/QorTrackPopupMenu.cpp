// Tracking popup menus: the menu is shown as a toolkit menu at the point,
// owned by the window (the toolkit's menu loop keeps timers and painting
// going), and the choice comes back as the command or as WM_COMMAND.
#include "QorMenuTable.h"

#include "QorToolkit.h"
#include "QorWindowLayer.h"

#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

QorMenuChooser g_pChooser = nullptr;
const int g_nFirstToolkitId = 20000;

wxBitmap ToolkitBitmap(HBITMAP bitmap)
{
    BITMAP description{};
    if (!bitmap || GetObjectA(bitmap, sizeof(description), &description) == 0 || description.bmWidth <= 0)
        return wxNullBitmap;
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    wxImage image(description.bmWidth, description.bmHeight);
    for (int y = 0; y < description.bmHeight; ++y)
        for (int x = 0; x < description.bmWidth; ++x) {
            COLORREF color = GetPixel(dc, x, y);
            image.SetRGB(x, y, GetRValue(color), GetGValue(color), GetBValue(color));
        }
    SelectObject(dc, old);
    DeleteDC(dc);
    return wxBitmap(image);
}

// The toolkit menu of a menu; toolkit ids map back to commands.
wxMenu* BuildMenu(HMENU handle, std::map<int, UINT>& commands)
{
    SQorMenu* menu = CQorMenuTable::Instance().Find(handle);
    if (!menu)
        return nullptr;
    auto* made = new wxMenu();
    for (const SQorMenuItem& item : menu->m_Items) {
        if (item.m_nFlags & MF_SEPARATOR) {
            made->AppendSeparator();
            continue;
        }
        wxString text = wxString::FromUTF8(item.m_sText.c_str());
        if (item.m_nFlags & MF_POPUP) {
            wxMenu* submenu = BuildMenu(item.m_hSubMenu, commands);
            if (submenu)
                made->AppendSubMenu(submenu, text);
            continue;
        }
        int id = g_nFirstToolkitId + static_cast<int>(commands.size());
        commands[id] = item.m_nId;
        bool checked = (item.m_nFlags & MF_CHECKED) != 0;
        wxItemKind kind = wxITEM_NORMAL;
        if (checked)
            kind = (item.m_nFlags & MFT_RADIOCHECK) ? wxITEM_RADIO : wxITEM_CHECK;
        if (text.empty())
            text = " ";
        wxMenuItem* entry = new wxMenuItem(made, id, text, wxEmptyString, kind);
        if (item.m_hChecked || item.m_hUnchecked) {
            wxBitmap on = ToolkitBitmap(item.m_hChecked), off = ToolkitBitmap(item.m_hUnchecked);
            if (on.IsOk() || off.IsOk())
                entry->SetBitmap(checked ? (on.IsOk() ? on : off) : (off.IsOk() ? off : on));
        }
        made->Append(entry);
        if (checked)
            entry->Check(true);
        if (item.m_nFlags & (MF_GRAYED | MF_DISABLED))
            entry->Enable(false);
    }
    return made;
}

// Remembers where the items would lie, for GetMenuItemRect.
void RecordLayout(HMENU handle, int x, int y)
{
    SQorMenu* menu = CQorMenuTable::Instance().Find(handle);
    if (!menu)
        return;
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int widest = 100;
    for (const SQorMenuItem& item : menu->m_Items) {
        SIZE extent{0, 0};
        GetTextExtentPoint32A(dc, item.m_sText.c_str(), static_cast<int>(item.m_sText.size()), &extent);
        widest = std::max(widest, static_cast<int>(extent.cx) + 40);
    }
    SelectObject(dc, old);
    menu->m_LastShown = RECT{x, y, x + widest, y + 18 * static_cast<int>(menu->m_Items.size())};
}

// A window opens its menu on a press, and the toolkit lets a quick click
// open a menu only when the menu opens inside the press's own handling.
// Ours opens later, from the message queue, and the toolkit hands the menu
// the release of that press (made before the menu opened, or after, the
// button still held), which would close it at once. A release whose press
// the menu did not see, where the pointer was as the menu opened, ends the
// click that opened it: the menu stays open. A release after a drag (onto
// an item) goes on as usual.
struct SOpeningClick {
    guint m_nSeen = 0; // the buttons whose press or opening release the menu saw (GDK masks)
    wxPoint m_Where;   // the pointer as the menu opened, on the screen
};

guint ButtonMask(guint button)
{
    return button >= 1 && button <= 5 ? static_cast<guint>(GDK_BUTTON1_MASK) << (button - 1) : 0u;
}

gboolean OnMenuPress(GtkWidget*, GdkEventButton* event, gpointer data)
{
    static_cast<SOpeningClick*>(data)->m_nSeen |= ButtonMask(event->button);
    return FALSE;
}

gboolean OnMenuRelease(GtkWidget*, GdkEventButton* event, gpointer data)
{
    auto* click = static_cast<SOpeningClick*>(data);
    const guint mask = ButtonMask(event->button);
    if (click->m_nSeen & mask)
        return FALSE;
    click->m_nSeen |= mask;
    const bool still = std::abs(event->x_root - click->m_Where.x) <= 2 && std::abs(event->y_root - click->m_Where.y) <= 2;
    return still ? TRUE : FALSE;
}

} // namespace

QorMenuChooser QorSetMenuChooser(QorMenuChooser chooser)
{
    QorMenuChooser previous = g_pChooser;
    g_pChooser = chooser;
    return previous;
}

BOOL GetMenuItemRect(HWND, HMENU handle, UINT position, RECT* rect)
{
    SQorMenu* menu = CQorMenuTable::Instance().Find(handle);
    if (!menu || !rect || position >= menu->m_Items.size())
        return FALSE;
    const RECT& shown = menu->m_LastShown;
    int top = shown.top + 18 * static_cast<int>(position);
    *rect = RECT{shown.left, top, shown.right, top + 18};
    return TRUE;
}

BOOL TrackPopupMenuEx(HMENU handle, UINT flags, int x, int y, HWND window, const TPMPARAMS*)
{
    if (!IsMenu(handle))
        return FALSE;
    RecordLayout(handle, x, y);
    UINT chosen = 0;
    if (!(flags & TPM_NONOTIFY) && window) {
        QorSendMessage(window, WM_ENTERMENULOOP, TRUE, 0);
        QorSendMessage(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), 0);
    }
    if (g_pChooser) {
        chosen = g_pChooser(handle, x, y);
    } else {
        if (!QorStartToolkit())
            return FALSE;
        std::map<int, UINT> commands;
        wxMenu* menu = BuildMenu(handle, commands);
        if (!menu)
            return FALSE;
        SQorWindow* owner = QorWindow(window);
        wxWindow* host = owner && owner->m_pClient ? owner->m_pClient : nullptr;
        static wxFrame* s_Host = nullptr;
        if (!host) {
            // A menu without an owner still needs a toolkit window to open from.
            if (!s_Host)
                s_Host = new wxFrame(nullptr, wxID_ANY, "menu", wxPoint(0, 0), wxSize(1, 1), wxFRAME_NO_TASKBAR | wxBORDER_NONE);
            host = s_Host;
        }
        wxPoint at = host->ScreenToClient(wxPoint(x, y));
        SOpeningClick click;
        click.m_Where = wxGetMousePosition();
        if (menu->m_menu) {
            g_signal_connect(menu->m_menu, "button-press-event", G_CALLBACK(OnMenuPress), &click);
            g_signal_connect(menu->m_menu, "button-release-event", G_CALLBACK(OnMenuRelease), &click);
        }
        int picked = host->GetPopupMenuSelectionFromUser(*menu, at);
        if (menu->m_menu)
            g_signal_handlers_disconnect_by_data(menu->m_menu, &click);
        delete menu;
        auto found = commands.find(picked);
        chosen = found != commands.end() ? found->second : 0;
    }
    if (!(flags & TPM_NONOTIFY) && window && IsWindow(window))
        QorSendMessage(window, WM_EXITMENULOOP, TRUE, 0);
    if (flags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && window && !(flags & TPM_NONOTIFY))
        QorPostMessage(window, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(chosen), 0), 0);
    return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND window, const RECT*)
{
    return TrackPopupMenuEx(menu, flags, x, y, window, nullptr);
}

BOOL EndMenu()
{
    return TRUE;
}
