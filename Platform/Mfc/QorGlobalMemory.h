// Global memory blocks (GlobalAlloc and its family): movable blocks are
// handles locked into pointers; the clipboard and the OLE data objects pass
// them on.
#ifndef QOR_GLOBAL_MEMORY_H
#define QOR_GLOBAL_MEMORY_H

#include "QorWin32.h"
#include "QorWin32Gui.h"
#include "QorResources.h"

#include <cstddef>

#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GMEM_DDESHARE 0x2000u
#define GMEM_SHARE GMEM_DDESHARE
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Null when the size cannot be had.
HGLOBAL GlobalAlloc(UINT flags, size_t bytes);
// Keeps the contents up to the smaller size; null (block unchanged) on failure.
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t bytes, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
// Null on success, the block when it was not one.
HGLOBAL GlobalFree(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);

#endif
