// Caseless comparing and wildcard matching shared by the resolver and the
// folder listing. Internal to the Win32 layer; ASCII letters only.
#ifndef QOR_STRINGS_H
#define QOR_STRINGS_H

#include <string>

inline char QorLowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// <0, 0, >0 like strcmp, after folding ASCII letters to lower case.
int QorCompareCaseless(const char* a, const char* b);

// '*' matches any run of characters, '?' exactly one, everything else itself
// without regard to case. A pattern ending in ".*" also matches the name
// without that extension, so "*.*" matches every name.
bool QorWildcardMatch(const std::string& pattern, const std::string& name);

#endif
