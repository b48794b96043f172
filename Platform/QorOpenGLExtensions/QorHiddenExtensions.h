// The test override QOR_GL_HIDE_EXTENSIONS seen by this library: names it
// lists (blank-separated whole names) are missing from every list and check
// here, the driver list the emulation rests on included, so an emulated
// extension that needs a hidden one is not offered either.
#ifndef QOR_HIDDEN_EXTENSIONS_H
#define QOR_HIDDEN_EXTENSIONS_H

#include <string>

// Whether the override lists the name.
bool QorUExtensionHidden(const char* name);

// The blank-separated list without the hidden names; the list itself when
// nothing in it is hidden.
std::string QorUWithoutHiddenExtensions(const char* list);

#endif
