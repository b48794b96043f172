// ChooseColorA on wxColourDialog, modal on the owner's top-level window.
#include "QorColorDialog.h"

#include "QorToolkit.h"
#include "QorWindowLayer.h"

#include <wx/colordlg.h>

namespace {
QorChooseColorHook g_pHook = nullptr;
}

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
    if (dialog.ShowModal() != wxID_OK)
        return FALSE;
    const wxColour chosen = dialog.GetColourData().GetColour();
    record->rgbResult = RGB(chosen.Red(), chosen.Green(), chosen.Blue());
    if (record->lpCustColors)
        for (int i = 0; i < 16; ++i) {
            wxColour custom = dialog.GetColourData().GetCustomColour(i);
            if (custom.IsOk())
                record->lpCustColors[i] = RGB(custom.Red(), custom.Green(), custom.Blue());
        }
    return TRUE;
}
