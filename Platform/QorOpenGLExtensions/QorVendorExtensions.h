// Seam between the extension check and the vendor extensions: an extension
// that the driver lacks but that this library provides itself counts as
// present while that provision works on the current context.
#ifndef QOR_VENDOR_EXTENSIONS_H
#define QOR_VENDOR_EXTENSIONS_H

bool QorUProvidedExtensionPresent(const char* name);

#endif
