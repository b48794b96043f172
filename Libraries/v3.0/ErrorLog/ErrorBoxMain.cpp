// QorErrorBox: one message box in a process of its own, for the error log's
// fault filter, whose own process may hold the allocator's or the toolkit's
// locks. Arguments: caption, text, box type (decimal). Without a display the
// box goes to standard error as "caption: text".
#include "QorMfc.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: QorErrorBox caption text type\n");
        return 2;
    }
    QorSetToolkitArguments(1, argv);
    QorStartToolkit();
    MessageBoxA(nullptr, argv[2], argv[1], static_cast<UINT>(std::strtoul(argv[3], nullptr, 10)));
    QorEndToolkit();
    return 0;
}
