// The font dialog seam: a window layer installs the real chooser and the
// redraw of the dialog's owner; until then the dialog reports a cancel.
#include "QorWgl.h"

namespace {
QorChooseFontFunction g_pChooser = nullptr;
QorRedrawOwnerFunction g_pRedraw = nullptr;
}

BOOL ChooseFontA(CHOOSEFONTA* record)
{
    if (!record || !record->lpLogFont)
        return FALSE;
    return g_pChooser ? g_pChooser(record) : FALSE;
}

QorChooseFontFunction QorSetFontChooser(QorChooseFontFunction chooser)
{
    QorChooseFontFunction previous = g_pChooser;
    g_pChooser = chooser;
    return previous;
}

void QorRedrawFontOwner(HWND owner)
{
    if (g_pRedraw && owner)
        g_pRedraw(owner);
}

QorRedrawOwnerFunction QorSetFontOwnerRedraw(QorRedrawOwnerFunction redraw)
{
    QorRedrawOwnerFunction previous = g_pRedraw;
    g_pRedraw = redraw;
    return previous;
}
