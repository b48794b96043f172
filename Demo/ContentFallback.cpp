// Stand-ins for the window-free content calls the frame makes, compiled only
// while the content library is not part of the build.
#include "Billboards.h"
#include "SaveScreenshot.h"

void FaceBillboards(const CTransform&) {}

int SaveScreenshot(int, int, int, int, const char*, int)
{
    return -1;
}
