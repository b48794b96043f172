// The file chooser control on the toolkit's file control.
#include "QorFileChooser.h"

#include "QorWindowClasses.h"
#include "QorWindowLayer.h"

#include <wx/filectrl.h>

#include <gtk/gtk.h>

#include <map>

namespace {

SQorChooserSetup& NextSetup()
{
    static SQorChooserSetup setup;
    return setup;
}

struct SChooser : CQorControlState {
    HWND m_hNotify = nullptr;
};

void WatchChooserKeys(GtkWidget* widget, HWND chooser);
void FocusFileList(GtkWidget* chooser);

// The toolkit focuses a chooser at its first part, the places list, where
// Up and Down walk the places: the window layer's focus goes to the file
// list instead, where they walk the files and Enter takes the one selected.
class CChooserCtrl : public wxFileCtrl {
public:
    using wxFileCtrl::wxFileCtrl;
    void SetFocus() override
    {
        // Unshown, the chooser has no file list yet; the first key finds one
        // (ChooserKeys).
        if (gtk_widget_get_mapped(GetHandle()))
            FocusFileList(GetHandle());
        else
            wxFileCtrl::SetFocus();
    }
};

wxFileCtrl* Control(HWND chooser)
{
    return QorNative<wxFileCtrl>(chooser);
}

void Notify(HWND chooser, UINT message)
{
    SQorWindow* window = QorWindow(chooser);
    if (!window || !window->m_pState)
        return;
    HWND target = static_cast<SChooser&>(*window->m_pState).m_hNotify;
    if (target)
        QorSendMessage(target, message, reinterpret_cast<WPARAM>(chooser), 0);
}

wxWindow* MakeChooser(SQorWindow& window, wxWindow* parent)
{
    const SQorChooserSetup& setup = NextSetup();
    long style = (setup.m_bSave ? wxFC_SAVE : wxFC_OPEN) | (setup.m_bMultiple && !setup.m_bSave ? wxFC_MULTIPLE : 0) |
                 (setup.m_bShowHidden ? 0 : wxFC_NOSHOWHIDDEN);
    wxString wildcard = setup.m_sWildcard.empty() ? wxString("All files|*") : wxString::FromUTF8(setup.m_sWildcard.c_str());
    auto* control = new CChooserCtrl(parent, wxID_ANY, wxString::FromUTF8(setup.m_sDirectory.c_str()),
                                     wxString::FromUTF8(setup.m_sFileName.c_str()), wildcard, style);
    control->SetFilterIndex(setup.m_nFilter);
    auto state = std::make_unique<SChooser>();
    state->m_hNotify = setup.m_hNotify;
    window.m_pState = std::move(state);
    HWND handle = window.m_hWnd;
    control->Bind(wxEVT_FILECTRL_SELECTIONCHANGED, [handle](wxFileCtrlEvent&) { Notify(handle, QOR_CHOOSER_SELCHANGE); });
    control->Bind(wxEVT_FILECTRL_FOLDERCHANGED, [handle](wxFileCtrlEvent&) { Notify(handle, QOR_CHOOSER_FOLDERCHANGE); });
    control->Bind(wxEVT_FILECTRL_FILEACTIVATED, [handle](wxFileCtrlEvent&) { Notify(handle, QOR_CHOOSER_ACTIVATED); });
    control->Bind(wxEVT_FILECTRL_FILTERCHANGED, [handle](wxFileCtrlEvent&) { Notify(handle, QOR_CHOOSER_TYPECHANGE); });
    WatchChooserKeys(control->GetHandle(), handle);
    return control;
}

// Enter and Escape typed into the chooser's own entries (its location bar
// is no window of ours, and the entries take the keys before any handler of
// the window sees them) press the dialog's Open or Cancel button. A key
// snooper of the toolkit sees them first.
std::map<GtkWidget*, HWND>& Choosers()
{
    static auto* choosers = new std::map<GtkWidget*, HWND>();
    return *choosers;
}

// The chooser's file list: its first shown tree view.
GtkWidget* FileList(GtkWidget* widget)
{
    if (GTK_IS_TREE_VIEW(widget))
        return gtk_widget_get_mapped(widget) ? widget : nullptr;
    if (!GTK_IS_CONTAINER(widget))
        return nullptr;
    GtkWidget* found = nullptr;
    // forall: the chooser's parts are internal children.
    gtk_container_forall(
        GTK_CONTAINER(widget),
        +[](GtkWidget* child, gpointer data) {
            auto* list = static_cast<GtkWidget**>(data);
            if (!*list)
                *list = FileList(child);
        },
        &found);
    return found;
}

void FocusFileList(GtkWidget* chooser)
{
    if (GtkWidget* list = FileList(chooser))
        gtk_widget_grab_focus(list);
    else
        gtk_widget_child_focus(chooser, GTK_DIR_TAB_FORWARD);
}

// A window holding a chooser can be left with no focused widget (the one
// that had it was rebuilt as the folder loaded); its keys then reached
// nothing. The chooser's file list takes the focus back, as on opening.
GtkWidget* FocusIntoChooser(GtkWidget* top)
{
    for (const auto& chooser : Choosers()) {
        if (gtk_widget_get_toplevel(chooser.first) != top || !gtk_widget_get_mapped(chooser.first))
            continue;
        FocusFileList(chooser.first);
        return gtk_window_get_focus(GTK_WINDOW(top));
    }
    return nullptr;
}

G_GNUC_BEGIN_IGNORE_DEPRECATIONS
gint ChooserKeys(GtkWidget* widget, GdkEventKey* event, gpointer)
{
    if (event->type != GDK_KEY_PRESS || Choosers().empty())
        return FALSE;
    GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    if (!top || !GTK_IS_WINDOW(top))
        return FALSE;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top));
    if (!focus)
        focus = FocusIntoChooser(top);
    bool enter = event->keyval == GDK_KEY_Return || event->keyval == GDK_KEY_KP_Enter;
    bool escape = event->keyval == GDK_KEY_Escape;
    if (!focus || (!enter && !escape))
        return FALSE;
    for (const auto& chooser : Choosers()) {
        if (focus != chooser.first && !gtk_widget_is_ancestor(focus, chooser.first))
            continue;
        SQorWindow* window = QorWindow(chooser.second);
        HWND target = window && window->m_pState ? static_cast<SChooser&>(*window->m_pState).m_hNotify : nullptr;
        if (!target)
            return FALSE;
        PostMessageA(target, WM_COMMAND, MAKEWPARAM(enter ? IDOK : IDCANCEL, BN_CLICKED), 0);
        return TRUE;
    }
    return FALSE;
}

void WatchChooserKeys(GtkWidget* widget, HWND chooser)
{
    static bool s_bInstalled = false;
    if (!s_bInstalled) {
        gtk_key_snooper_install(ChooserKeys, nullptr);
        s_bInstalled = true;
    }
    Choosers()[widget] = chooser;
    g_signal_connect(widget, "destroy", G_CALLBACK(+[](GtkWidget* gone, gpointer) { Choosers().erase(gone); }), nullptr);
}
G_GNUC_END_IGNORE_DEPRECATIONS

LRESULT ChooserProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Enter presses the dialog's Open or Save button, which takes what the
    // chooser has selected or what was typed into it.
    if (message == WM_GETDLGCODE)
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    return DefWindowProcA(handle, message, wParam, lParam);
}

} // namespace

void QorSetNextChooser(const SQorChooserSetup& setup)
{
    NextSetup() = setup;
}

std::vector<std::string> QorChooserPaths(HWND chooser)
{
    std::vector<std::string> paths;
    wxFileCtrl* control = Control(chooser);
    if (!control)
        return paths;
    if (control->HasMultipleFileSelection()) {
        wxArrayString all;
        control->GetPaths(all);
        for (const wxString& path : all)
            paths.push_back(path.utf8_string());
    } else {
        wxString path = control->GetPath();
        if (!path.empty())
            paths.push_back(path.utf8_string());
    }
    return paths;
}

std::string QorChooserFolder(HWND chooser)
{
    wxFileCtrl* control = Control(chooser);
    return control ? control->GetDirectory().utf8_string() : std::string();
}

std::string QorChooserName(HWND chooser)
{
    wxFileCtrl* control = Control(chooser);
    return control ? control->GetFilename().utf8_string() : std::string();
}

int QorChooserFilter(HWND chooser)
{
    wxFileCtrl* control = Control(chooser);
    return control ? control->GetFilterIndex() : 0;
}

void QorChooserSetFolder(HWND chooser, const std::string& folder)
{
    if (wxFileCtrl* control = Control(chooser))
        control->SetDirectory(wxString::FromUTF8(folder.c_str()));
}

void QorChooserSetPath(HWND chooser, const std::string& path)
{
    if (wxFileCtrl* control = Control(chooser))
        control->SetPath(wxString::FromUTF8(path.c_str()));
}

void QorRegisterFileChooserClass()
{
    QorAddBuiltInClass(QOR_FILE_CHOOSER_CLASS, ChooserProc, 0, GetSysColorBrush(COLOR_3DFACE), MakeChooser);
}
