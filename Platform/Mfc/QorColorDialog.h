// The standard colour dialog (ChooseColorA) on the toolkit's colour
// chooser. Tests may install an answer in place of the dialog.
#ifndef QOR_COLOR_DIALOG_H
#define QOR_COLOR_DIALOG_H

#include "QorWinWindows.h"

struct CHOOSECOLORA {
    DWORD lStructSize;
    HWND hwndOwner;
    HWND hInstance;
    COLORREF rgbResult;
    COLORREF* lpCustColors;
    DWORD Flags;
    LPARAM lCustData;
    void* lpfnHook;
    const char* lpTemplateName;
};
typedef CHOOSECOLORA* LPCHOOSECOLORA;

#define CC_RGBINIT 0x00000001u
#define CC_FULLOPEN 0x00000002u
#define CC_PREVENTFULLOPEN 0x00000004u
#define CC_SOLIDCOLOR 0x00000080u
#define CC_ANYCOLOR 0x00000100u

// TRUE with the colour in rgbResult; FALSE when cancelled or when no
// display exists.
BOOL ChooseColorA(CHOOSECOLORA* record);

// Answers every ChooseColorA without a dialog (null: the dialog again);
// returns the previous hook.
typedef BOOL (*QorChooseColorHook)(CHOOSECOLORA* record);
QorChooseColorHook QorSetChooseColorHook(QorChooseColorHook hook);

#endif
