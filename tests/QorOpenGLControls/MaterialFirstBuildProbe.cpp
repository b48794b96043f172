// Run by the material tests in a fresh process: before the first material the
// preset library is absent and its accessors refuse; the first materials build
// it once. Standard output carries only what the library writes; faults go to
// standard error with exit code 1.
#include "QorMaterial.h"
#include "QorGlobals_v3.0.h"

#include <cstdio>

namespace {

int s_Faults = 0;

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "probe: %s\n", what);
        ++s_Faults;
    }
}

template <class F>
bool RefusedBeforeBuild(F call)
{
    try {
        call();
    } catch (const QorBadArgumentError&) {
        return true;
    }
    return false;
}

} // namespace

int main()
{
    Check(CQorMaterial::GetPresetGroupCount() == 0, "groups before the first material");
    Check(RefusedBeforeBuild([] { CQorMaterial::GetPresetGroupName(0); }), "group name before the build");
    Check(RefusedBeforeBuild([] { CQorMaterial::GetPresetGroupSize(0); }), "group size before the build");
    Check(RefusedBeforeBuild([] { CQorMaterial::GetPresetMaterial(0, 0); }), "preset before the build");

    CQorMaterial first;
    CQorMaterial second;
    CQorMaterial copy(first);
    copy = second;
    CQorMaterial preset = CQorMaterial::GetPresetMaterial(12, 35);
    Check(CQorMaterial::GetPresetGroupCount() == 13, "groups after the first material");
    Check(CQorMaterial::GetPresetGroupName(12) == "Winter", "last group's name");
    return s_Faults == 0 ? 0 : 1;
}
