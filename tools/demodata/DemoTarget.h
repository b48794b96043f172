// The folder the set goes into. demodata replaces only what it wrote itself:
// a new name, a folder that holds no file (folders alone, as a build leaves
// for the outputs it expects), or an earlier set whose files are as its
// MANIFEST.txt lists them (true size and SHA-256); files it does not list
// (screenshots, movie frames) are kept in the new set. The set is written
// into a folder of a new name beside the target and moved into place when
// whole.
#ifndef QOR_DEMO_TARGET_H
#define QOR_DEMO_TARGET_H

#include <string>

// Empty when the set may go to target, else why not (naming what is there).
std::string DemoTargetRefusal(const std::string& target);

// Makes a new folder beside target for the set being written, named
// target + suffix, or with a number after it when that name is taken.
std::string DemoMakeSideFolder(const std::string& target, const std::string& suffix);

// Moves the finished set from `partial` into target, once target has been
// checked again, with the files the earlier set does not list; the earlier
// set's own files are deleted. Throws
// std::runtime_error, leaving target as it was, when it cannot.
void DemoPlaceSet(const std::string& partial, const std::string& target);

// An interrupted run stops at its next file, so that the unfinished set can
// be removed; it then ends by the signal that stopped it.
void DemoCatchStopSignals();
void DemoThrowIfStopped();
void DemoEndByStopSignal();

#endif
