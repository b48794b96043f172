// What every resizable dialog shares apart from its window: the size grip
// drawn in the client area's bottom-right corner, and the profile section
// that keeps a dialog's last size (its template id in hex, entries "CX"
// and "CY").
#ifndef QOR_SIZE_GRIP_H
#define QOR_SIZE_GRIP_H

#include "QorGdi.h"

#include <string>

const int kQorSizeGripSize = 13; // pixels a side

// Three pairs of diagonal lines, highlight above shadow, in the corner square.
void QorDrawSizeGrip(HDC dc, const RECT& client);
// Whether a client point lies on the grip (for the sizing cursor and drag).
bool QorOnSizeGrip(const RECT& client, POINT point);
std::string QorDialogSizeSection(unsigned templateId);

#endif
