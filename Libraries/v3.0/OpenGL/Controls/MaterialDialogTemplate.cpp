// Template 12001, "Material Chooser", in dialog units, registered with the
// controls library's resource module at load time.
#include "MaterialDialogTemplate.h"

namespace {

// The all-ones id is given to every static label in the table below.
const UINT kNoId = static_cast<UINT>(-1);
// The four colour pickers are plain push buttons in the template.
const DWORD kPicker = BS_PUSHBUTTON | WS_TABSTOP;
const DWORD kSlider = TBS_HORZ | TBS_NOTICKS | WS_TABSTOP;
const DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Each row gives the id, window class, text and style, then x, y, width and height in dialog
// units; a combo box's height includes its dropped-down list.
const SQorDialogItem g_ChooserItems[] = {
    {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 69, 124, 50, 14},
    {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 124, 124, 50, 14},
    {IDC_MATERIAL_PREVIEW, "BUTTON", "Material Preview", BS_PUSHBUTTON | WS_TABSTOP, 7, 7, 58, 48},
    {IDC_MATERIAL_DIFFUSE, "BUTTON", "", kPicker, 75, 11, 42, 13},
    {IDC_MATERIAL_AMBIENT, "BUTTON", "", kPicker, 129, 11, 42, 13},
    {IDC_MATERIAL_SPECULAR, "BUTTON", "", kPicker, 75, 38, 42, 13},
    {IDC_MATERIAL_EMISSIVE, "BUTTON", "", kPicker, 129, 38, 42, 13},
    {IDC_MATERIAL_SHINE, TRACKBAR_CLASSA, "", kSlider, 37, 69, 134, 10},
    {IDC_MATERIAL_OPACITY, TRACKBAR_CLASSA, "", kSlider, 37, 83, 134, 10},
    {IDC_MATERIAL_GROUP, "COMBOBOX", "", kList, 7, 98, 50, 156},
    {IDC_MATERIAL_LIGHTS, "COMBOBOX", "", kList, 65, 98, 50, 133},
    {IDC_MATERIAL_BACKGROUND, "COMBOBOX", "", kList, 123, 98, 50, 88},
    {kNoId, "STATIC", "Diffuse", SS_LEFT, 95, 24, 26, 8},
    {kNoId, "STATIC", "Ambient", SS_LEFT, 145, 24, 28, 8},
    {kNoId, "STATIC", "Specular", SS_LEFT, 89, 51, 30, 8},
    {kNoId, "STATIC", "Emissive", SS_LEFT, 143, 52, 30, 8},
    {kNoId, "STATIC", "Shine", SS_LEFT, 15, 68, 20, 8},
    {kNoId, "STATIC", "Opacity", SS_LEFT, 9, 83, 26, 8},
    {kNoId, "STATIC", "(click to browse)", SS_LEFT, 10, 55, 56, 8},
    {kNoId, "STATIC", "Group", SS_LEFT, 37, 112, 22, 8},
    {kNoId, "STATIC", "Lights", SS_LEFT, 95, 112, 22, 8},
    {kNoId, "STATIC", "Background", SS_LEFT, 133, 112, 40, 8},
};

// The fields are the id, caption, style, position 0,0, size 181 by 145 units, font name and point
// size, then the items with their count taken from the array, so adding a row needs no other
// change.
const SQorDialogTemplate g_ChooserTemplate = {IDD_MATERIAL_CHOOSER,
                                              "Material Chooser",
                                              DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                              0,
                                              0,
                                              181,
                                              145,
                                              "MS Sans Serif",
                                              8,
                                              g_ChooserItems,
                                              sizeof(g_ChooserItems) / sizeof(g_ChooserItems[0])};

const SQorDialogTemplate* const g_Dialogs[] = {&g_ChooserTemplate};

// The lambda runs once during this file's static initialisation, so registration happens at load
// time without an explicit call, and the handle it returns is kept for
// QorOpenGLControlsResourceModule.
const HINSTANCE g_hModule = [] {
    SQorResourceModule module;
    module.m_pszName = "QorOpenGLControls_v3.0";
    module.m_ppDialogs = g_Dialogs;
    module.m_nDialogs = sizeof(g_Dialogs) / sizeof(g_Dialogs[0]);
    return QorRegisterResources(module);
}();

} // namespace

// Returns the address of a static object, which stays valid for the whole run.
const SQorDialogTemplate* QorMaterialChooserTemplate() { return &g_ChooserTemplate; }
HINSTANCE QorOpenGLControlsResourceModule() { return g_hModule; }
