// The folder the set goes into. demodata replaces only what it wrote itself:
// a new name, a folder that holds no file (folders alone, as a build leaves
// for the outputs it expects), or an earlier set whose files are as its
// MANIFEST.txt lists them (true size and SHA-256); files it does not list
// (screenshots, movie frames) and empty folders are kept in the new set.
// The set is written into a folder of a new name beside the target and moved
// into place when whole.
#ifndef QOR_DEMO_TARGET_H
#define QOR_DEMO_TARGET_H

#include <string>

// Empty when the set may go to target, else why not (naming what is there).
std::string DemoTargetRefusal(const std::string& target);

// Makes a new folder beside target, named target + suffix, or with a number
// after it when that name is taken.
std::string DemoMakeSideFolder(const std::string& target, const std::string& suffix);

// Makes the folder beside target that the set is written into
// (target.partial) and, from then on, makes a stop signal (SIGINT, SIGTERM,
// SIGHUP) remove it at once with all it holds and end the program by that
// signal, whatever the program was doing.
std::string DemoMakePartialFolder(const std::string& target);

// Moves the finished set from `partial` into target, once target has been
// checked again, with what the earlier set holds besides its own files (files
// it does not list, empty folders); the earlier set's own files are deleted.
// Stop signals wait until it is done. Throws std::runtime_error, leaving
// target as it was, when it cannot.
void DemoPlaceSet(const std::string& partial, const std::string& target);

#endif
