// Caseless comparing, wildcard matching, _strcmpi and _access.
#include "QorStrings.h"
#include "QorWin32.h"

#include <cerrno>
#include <climits>
#include <unistd.h>

// Implements caseless comparing and wildcard matching that fold only ASCII letters, and the
// Windows-named _strcmpi and _access built on them. Comparison works on folded bytes taken as
// unsigned. MatchPlain matches '*' greedily with backtracking, and QorWildcardMatch retries
// without a trailing ".*". _access resolves the path through QorResolvePath before the POSIX test.
int QorCompareCaseless(const char* a, const char* b)
{
    for (;; ++a, ++b) {
        unsigned char ca = static_cast<unsigned char>(QorLowerAscii(*a));
        unsigned char cb = static_cast<unsigned char>(QorLowerAscii(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

namespace {

// Backtracks only to the latest '*', letting it swallow one more character per mismatch: "a*c"
// against "abxc" fails on 'b' and 'x', then 'c' matches at the end.
bool MatchPlain(const std::string& pattern, const std::string& name)
{
    size_t p = 0, n = 0;
    // Where the last '*' stood and the name position it is trying to cover.
    size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || QorLowerAscii(pattern[p]) == QorLowerAscii(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool QorWildcardMatch(const std::string& pattern, const std::string& name)
{
    if (MatchPlain(pattern, name))
        return true;
    size_t size = pattern.size();
    // Stripping ".*" lets "*.*" match a name with no dot, such as "README", through "*".
    if (size >= 2 && pattern[size - 2] == '.' && pattern[size - 1] == '*')
        return MatchPlain(pattern.substr(0, size - 2), name);
    return false;
}

int _strcmpi(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr) {
        errno = EINVAL;
        return INT_MAX;
    }
    return QorCompareCaseless(a, b);
}

int _access(const char* path, int mode)
{
    // Mode bits other than 2 and 4 are refused with EINVAL.
    if (path == nullptr || (mode & ~6) != 0) {
        errno = EINVAL;
        return -1;
    }
    std::string resolved = QorResolvePath(path);
    return access(resolved.c_str(), mode) == 0 ? 0 : -1;
}
