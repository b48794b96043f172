// The launcher's document.
#include "FrondelDemoDoc.h"

IMPLEMENT_DYNCREATE(CFrondelDemoDoc, CDocument)
