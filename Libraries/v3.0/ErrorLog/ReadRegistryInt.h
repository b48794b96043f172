// Reads one profile value of the application back through the registry
// calls: HKEY_CURRENT_USER "Software\<registry key>\<application>\<section>",
// the same store the profile functions write.
#ifndef QOR_READ_REGISTRY_INT_H
#define QOR_READ_REGISTRY_INT_H

// The value's text read as atoi does into value. False, value unchanged,
// without an application object or a registry key, or when the value is
// missing.
bool ReadRegistryInt(const char* section, const char* entry, int& value);

#endif
