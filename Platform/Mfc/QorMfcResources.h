// Resources of the programs and libraries as C++ tables: dialog templates
// (positions in dialog units), string tables, bitmaps and icons as pixels.
// Each library registers its own module at load time (no display needed);
// lookups run through the resource chain: the current resource module first,
// then every module in the order they were registered.
#ifndef QOR_MFC_RESOURCES_H
#define QOR_MFC_RESOURCES_H

#include "QorGdi.h"

#include <cstddef>
#include <cstdint>

#include "QorResources.h"

#define MAKEINTRESOURCE MAKEINTRESOURCEA

// One control of a dialog template: as a resource script writes it, with the
// position and size in dialog units. WS_CHILD and WS_VISIBLE are added to the
// style; a control the template hides says m_bHidden. The text of a picture
// (SS_BITMAP, SS_ICON) names its resource as "#id". A combo box's height is
// that of its open list.
struct SQorDialogItem {
    UINT m_nId;
    const char* m_pszClass; // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", "SysListView32", ...
    const char* m_pszText;
    DWORD m_dwStyle;
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
    DWORD m_dwExStyle = 0;
    bool m_bHidden = false;
};

// A dialog: caption, style, size of its client area in dialog units, font,
// and its items in tab order.
struct SQorDialogTemplate {
    UINT m_nId;
    const char* m_pszCaption;
    DWORD m_dwStyle;
    int m_nX;
    int m_nY;
    int m_nWidth;
    int m_nHeight;
    const char* m_pszFont;
    int m_nPointSize;
    const SQorDialogItem* m_pItems;
    size_t m_nItems;
    DWORD m_dwExStyle = 0;
    // Templates named by a string (CDialog("NAME"), lpTemplateName) give it here.
    const char* m_pszName = nullptr;
};

struct SQorStringResource {
    UINT m_nId;
    const char* m_pszText;
};

// A bitmap or icon as 32-bit pixels, rows top first: 0x00RRGGBB for bitmaps,
// 0xAARRGGBB for icons and cursors (alpha below 128 is transparent).
struct SQorPictureResource {
    UINT m_nId;
    int m_nWidth;
    int m_nHeight;
    const uint32_t* m_pPixels;
    int m_nHotX = 0; // cursors only
    int m_nHotY = 0;
};

// A module of resources. The tables must live as long as the process (the
// registry keeps pointers, not copies).
struct SQorResourceModule {
    const char* m_pszName;
    const SQorDialogTemplate* const* m_ppDialogs = nullptr;
    size_t m_nDialogs = 0;
    const SQorStringResource* m_pStrings = nullptr;
    size_t m_nStrings = 0;
    const SQorPictureResource* m_pBitmaps = nullptr;
    size_t m_nBitmaps = 0;
    const SQorPictureResource* m_pIcons = nullptr;
    size_t m_nIcons = 0;
    const SQorPictureResource* m_pCursors = nullptr;
    size_t m_nCursors = 0;
};

// Registers a module and returns its instance handle; a second registration
// under the same name adds its tables to that module.
HINSTANCE QorRegisterResources(const SQorResourceModule& module);
// The module of a name, null when none was registered.
HINSTANCE QorFindResourceModule(const char* name);
// The program's own module (registered empty on first use under "").
HINSTANCE QorProgramModule();

// The current resource module, searched first; null means none.
HINSTANCE QorGetResourceHandle();
void QorSetResourceHandle(HINSTANCE module);

// Lookups through the chain, or in one module when module is not null.
// Each gives the module that held the resource in *found when asked.
const SQorDialogTemplate* QorFindDialogTemplate(HINSTANCE module, UINT id, HINSTANCE* found = nullptr);
// A template by the name a program gives: an integer resource, "#id", or
// the template's own name (case does not matter).
const SQorDialogTemplate* QorFindDialogTemplateByName(HINSTANCE module, const char* name, HINSTANCE* found = nullptr);
const char* QorFindString(HINSTANCE module, UINT id, HINSTANCE* found = nullptr);
const SQorPictureResource* QorFindBitmap(HINSTANCE module, UINT id, HINSTANCE* found = nullptr);
const SQorPictureResource* QorFindIcon(HINSTANCE module, UINT id, HINSTANCE* found = nullptr);
const SQorPictureResource* QorFindCursor(HINSTANCE module, UINT id, HINSTANCE* found = nullptr);

// Win32 shapes of the lookups. Names must be numbers (MAKEINTRESOURCEA or
// "#id"); the instance null searches the chain.
int LoadStringA(HINSTANCE instance, UINT id, char* buffer, int count);
HBITMAP LoadBitmapA(HINSTANCE instance, const char* name);
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define LR_DEFAULTCOLOR 0x0000u
#define LR_LOADFROMFILE 0x0010u
#define LR_LOADTRANSPARENT 0x0020u
#define LR_DEFAULTSIZE 0x0040u
#define LR_SHARED 0x8000u
#define LR_CREATEDIBSECTION 0x2000u
HANDLE LoadImageA(HINSTANCE instance, const char* name, UINT type, int width, int height, UINT flags);

// The module handle of the program (null name) or of a registered module.
HMODULE GetModuleHandleA(const char* name);

#endif
