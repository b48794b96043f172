// The maps of permanent and temporary MFC objects by handle.
#include "QorMfcTemporaries.h"

#include "QorMfcDC.h"
#include "QorMfcGdiObjects.h"
#include "QorMfcImageList.h"
#include "QorMfcMenu.h"
#include "QorMfcWnd.h"

#include <cctype>
#include <map>
#include <string>

namespace {

// One map per handle kind. Permanent windows are only looked up and recorded here, never deleted;
// temporaries are objects made here on demand and deleted by QorMfcDeleteTemporaries; m_Makers
// gives the CWnd subclass to make for each lowercased window class name.
struct SMaps {
    std::map<HWND, CWnd*> m_Permanent;
    std::map<HWND, CWnd*> m_TemporaryWnds;
    std::map<HDC, CDC*> m_TemporaryDCs;
    std::map<HGDIOBJ, CGdiObject*> m_TemporaryObjects;
    std::map<HMENU, CMenu*> m_TemporaryMenus;
    std::map<HIMAGELIST, CImageList*> m_TemporaryImageLists;
    std::map<std::string, QorWndMaker> m_Makers;
};

SMaps& Maps()
{
    // Allocated once and never freed, so lookups keep working while static objects are being
    // destroyed.
    static auto* maps = new SMaps();
    return *maps;
}

// Registration and lookup both pass class names through this, so they compare case-insensitively;
// a null name becomes empty.
std::string Lower(const char* text)
{
    std::string out(text ? text : "");
    for (char& ch : out)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

} // namespace

void QorRegisterTemporaryWndClass(const char* windowClass, QorWndMaker maker)
{
    Maps().m_Makers[Lower(windowClass)] = maker;
}

CWnd* QorPermanentWnd(HWND window)
{
    auto found = Maps().m_Permanent.find(window);
    return found == Maps().m_Permanent.end() ? nullptr : found->second;
}

// A null object removes the entry, which is how Detach lets go of a window.
void QorSetPermanentWnd(HWND window, CWnd* object)
{
    if (object)
        Maps().m_Permanent[window] = object;
    else
        Maps().m_Permanent.erase(window);
}

// Answers in order: a null or dead handle gives null, a permanent object wins, then an existing
// temporary, else a new temporary is made and kept until the next QorMfcDeleteTemporaries or until
// an object attaches to the handle.
CWnd* QorTemporaryWnd(HWND window)
{
    if (!window || !IsWindow(window))
        return nullptr;
    if (CWnd* permanent = QorPermanentWnd(window))
        return permanent;
    SMaps& maps = Maps();
    auto found = maps.m_TemporaryWnds.find(window);
    if (found != maps.m_TemporaryWnds.end())
        return found->second;
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    auto maker = maps.m_Makers.find(Lower(name));
    // An unregistered class gets a plain CWnd; a window of the status bar class, for example, gets
    // a CStatusBarCtrl because that class registers its maker.
    CWnd* made = maker != maps.m_Makers.end() ? maker->second() : new CWnd();
    made->m_hWnd = window;
    maps.m_TemporaryWnds[window] = made;
    return made;
}

void QorForgetTemporaryWnd(HWND window)
{
    SMaps& maps = Maps();
    auto found = maps.m_TemporaryWnds.find(window);
    if (found == maps.m_TemporaryWnds.end())
        return;
    // The handle is cleared before delete so the destructor finds no window to act on; the window
    // itself is left as it is.
    found->second->m_hWnd = nullptr;
    delete found->second;
    maps.m_TemporaryWnds.erase(found);
}

CDC* QorTemporaryDC(HDC dc)
{
    if (!dc)
        return nullptr;
    SMaps& maps = Maps();
    auto found = maps.m_TemporaryDCs.find(dc);
    if (found != maps.m_TemporaryDCs.end())
        return found->second;
    CDC* made = new CDC();
    // Both the output and the attribute handle are set to the one DC, and QorMfcDeleteTemporaries
    // clears both before deleting.
    made->m_hDC = made->m_hAttribDC = dc;
    maps.m_TemporaryDCs[dc] = made;
    return made;
}

CGdiObject* QorTemporaryGdiObject(HGDIOBJ object)
{
    if (!object)
        return nullptr;
    SMaps& maps = Maps();
    auto found = maps.m_TemporaryObjects.find(object);
    if (found != maps.m_TemporaryObjects.end())
        return found->second;
    CGdiObject* made = nullptr;
    // The object type picks the wrapper class, so a font handle yields a CFont; kinds not listed
    // get a plain CGdiObject.
    switch (GetObjectType(object)) {
    case OBJ_PEN: made = new CPen(); break;
    case OBJ_BRUSH: made = new CBrush(); break;
    case OBJ_FONT: made = new CFont(); break;
    case OBJ_BITMAP: made = new CBitmap(); break;
    case OBJ_REGION: made = new CRgn(); break;
    default: made = new CGdiObject(); break;
    }
    made->m_hObject = object;
    maps.m_TemporaryObjects[object] = made;
    return made;
}

CMenu* QorTemporaryMenu(HMENU menu)
{
    // IsMenu, like QorIsImageList below, rejects stale handles, so no temporary is built around a
    // destroyed menu.
    if (!menu || !IsMenu(menu))
        return nullptr;
    SMaps& maps = Maps();
    auto found = maps.m_TemporaryMenus.find(menu);
    if (found != maps.m_TemporaryMenus.end())
        return found->second;
    CMenu* made = new CMenu();
    made->m_hMenu = menu;
    maps.m_TemporaryMenus[menu] = made;
    return made;
}

CImageList* QorTemporaryImageList(HIMAGELIST list)
{
    if (!list || !QorIsImageList(list))
        return nullptr;
    SMaps& maps = Maps();
    auto found = maps.m_TemporaryImageLists.find(list);
    if (found != maps.m_TemporaryImageLists.end())
        return found->second;
    auto* made = new CImageList();
    made->m_hImageList = list;
    maps.m_TemporaryImageLists[list] = made;
    return made;
}

// Deletes every temporary of each kind and empties the maps, clearing each object's handle first
// so no destructor sees it. Pointers handed out earlier dangle afterwards; permanent objects are
// untouched.
void QorMfcDeleteTemporaries()
{
    SMaps& maps = Maps();
    for (auto& entry : maps.m_TemporaryImageLists) {
        entry.second->m_hImageList = nullptr;
        delete entry.second;
    }
    maps.m_TemporaryImageLists.clear();
    for (auto& entry : maps.m_TemporaryWnds) {
        entry.second->m_hWnd = nullptr;
        delete entry.second;
    }
    maps.m_TemporaryWnds.clear();
    for (auto& entry : maps.m_TemporaryDCs) {
        entry.second->m_hDC = entry.second->m_hAttribDC = nullptr;
        delete entry.second;
    }
    maps.m_TemporaryDCs.clear();
    for (auto& entry : maps.m_TemporaryObjects) {
        entry.second->m_hObject = nullptr;
        delete entry.second;
    }
    maps.m_TemporaryObjects.clear();
    for (auto& entry : maps.m_TemporaryMenus) {
        entry.second->m_hMenu = nullptr;
        delete entry.second;
    }
    maps.m_TemporaryMenus.clear();
}
