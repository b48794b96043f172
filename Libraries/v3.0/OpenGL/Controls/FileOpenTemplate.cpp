// The child template "FILEOPEN_TEMPLATE" of the file dialog with preview, in
// dialog units, registered with the controls library's resource module.
#include "PreviewFileDialog.h"

namespace {

// The group box anchors the preview, stc32 marks where the stock dialog's own controls go, and the
// read-only edit shows preview text. The fields appear to be x, y, width and height: the edit ends
// at 5+181=186 and 10+42=52, inside the 196 x 54 template.
const SQorDialogItem g_FileOpenItems[] = {
    {IDC_PREVIEW_ANCHOR, "BUTTON", "", BS_GROUPBOX, 19, 0, 173, 9},
    {stc32, "STATIC", "", SS_LEFT, 0, 0, 12, 8},
    {IDC_PREVIEW_INFO, "EDIT", "", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_BORDER | WS_VSCROLL, 5, 10, 181,
     42},
};

// DS_CONTROL with WS_CHILD makes this a child template embedded in the stock dialog. The item
// count comes from the array, so adding an item keeps it right.
const SQorDialogTemplate g_FileOpenTemplate = {0,
                                               "",
                                               DS_CONTROL | DS_3DLOOK | WS_CHILD | WS_CLIPSIBLINGS,
                                               0,
                                               0,
                                               196,
                                               54,
                                               "MS Sans Serif",
                                               8,
                                               g_FileOpenItems,
                                               sizeof(g_FileOpenItems) / sizeof(g_FileOpenItems[0]),
                                               0,
                                               "FILEOPEN_TEMPLATE"};

const SQorDialogTemplate* const g_Dialogs[] = {&g_FileOpenTemplate};

// This runs during static initialization of this file, before any code calls QorFileOpenTemplate.
const HINSTANCE g_hModule = [] {
    SQorResourceModule module;
    module.m_pszName = "QorOpenGLControls_v3.0";
    module.m_ppDialogs = g_Dialogs;
    // This must equal the length of g_Dialogs, which holds one template.
    module.m_nDialogs = 1;
    return QorRegisterResources(module);
}();

} // namespace

// The template is static, so the pointer stays valid for the life of the program.
const SQorDialogTemplate* QorFileOpenTemplate() { return &g_FileOpenTemplate; }
