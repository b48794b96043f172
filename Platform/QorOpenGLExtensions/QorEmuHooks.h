// What the intercepted core calls ask of each emulated extension family.
// Each returns true when the enum is one of the family's own, which then
// never reaches the driver.
#ifndef QOR_EMU_HOOKS_H
#define QOR_EMU_HOOKS_H

#include "QorGLContext.h"

enum EQorCapAction { QorCapDisable, QorCapEnable, QorCapQuery };

bool QorEmuCombinersCap(GLenum cap, EQorCapAction action, GLboolean* result);
// A texture target, fog or depth comparison changed: combiners in use take
// the new texture targets and fog mode.
void QorEmuCombinersInputsChanged();
// A texture target or fog switched while a display list is compiled: keeps
// the switch in the list, where its replay remakes the combiner program, and
// returns true; false when nothing was kept (no list, no emulation).
bool QorEmuCombinersRecordSwitch(GLenum cap, bool enable);
bool QorEmuWeightingCap(GLenum cap, EQorCapAction action, GLboolean* result);
bool QorEmuVertexProgramClientState(GLenum array, bool enable);
bool QorEmuArrayRangeClientState(GLenum array, EQorCapAction action, GLboolean* result);
bool QorEmuWeightingClientState(GLenum array, bool enable);

// Whether the family works on the current context (the driver has what the
// emulation is built on).
bool QorEmuVertexProgramWorks();
bool QorEmuCombinersWorks();
bool QorEmuArrayRangeWorks();
bool QorEmuFenceWorks();
bool QorEmuOcclusionWorks();
bool QorEmuWeightingWorks();

class CQorCombinerState;
// The combiner state of the current context (null without one).
const CQorCombinerState* QorEmuCombinerState();

// Takes n names no object of the map holds (never 0) and reserves them with
// fresh objects.
template <class Map> void QorEmuGenNames(Map& objects, GLuint& next, GLsizei n, GLuint* names)
{
    for (GLsizei i = 0; i < n; ++i) {
        while (next == 0 || objects.count(next))
            ++next;
        names[i] = next;
        objects[next];
        ++next;
    }
}

// One line of an install function: the entry-point variable gets the
// emulation when on, null when off.
#define QOR_EMU_SET(name, value) name = on ? value : nullptr;

// Fill (on) or clear (off) the entry-point variables of each family.
void QorEmuInstallVertexProgram(bool on);
void QorEmuInstallCombiners(bool on);
void QorEmuInstallCombiners2(bool on);
void QorEmuInstallArrayRange(bool on);
void QorEmuInstallFence(bool on);
void QorEmuInstallOcclusion(bool on);
void QorEmuInstallWeighting(bool on);

#endif
