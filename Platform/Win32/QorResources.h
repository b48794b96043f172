// Program resources in Windows shape: FindResourceA, SizeofResource,
// LoadResource and LockResource over blobs that the program registers with a
// provider (the demonstration's embedded images). Read-only; nothing is freed.
#ifndef QOR_RESOURCES_H
#define QOR_RESOURCES_H

#include "QorWin32.h"

#include <cstddef>
#include <cstdint>

typedef void* HMODULE;
typedef HMODULE HINSTANCE;
typedef void* HGLOBAL;
struct QorResourceHandle;
typedef QorResourceHandle* HRSRC;

// An integer resource name travels in the low 16 bits of a pointer.
#define MAKEINTRESOURCEA(id) (reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<unsigned short>(id))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)

// Answers the bytes of resource (type, id) and their count, or null when the
// program holds no such resource. The bytes must live as long as the process.
typedef const unsigned char* (*QorResourceProvider)(const char* type, unsigned id, size_t* size);

// Installs the provider (null removes it) and returns the previous one.
QorResourceProvider QorSetResourceProvider(QorResourceProvider provider);

// The module is ignored (the program has one). Names must be integer ids
// (MAKEINTRESOURCEA); a string name, an unknown id or no provider gives null.
HRSRC FindResourceA(HMODULE module, const char* name, const char* type);
// 0 for a null handle.
DWORD SizeofResource(HMODULE module, HRSRC resource);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
void* LockResource(HGLOBAL data);

#endif
