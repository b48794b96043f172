// ChooseColorA on wxColourDialog, modal on the owner's top-level window and
// centred on it.
#include "QorColorDialog.h"

#include "QorDesktopFrame.h"
#include "QorToolkit.h"
#include "QorWindowLayer.h"

#include <wx/colordlg.h>

#include <gtk/gtk.h>

namespace {

QorChooseColorHook g_pHook = nullptr;

// Once made, before it is shown: centred on the owner, and with the keys
// (the palette that opened it had them, and under mutter they went back to
// the owner as it closed).
void PlaceOnOwner(GtkWidget* dialog, gpointer owner)
{
    HWND window = static_cast<HWND>(owner);
    RECT rect{0, 0, 0, 0};
    if (IsWindow(window) && GetWindowRect(window, &rect))
        QorCentreBox(GTK_WINDOW(dialog), rect, QorScreenArea(window));
    QorBoxTakesTheKeys(GTK_WINDOW(dialog));
}

} // namespace

QorChooseColorHook QorSetChooseColorHook(QorChooseColorHook hook)
{
    QorChooseColorHook previous = g_pHook;
    g_pHook = hook;
    return previous;
}

BOOL ChooseColorA(CHOOSECOLORA* record)
{
    if (!record)
        return FALSE;
    if (g_pHook)
        return g_pHook(record);
    if (!QorStartToolkit())
        return FALSE;
    wxColourData data;
    data.SetChooseFull((record->Flags & CC_FULLOPEN) != 0);
    if (record->Flags & CC_RGBINIT)
        data.SetColour(wxColour(GetRValue(record->rgbResult), GetGValue(record->rgbResult),
                                GetBValue(record->rgbResult)));
    if (record->lpCustColors)
        for (int i = 0; i < 16; ++i)
            data.SetCustomColour(i, wxColour(GetRValue(record->lpCustColors[i]), GetGValue(record->lpCustColors[i]),
                                             GetBValue(record->lpCustColors[i])));
    wxWindow* owner = record->hwndOwner ? QorClientOf(record->hwndOwner) : nullptr;
    wxColourDialog dialog(owner ? wxGetTopLevelParent(owner) : nullptr, &data);
    // Centred on the owner's top-level window, as the layer's message boxes
    // are: a window manager places a dialog where it likes.
    const HWND top = QorTopLevelWindow(record->hwndOwner);
    GtkWidget* box = dialog.GetHandle();
    if (top && box && GTK_IS_WINDOW(box))
        // Placed once made, before it is mapped: its size follows the
        // settings the dialog takes as it is shown, and a place asked for
        // after the mapping comes too late for the manager.
        g_signal_connect(box, "realize", G_CALLBACK(PlaceOnOwner), top);
    const bool chosen = dialog.ShowModal() == wxID_OK;
    // The owner takes the keys back, as after any modal dialog (without a
    // window manager nobody hands them on).
    if (top && IsWindowVisible(top) && IsWindowEnabled(top))
        SetActiveWindow(top);
    if (!chosen)
        return FALSE;
    const wxColour colour = dialog.GetColourData().GetColour();
    record->rgbResult = RGB(colour.Red(), colour.Green(), colour.Blue());
    if (record->lpCustColors)
        for (int i = 0; i < 16; ++i) {
            wxColour custom = dialog.GetColourData().GetCustomColour(i);
            if (custom.IsOk())
                record->lpCustColors[i] = RGB(custom.Red(), custom.Green(), custom.Blue());
        }
    return TRUE;
}
