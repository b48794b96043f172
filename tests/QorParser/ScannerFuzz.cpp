// Fuzz target of the text scanner: any bytes, under each option setting, are
// read token by token to the end; thrown errors are fine, hangs, crashes and
// impossible line numbers are not.
#include "QorScanner.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string s_Keywords[] = {"mesh", "group", "mat", "texture", "verts", "strip", ""};

void Fail(const char* what)
{
    std::fprintf(stderr, "scanner fault: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    const long maxLine = 1 + std::count(text.begin(), text.end(), '\n');
    // Every token reads a character or uses one held back by the token before.
    const size_t maxSteps = 2 * size + 16;

    for (int mode = 0; mode < 4; ++mode) {
        CQorScanner scanner(s_Keywords, -1);
        scanner.SetCStyleComments((mode & 1) != 0);
        scanner.SetAcceptStrings((mode & 2) != 0);
        try {
            scanner.OpenBuffer(text);
            size_t steps = 0;
            while (scanner.GetCurrentToken() != CQorScanner::EofSym) {
                if (++steps > maxSteps)
                    Fail("no end token");
                if (scanner.GetLineNumber() < 1 || scanner.GetLineNumber() > maxLine)
                    Fail("line number out of range");
                if (scanner.GetCurrentToken() == CQorScanner::Literal) {
                    int i = 0;
                    double d = 0;
                    float f = 0;
                    scanner.GetValue(i);
                    scanner.GetValue(d);
                    scanner.GetValue(f);
                }
                if (scanner.GetTokenDesc(-1).empty())
                    Fail("empty description");
                scanner.Match();
            }
            // The error text is built from the last position.
            scanner.Match(CQorScanner::LCurly);
            Fail("matched a curly brace at the end");
        } catch (const QorFileError&) {
        } catch (const QorSystemError&) {
        }
    }
    return 0;
}
